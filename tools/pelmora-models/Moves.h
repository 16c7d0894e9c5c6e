// Poses every character shares: standing, walking or running gaits, and a clip made of a gait's cycle.
#pragma once

#include "Pose.h"

namespace pelmora::models {

/// How far limbs swing in a gait, in degrees, and how the body moves.
struct Gait {
    float legSwing;
    float kneeBend;
    float armSwing;
    float elbowBend;
    float bob;   // metres the hips rise between steps
    float lean;  // degrees the trunk leans forward
};

/// A unit direction in the character's frame (+x her left, +y up, +z her front), from any length.
inline glm::vec3 Dir(float x, float y, float z) {
    return glm::normalize(glm::vec3(x, y, z));
}

class Moves {
  public:
    static const Gait kRun;
    static const Gait kWalk;

    /// Standing relaxed, arms hanging; `breath` from 0 to 1 sinks the hips and opens the arms a little.
    static Pose Stand(float breath = 0.0f);
    /// The gait at a phase from 0 to 1: at 0 the left leg and the right arm are forward, at 0.5 the
    /// right leg and the left arm.
    static Pose Stride(const Gait& gait, float phase);
    /// A looping clip of `keys` strides over one cycle of `seconds`.
    static Clip Cycle(const char* name, const Gait& gait, float seconds, int keys);
    /// A unit direction from the character's frame by angles: `forward` degrees from straight down towards
    /// the front, turned `out` degrees towards the limb's outer side (x sign `side`).
    static glm::vec3 Swing(float forward, float out, float side);
};

}  // namespace pelmora::models
