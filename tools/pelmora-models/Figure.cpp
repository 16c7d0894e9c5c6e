/*
 * Builds a human body from rounded solids, each bound to the bones that move it. Limbs, hands and
 * feet take their places from the skeleton's bind pose, while pelvis, torso and neck use fixed
 * heights that have to agree with it. Build scales the girth and proportions, `pad` grows a piece
 * outwards and `reach` cuts a limb short, so the same functions can shape a layer over the skin.
 * Body puts the bare figure together and leaves out the pieces the caller hides.
 */
#include "Figure.h"

#include "Skeleton.h"

#include <utility>

namespace pelmora::models {
namespace {

const Paint kEyes{"Eyes", {0.08f, 0.06f, 0.08f, 1}};
const Paint kMouth{"Mouth", {0.78f, 0.3f, 0.35f, 1}};

/// A limb segment on each side, from a bone towards its child, `reach` of the way.
void Limbs(MeshBuilder& mesh, int leftBone, float rStart, float rEnd, float pad, float reach) {
    // Relies on the order of the bone numbers: the right-hand bone is three after the left one,
    // and a bone's child comes next after it.
    for (int bone : {leftBone, leftBone + 3}) {
        const glm::vec3 start = Skeleton::BindPosition(bone);
        const glm::vec3 end = Skeleton::BindPosition(bone + 1);
        const float r1 = rStart + pad;
        // Takes the radius at the point where the limb is cut, so a short piece follows the full
        // limb's taper: from 0.045 to 0.036, a reach of 0.5 ends at 0.0405 before padding.
        const float r2 = glm::mix(rStart, rEnd, reach) + pad;
        mesh.Capsule(Rigid(bone), start, glm::mix(start, end, reach), r1, r2);
    }
}

}  // namespace

// The upward offset grows with the head, so a bigger head rises from the neck instead of sinking
// into it.
glm::vec3 Figure::HeadCentre(const Build& build) {
    return Skeleton::BindPosition(Bone::Head) + glm::vec3(0, 0.1f * build.head, 0.01f);
}

glm::vec3 Figure::HeadRadii(const Build& build) {
    return glm::vec3(0.095f, 0.11f, 0.1f) * build.head;
}

// The top ring ignores the hips and equals the torso's first ring, 0.125 plus pad. The two pieces
// overlap between y = 1.0 and 1.04, so the waist stays closed for each build.
void Figure::Pelvis(MeshBuilder& mesh, const Build& build, float pad) {
    const float w = build.hips;
    mesh.Lathe(Rigid(Hips), {0, 0.84f, 0}, {0, 1.04f, 0},
               {{0, 0.1f * w + pad}, {0.3f, 0.15f * w + pad}, {0.7f, 0.15f * w + pad}, {1, 0.125f + pad}},
               {1, 0.68f});
}

void Figure::Torso(MeshBuilder& mesh, const Build& build, float pad) {
    const float s = build.shoulders * build.girth;
    mesh.Lathe({Spine, Chest, 0.35f, 0.55f}, {0, 1.0f, 0}, {0, 1.45f, 0},
               {{0, 0.125f + pad},
                {0.25f, 0.115f * build.girth + pad},
                {0.55f, 0.14f * s + pad},
                {0.8f, 0.16f * s + pad},
                {0.95f, 0.13f * s + pad},
                {1, 0.06f + pad}},
               {1, 0.62f});
    // A bust of zero or less adds no shapes; the code after this line is for the bust alone.
    if (build.bust <= 0.0f) return;
    for (float side : {-1.0f, 1.0f}) {
        // The padding both enlarges the shape and pushes it forward, so a padded layer stays in
        // front of the skin.
        mesh.Ellipsoid(Rigid(Chest), {side * 0.055f, 1.3f, 0.06f + pad}, glm::vec3(0.05f + pad) * build.bust,
                       8);
    }
}

void Figure::Neck(MeshBuilder& mesh, const Build& build, float pad) {
    // Starts at y = 1.42, below the torso's end at 1.45, to hide the joint. Girth widens the lower
    // end only.
    mesh.Capsule(Rigid(Bone::Neck), {0, 1.42f, 0}, {0, 1.53f, 0}, 0.04f * build.girth + pad, 0.038f + pad);
}

void Figure::Head(MeshBuilder& mesh, const Build& build, float pad) {
    mesh.Ellipsoid(Rigid(Bone::Head), HeadCentre(build), HeadRadii(build) + glm::vec3(pad), 10);
}

void Figure::Face(MeshBuilder& mesh, const Build& build) {
    const glm::vec3 centre = HeadCentre(build);
    const glm::vec3 radii = HeadRadii(build);
    mesh.Use(kEyes);
    for (float side : {-1.0f, 1.0f}) {
        mesh.Ellipsoid(Rigid(Bone::Head),
                       centre + glm::vec3(side * 0.38f * radii.x, 0.1f * radii.y, 0.88f * radii.z),
                       glm::vec3(0.016f, 0.02f, 0.012f) * build.head, 4);
    }
    mesh.Use(kMouth);
    mesh.Ellipsoid(Rigid(Bone::Head), centre + glm::vec3(0, -0.45f * radii.y, 0.86f * radii.z),
                   glm::vec3(0.024f, 0.008f, 0.01f) * build.head, 4);
}

void Figure::UpperArms(MeshBuilder& mesh, const Build& build, float pad, float reach) {
    Limbs(mesh, LeftUpperArm, 0.045f * build.girth, 0.036f * build.girth, pad, reach);
}

void Figure::LowerArms(MeshBuilder& mesh, const Build& build, float pad, float reach) {
    Limbs(mesh, LeftLowerArm, 0.035f * build.girth, 0.028f * build.girth, pad, reach);
}

void Figure::Hands(MeshBuilder& mesh, const Build& build, float pad) {
    for (int bone : {LeftHand, RightHand}) {
        // Moves the centre 0.05 past the wrist along the bone, so at normal girth the hand begins
        // at the wrist.
        const glm::vec3 at = Skeleton::BindPosition(bone) + Skeleton::BindDirection(bone) * 0.05f;
        mesh.Ellipsoid(Rigid(bone), at, glm::vec3(0.05f, 0.022f, 0.035f) * build.girth + glm::vec3(pad), 6);
    }
}

void Figure::UpperLegs(MeshBuilder& mesh, const Build& build, float pad, float reach) {
    // Hips widen the thigh only at its top; the knee end depends on girth alone and stays close to
    // the shin's 0.048.
    Limbs(mesh, LeftUpperLeg, 0.07f * build.girth * build.hips, 0.05f * build.girth, pad, reach);
}

void Figure::LowerLegs(MeshBuilder& mesh, const Build& build, float pad, float reach) {
    Limbs(mesh, LeftLowerLeg, 0.048f * build.girth, 0.034f * build.girth, pad, reach);
}

void Figure::Feet(MeshBuilder& mesh, const Build& build, float pad) {
    for (int bone : {LeftFoot, RightFoot}) {
        const glm::vec3 at = Skeleton::BindPosition(bone);
        // Centre height and vertical radius are both 0.035 plus pad, which keeps the sole at y = 0
        // for any padding.
        mesh.Ellipsoid(Rigid(bone), {at.x, 0.035f + pad, 0.045f},
                       glm::vec3(0.045f * build.girth, 0.035f, 0.105f) + glm::vec3(pad), 6);
    }
}

// `hidden` is a mask of Piece bits. Neck, head and face are added whatever it holds.
void Figure::Body(MeshBuilder& mesh, const Build& build, const Paint& skin, unsigned hidden) {
    using PadPiece = void (*)(MeshBuilder&, const Build&, float);
    // The limb functions take a fourth argument, and a function pointer carries no default for it,
    // so lambdas adapt them to the common signature.
    const std::pair<Piece, PadPiece> pieces[] = {
        {kPelvis, Pelvis},
        {kTorso, Torso},
        {kUpperArms, [](MeshBuilder& m, const Build& b, float pad) { UpperArms(m, b, pad); }},
        {kLowerArms, [](MeshBuilder& m, const Build& b, float pad) { LowerArms(m, b, pad); }},
        {kHands, Hands},
        {kUpperLegs, [](MeshBuilder& m, const Build& b, float pad) { UpperLegs(m, b, pad); }},
        {kLowerLegs, [](MeshBuilder& m, const Build& b, float pad) { LowerLegs(m, b, pad); }},
        {kFeet, Feet}};
    mesh.Use(skin);
    Neck(mesh, build, 0);
    Head(mesh, build, 0);
    for (const auto& [piece, add] : pieces) {
        if (!(hidden & piece)) add(mesh, build, 0);
    }
    // Must come last: Face switches to the eye and mouth paints, and a piece added after it would
    // not get the skin colour.
    Face(mesh, build);
}

}  // namespace pelmora::models
