/*
 * Computes the shared poses from a few angles. Swing turns angles into limb directions, Stand and
 * Stride aim the limbs with them, and Cycle samples Stride over one full period to make a clip.
 */
#include "Moves.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace pelmora::models {

const Gait Moves::kRun{38, 75, 45, 80, 0.05f, 10};
const Gait Moves::kWalk{22, 25, 20, 20, 0.02f, 2};

glm::vec3 Moves::Swing(float forward, float out, float side) {
    const float f = glm::radians(forward), o = glm::radians(out);
    return glm::normalize(
        glm::vec3(side * std::sin(o), -std::cos(f) * std::cos(o), std::sin(f) * std::cos(o)));
}

Pose Moves::Stand(float breath) {
    Pose pose;
    pose.Move({0, -0.015f * breath, 0});
    pose.Turn(Chest, -1.5f * breath, 0, 0);
    pose.Aim(LeftUpperArm, Swing(4, 14 + 3 * breath, 1), Swing(14, 8, 1));
    pose.Aim(RightUpperArm, Swing(4, 14 + 3 * breath, -1), Swing(14, 8, -1));
    return pose;
}

Pose Moves::Stride(const Gait& gait, float phase) {
    const float swing = std::cos(glm::two_pi<float>() * phase);
    // Zero when the legs are furthest apart and 1 as they pass, twice per cycle; the hips sink by
    // the full bob at 0.
    const float lift = std::abs(std::sin(glm::two_pi<float>() * phase));
    Pose pose;
    pose.Move({0, -gait.bob * (1.0f - lift), 0});
    pose.Turn(Spine, gait.lean, 0, 0);
    pose.Turn(Chest, 0, -0.2f * gait.armSwing * swing, 0);  // shoulders counter the hips
    for (float side : {1.0f, -1.0f}) {
        const float leg = side * swing;  // +1: this leg forward
        const float thigh = gait.legSwing * leg;
        // The knee bends most as the leg swings back and comes through.
        const float knee = gait.kneeBend * (0.2f + 0.8f * (1.0f - leg) * 0.5f);
        const int upperLeg = side > 0 ? LeftUpperLeg : RightUpperLeg;
        pose.Aim(upperLeg, Swing(thigh, 3, side), Swing(thigh - knee, 3, side));
        const float arm = -gait.armSwing * leg;  // the opposite arm goes forward
        const int upperArm = side > 0 ? LeftUpperArm : RightUpperArm;
        pose.Aim(upperArm, Swing(arm, 12, side), Swing(arm + gait.elbowBend, 6, side));
    }
    return pose;
}

Clip Moves::Cycle(const char* name, const Gait& gait, float seconds, int keys) {
    Clip clip{name, {}};
    // Both ends are included, so the last key repeats the first pose and the loop closes: 8 keys
    // over 1 second give nine entries, 0.125 apart. `keys` must be above 0.
    for (int k = 0; k <= keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys);
        clip.keys.push_back({seconds * phase, Stride(gait, phase)});
    }
    return clip;
}

}  // namespace pelmora::models
