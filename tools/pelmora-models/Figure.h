// The body of a greybox character, piece by piece, so clothes can be built as the same pieces a little
// larger (`pad` metres out from the skin) and follow the same bones.
#pragma once

#include "MeshBuilder.h"

namespace pelmora::models {

/// The girl's skin, on her base body and on every outfit step.
inline const Paint kGirlSkin{"Skin", {0.96f, 0.78f, 0.66f, 1}};

/// Proportions on top of the shared skeleton: a baby has a big head and chubby limbs.
struct Build {
    float head = 1.0f;
    float girth = 1.0f;
    float shoulders = 1.0f;
    float hips = 1.0f;
    float bust = 0.0f;
};

/// The grown-up girl: her base body and the adult outfit steps.
inline constexpr Build kWoman{1.0f, 1.0f, 1.0f, 1.05f, 0.8f};

/// Pieces of the body, as bits: clothes that cover a piece hide it, which keeps the files small.
enum Piece : unsigned {
    kPelvis = 1u << 0,
    kTorso = 1u << 1,
    kUpperArms = 1u << 2,
    kLowerArms = 1u << 3,
    kHands = 1u << 4,
    kUpperLegs = 1u << 5,
    kLowerLegs = 1u << 6,
    kFeet = 1u << 7,
};

class Figure {
  public:
    /// The skin-coloured body with a face, without the `hidden` pieces.
    static void Body(MeshBuilder& mesh, const Build& build, const Paint& skin, unsigned hidden = 0);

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
