// The body of a greybox character, piece by piece, so clothes can be built as the same pieces a little
// larger (`pad` metres out from the skin) and follow the same bones.
#pragma once

#include "MeshBuilder.h"

namespace pelmora::models {

/// Proportions on top of the shared skeleton: a baby has a big head and chubby limbs.
struct Build {
    float head = 1.0f;
    float girth = 1.0f;
    float shoulders = 1.0f;
    float hips = 1.0f;
    float bust = 0.0f;
};

class Figure {
  public:
    /// The whole skin-coloured body with a face.
    static void Body(MeshBuilder& mesh, const Build& build, const Paint& skin);

    static void Pelvis(MeshBuilder& mesh, const Build& build, float pad);
    static void Torso(MeshBuilder& mesh, const Build& build, float pad);
    static void Neck(MeshBuilder& mesh, const Build& build, float pad);
    static void Head(MeshBuilder& mesh, const Build& build, float pad);
    static void Face(MeshBuilder& mesh, const Build& build);
    /// Upper arms, down to `reach` (0 to 1) of their length.
    static void UpperArms(MeshBuilder& mesh, const Build& build, float pad, float reach = 1.0f);
    static void LowerArms(MeshBuilder& mesh, const Build& build, float pad, float reach = 1.0f);
    static void Hands(MeshBuilder& mesh, const Build& build, float pad);
    static void UpperLegs(MeshBuilder& mesh, const Build& build, float pad, float reach = 1.0f);
    static void LowerLegs(MeshBuilder& mesh, const Build& build, float pad, float reach = 1.0f);
    static void Feet(MeshBuilder& mesh, const Build& build, float pad);

    /// Where the head's centre is and how big it is (radii), for hair and hats.
    static glm::vec3 HeadCentre(const Build& build);
    static glm::vec3 HeadRadii(const Build& build);
};

}  // namespace pelmora::models
