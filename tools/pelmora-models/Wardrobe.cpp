#include "Wardrobe.h"

#include "Skeleton.h"

namespace pelmora::models {
namespace {

// These paints stay the same whatever the theme; the other colours come from the Theme passed in.
const Paint kGold{"Gold", {0.95f, 0.76f, 0.22f, 1}};
const Paint kSteel{"Steel", {0.7f, 0.73f, 0.78f, 1}};
const Paint kShades{"Shades", {0.05f, 0.05f, 0.07f, 1}};
const Paint kWhite{"White", {0.97f, 0.97f, 0.97f, 1}};
const Paint kFlowers{"Flowers", {1.0f, 0.5f, 0.65f, 1}};
const Paint kLeaves{"Leaves", {0.25f, 0.6f, 0.3f, 1}};

/// Skirt or gown from the waist, down to `hem` metres above the ground, flaring to `flare`.
void Skirt(MeshBuilder& mesh, const Build& build, float hem, float flare) {
    // The profile pairs a fraction of the way down with a radius. With hips = 1 and the gown's
    // flare of 0.46, the radius goes 0.135, 0.17, 0.344, 0.46. The whole skirt hangs on the hips,
    // so it does not follow the legs, and `hem` must stay below the waist at 1.02.
    const float waist = 0.135f * build.hips;
    mesh.Lathe(
        Rigid(Hips), {0, 1.02f, 0}, {0, hem, 0},
        {{0, waist}, {0.15f, waist + 0.035f}, {0.6f, glm::mix(waist + 0.035f, flare, 0.6f)}, {1, flare}},
        {1, 0.85f}, 12);
}

// With `sleeves` at 0 no sleeve is built at all; otherwise it is the reach handed to the upper
// arms.
void Top(MeshBuilder& mesh, const Build& build, float pad, float sleeves) {
    Figure::Torso(mesh, build, pad);
    if (sleeves > 0) Figure::UpperArms(mesh, build, pad, sleeves);
}

// `reach` shortens the lower legs only; the upper legs keep Figure's default reach.
void Trousers(MeshBuilder& mesh, const Build& build, float pad, float reach) {
    Figure::Pelvis(mesh, build, pad);
    Figure::UpperLegs(mesh, build, pad);
    Figure::LowerLegs(mesh, build, pad, reach);
}

/// A flat panel hanging from the shoulders down the back (cloaks and capes).
void BackPanel(MeshBuilder& mesh, float bottom, float width) {
    const float top = 1.43f;
    // The box is placed by its centre and full size: a bottom of 0.12 gives a panel 1.31 high
    // centred at 0.775. The capsule after it rounds off the top edge across the shoulders.
    mesh.Box(Rigid(Chest), {0, (top + bottom) * 0.5f, -0.13f}, {width, top - bottom, 0.02f}, {0, -8, 0});
    mesh.Capsule(Rigid(Chest), {-0.16f, top, -0.04f}, {0.16f, top, -0.04f}, 0.035f, 0.035f);
}

void Studs(MeshBuilder& mesh, const Build& build) {
    // Glitter: bright sequins over the jacket's front.
    for (int i = 0; i < 8; ++i) {
        // i % 4 picks the column and i / 4 the row, giving two rows of four at heights 1.18 and
        // 1.26. With shoulders = 1 the columns stand at -0.09, -0.03, 0.03 and 0.09.
        const float x = -0.09f + 0.06f * static_cast<float>(i % 4) * build.shoulders;
        const float y = 1.18f + 0.08f * static_cast<float>(i / 4);
        mesh.Ellipsoid(Rigid(Chest), {x, y, 0.125f * build.girth}, glm::vec3(0.014f), 4);
    }
}

}  // namespace

void Wardrobe::Garments(MeshBuilder& mesh, const Build& build, const Paint& top, const Paint& bottom,
                        Garment garment) {
    // Each garment starts in the top colour; whatever a case builds after its own Use(bottom)
    // takes the other one. Moving a line across that call recolours the piece.
    mesh.Use(top);
    switch (garment) {
        case Garment::Onesie:  // one piece, feet and all
            Top(mesh, build, 0.014f, 0.6f);
            Trousers(mesh, build, 0.014f, 1.0f);
            Figure::Feet(mesh, build, 0.012f);
            mesh.Use(bottom);
            mesh.Ellipsoid(Rigid(Chest), {0, 1.3f, 0.1f}, {0.05f, 0.05f, 0.02f}, 6);  // a bib
            break;
        case Garment::Romper:
            Top(mesh, build, 0.014f, 0.4f);
            mesh.Use(bottom);
            Figure::Pelvis(mesh, build, 0.016f);
            // The short reach of 0.4 leaves most of the thigh bare, which is why Covered does not
            // count the upper legs for a romper.
            Figure::UpperLegs(mesh, build, 0.016f, 0.4f);
            break;
        case Garment::Dress:
            Top(mesh, build, 0.012f, 0.35f);
            mesh.Use(bottom);
            Skirt(mesh, build, 0.55f, 0.3f);
            break;
        case Garment::Tunic:
            Top(mesh, build, 0.012f, 1.0f);
            Figure::LowerArms(mesh, build, 0.01f, 0.6f);
            // Built before the colour changes, so the tunic's skirt matches its top and only the
            // trousers beneath take the bottom colour.
            Skirt(mesh, build, 0.78f, 0.2f);
            mesh.Use(bottom);
            Trousers(mesh, build, 0.006f, 0.85f);
            break;
        case Garment::MiniDress:
            // No sleeves here, so the arms stay bare.
            Top(mesh, build, 0.01f, 0.0f);
            mesh.Use(bottom);
            Skirt(mesh, build, 0.72f, 0.2f);
            break;
        case Garment::Gown:
            Top(mesh, build, 0.012f, 0.25f);
            mesh.Use(bottom);
            Skirt(mesh, build, 0.02f, 0.46f);
            break;
        case Garment::Armour:
            Top(mesh, build, 0.018f, 0.0f);
            mesh.Box(Rigid(Chest), {0, 1.3f, 0.07f}, {0.3f, 0.22f, 0.08f});  // breastplate
            mesh.Use(bottom);
            Skirt(mesh, build, 0.68f, 0.22f);
            // The limb pieces of the armour come after the colour change and share the skirt's
            // colour; only the torso and breastplate wear the top one.
            Figure::UpperArms(mesh, build, 0.008f);
            Figure::LowerLegs(mesh, build, 0.016f, 0.85f);  // greaves
            Figure::LowerArms(mesh, build, 0.014f, 0.8f);   // vambraces
            break;
        case Garment::Robe:
            Top(mesh, build, 0.016f, 1.0f);
            // Wide sleeves: the radius doubles from 0.045 at the elbow to 0.09 at the wrist. The
            // ends come from the skeleton, so they follow changes to its arm lengths.
            mesh.Frustum(Rigid(LeftLowerArm), Skeleton::BindPosition(LeftLowerArm),
                         Skeleton::BindPosition(LeftHand), 0.045f, 0.09f);
            mesh.Frustum(Rigid(RightLowerArm), Skeleton::BindPosition(RightLowerArm),
                         Skeleton::BindPosition(RightHand), 0.045f, 0.09f);
            Skirt(mesh, build, 0.03f, 0.3f);
            mesh.Use(bottom);
            // The sash runs from 1.0 to 1.06 and so hides the skirt's upper edge at 1.02, where it
            // meets the torso.
            mesh.Frustum(Rigid(Hips), {0, 1.0f, 0}, {0, 1.06f, 0}, 0.15f * build.hips, 0.14f);  // sash
            break;
        case Garment::Bodysuit:
            Top(mesh, build, 0.006f, 1.0f);
            Figure::LowerArms(mesh, build, 0.006f);
            Trousers(mesh, build, 0.006f, 1.0f);
            mesh.Use(bottom);
            // The pelvis is built a second time with twice the suit's pad, 0.012 against 0.006, in
            // the bottom colour.
            Figure::Pelvis(mesh, build, 0.012f);  // trunks
            break;
        case Garment::Jacket:
            Top(mesh, build, 0.024f, 1.0f);
            Figure::LowerArms(mesh, build, 0.018f, 0.85f);
            // Still in the top colour, since it comes before the change of paint.
            mesh.Box(Rigid(Chest), {0, 1.26f, 0.1f}, {0.012f, 0.3f, 0.012f});  // the zip or buttons
            mesh.Use(bottom);
            Trousers(mesh, build, 0.01f, 0.95f);
            break;
    }
}

void Wardrobe::Hairdo(MeshBuilder& mesh, const Build& build, const Paint& paint, Hair hair) {
    mesh.Use(paint);
    const glm::vec3 c = Figure::HeadCentre(build);
    const glm::vec3 r = Figure::HeadRadii(build);
    const Binding head = Rigid(Bone::Head);
    if (hair == Hair::Tuft) {
        mesh.Ellipsoid(head, c + glm::vec3(0, r.y * 0.95f, 0), r * glm::vec3(0.3f, 0.2f, 0.3f), 6);
        return;
    }
    // A cap over the crown and the back of the head, the face left free.
    mesh.Ellipsoid(head, c + glm::vec3(0, r.y * 0.12f, -r.z * 0.12f), r * 1.08f, 10);
    switch (hair) {
        case Hair::Bob:
            mesh.Ellipsoid(head, c + glm::vec3(0, -r.y * 0.2f, -r.z * 0.2f), r * glm::vec3(1.2f, 0.8f, 1.0f),
                           10);
            break;
        case Hair::Pigtails:
            for (float side : {-1.0f, 1.0f}) {
                mesh.Capsule(head, c + glm::vec3(side * r.x * 1.05f, r.y * 0.2f, -r.z * 0.2f),
                             c + glm::vec3(side * r.x * 1.5f, -r.y * 0.9f, -r.z * 0.3f), 0.035f, 0.025f);
            }
            break;
        case Hair::Ponytail:
            mesh.Capsule(head, c + glm::vec3(0, r.y * 0.5f, -r.z * 1.0f),
                         c + glm::vec3(0, -r.y * 1.8f, -r.z * 1.5f), 0.04f, 0.025f);
            break;
        case Hair::Long:
            mesh.Box(head, c + glm::vec3(0, -r.y * 1.3f, -r.z * 0.55f), {r.x * 2.1f, r.y * 2.6f, r.z * 0.7f});
            break;
        case Hair::Bun:
            mesh.Ellipsoid(head, c + glm::vec3(0, r.y * 0.9f, -r.z * 0.6f), glm::vec3(0.06f), 8);
            break;
        case Hair::Curly:
            // The volume sits behind the face, and the curls frame it from the crown down to the jaw.
            mesh.Ellipsoid(head, c + glm::vec3(0, -r.y * 0.05f, -r.z * 0.6f),
                           r * glm::vec3(1.5f, 1.3f, 0.85f), 10);
            for (int i = 0; i < 9; ++i) {
                const float a = glm::radians(-100.0f + 25.0f * static_cast<float>(i));
                const glm::vec3 at =
                    c + glm::vec3(std::sin(a) * r.x * 1.1f, std::cos(a) * r.y * 1.05f, r.z * 0.05f);
                mesh.Ellipsoid(head, at, r * 0.32f, 6);
            }
            break;
        case Hair::Updo:
            mesh.Ellipsoid(head, c + glm::vec3(0, r.y * 1.2f, -r.z * 0.2f), r * glm::vec3(0.6f, 0.7f, 0.6f),
                           10);
            break;
        default:
            break;
    }
}

// Accessories are independent bits, so several can be built on one head. `crown` lies at 0.8 of
// the head's height radius above its centre, a little inside the skull, so that hats and bands sit
// on the head without a gap.
void Wardrobe::HeadWear(MeshBuilder& mesh, const Build& build, const Theme& theme, unsigned accessories) {
    const glm::vec3 c = Figure::HeadCentre(build);
    const glm::vec3 r = Figure::HeadRadii(build);
    const Binding head = Rigid(Bone::Head);
    const glm::vec3 crown = c + glm::vec3(0, r.y * 0.8f, 0);
    // The tiara and the crown both rely on this paint and set none themselves; a block with
    // another paint placed before them would recolour them.
    mesh.Use(kGold);
    if (accessories & kTiara)
        mesh.Frustum(head, crown, crown + glm::vec3(0, 0.04f, 0), r.x * 0.75f, r.x * 0.7f);
    if (accessories & kCrown) {
        mesh.Frustum(head, crown, crown + glm::vec3(0, 0.07f, 0), r.x * 0.8f, r.x * 0.9f);
        for (int i = 0; i < 5; ++i) {
            // Five spikes, 36 degrees apart from -72 to 72, stand on the front of the rim only.
            // The angle is measured from +z: i = 2 gives 0, straight ahead, and i = 0 gives -72,
            // towards her right.
            const float a = glm::radians(36.0f * static_cast<float>(i) - 72.0f);
            const glm::vec3 at =
                crown + glm::vec3(std::sin(a) * r.x * 0.85f, 0.07f, std::cos(a) * r.x * 0.85f);
            mesh.Frustum(head, at, at + glm::vec3(0, 0.05f, 0), 0.015f, 0.001f, {1, 1}, 4);
        }
    }
    if (accessories & kHelmet) {
        mesh.Use(kSteel);
        // The shell has to clear the hair cap: its top reaches 0.25 + 1.05 = 1.3 head radii
        // against the cap's 1.2, and its sides 1.2 against 1.08.
        mesh.Ellipsoid(head, c + glm::vec3(0, r.y * 0.25f, -r.z * 0.05f), r * glm::vec3(1.2f, 1.05f, 1.15f),
                       12);
        mesh.Box(head, c + glm::vec3(0, -r.y * 0.05f, r.z * 1.08f), {0.02f, 0.08f, 0.02f});  // nose guard
        mesh.Use(theme.palette[2]);
        mesh.Box(head, c + glm::vec3(0, r.y * 1.35f, -r.z * 0.3f), {0.025f, 0.07f, 0.18f});  // plume
    }
    if (accessories & kPointedHat) {
        mesh.Use(theme.palette[1]);
        mesh.Frustum(head, crown - glm::vec3(0, 0.03f, 0), crown, r.x * 2.2f, r.x * 2.1f, {1, 1},
                     12);  // brim
        // The cone's axis leans to her right and back, so the tip lies off the centre of the brim.
        mesh.Lathe(head, crown, crown + glm::vec3(-0.04f, 0.3f, -0.05f),
                   {{0, r.x * 1.1f}, {0.5f, r.x * 0.55f}, {1, 0.005f}}, {1, 1}, 10);
    }
    if (accessories & kBigHat) {
        mesh.Use(theme.palette[1]);
        mesh.Frustum(head, crown - glm::vec3(0, 0.02f, 0), crown, r.x * 3.4f, r.x * 3.2f, {1, 1}, 14);
        mesh.Frustum(head, crown, crown + glm::vec3(0, 0.11f, 0), r.x * 1.1f, r.x * 1.0f, {1, 1}, 12);
        mesh.Use(theme.palette[2]);
        // Slightly wider than the hat's body, 1.12 against 1.1, so that the band shows outside it.
        mesh.Frustum(head, crown, crown + glm::vec3(0, 0.03f, 0), r.x * 1.12f, r.x * 1.12f, {1, 1},
                     12);  // band
    }
    if (accessories & kVeil) {
        mesh.Use(kWhite);
        // Falls 0.75 from the crown while moving backwards, and widens from 0.6 to 2.4 head radii.
        // The 0.45 flattens it front to back.
        mesh.Lathe(head, crown + glm::vec3(0, 0, -r.z * 0.3f), crown + glm::vec3(0, -0.75f, -r.z * 1.6f),
                   {{0, r.x * 0.6f}, {0.3f, r.x * 1.4f}, {1, r.x * 2.4f}}, {1, 0.45f}, 12);
    }
    if (accessories & kMask) {
        mesh.Use(theme.palette[1]);
        const glm::vec3 eyes = c + glm::vec3(0, r.y * 0.1f, 0);
        // A band 5 cm high right round the head. The r.z / r.x ratio turns the round section into
        // the head's own oval, and the 8 mm lift it off the skin.
        mesh.Frustum(head, eyes - glm::vec3(0, 0.025f, 0), eyes + glm::vec3(0, 0.025f, 0), r.x + 0.008f,
                     r.x + 0.008f, {1, r.z / r.x}, 12);
    }
    if (accessories & kSunglasses) {
        mesh.Use(kShades);
        for (float side : {-1.0f, 1.0f}) {
            mesh.Box(head, c + glm::vec3(side * r.x * 0.4f, r.y * 0.1f, r.z * 0.98f),
                     {0.055f, 0.035f, 0.012f});
        }
        // One bar serves as bridge and arms: at 2.1 radii it is slightly wider than the head.
        mesh.Box(head, c + glm::vec3(0, r.y * 0.12f, r.z * 1.0f), {r.x * 2.1f, 0.008f, 0.01f});
    }
    if (accessories & kHeadset) {
        mesh.Use(kShades);
        const glm::vec3 left = c + glm::vec3(r.x * 1.05f, 0, 0), right = c + glm::vec3(-r.x * 1.05f, 0, 0);
        const glm::vec3 top = c + glm::vec3(0, r.y * 1.12f, 0);
        // Two straight capsules on each side stand in for a curved band. The bend is the midpoint
        // of ear and top pushed outwards: (0.525, 0.56) becomes (0.825, 0.86) in head radii. The
        // same point is written out in both capsules and must stay equal for them to meet.
        mesh.Capsule(head, left, (left + top) * 0.5f + glm::vec3(r.x * 0.3f, r.y * 0.3f, 0), 0.01f, 0.01f);
        mesh.Capsule(head, (left + top) * 0.5f + glm::vec3(r.x * 0.3f, r.y * 0.3f, 0), top, 0.01f, 0.01f);
        mesh.Capsule(head, right, (right + top) * 0.5f + glm::vec3(-r.x * 0.3f, r.y * 0.3f, 0), 0.01f, 0.01f);
        mesh.Capsule(head, (right + top) * 0.5f + glm::vec3(-r.x * 0.3f, r.y * 0.3f, 0), top, 0.01f, 0.01f);
        mesh.Ellipsoid(head, left, {0.02f, 0.035f, 0.035f}, 6);
        mesh.Ellipsoid(head, right, {0.02f, 0.035f, 0.035f}, 6);
        mesh.Capsule(head, left, c + glm::vec3(r.x * 0.35f, -r.y * 0.5f, r.z * 1.0f), 0.006f,
                     0.006f);  // the mic
        mesh.Ellipsoid(head, c + glm::vec3(r.x * 0.35f, -r.y * 0.5f, r.z * 1.0f), glm::vec3(0.014f), 6);
    }
    if (accessories & kHairBow) {
        mesh.Use(theme.palette[2]);
        for (float side : {-1.0f, 1.0f}) {
            // Each loop is centred 0.035 from the middle with a radius of 0.035, so the two just
            // touch.
            mesh.Ellipsoid(head, c + glm::vec3(side * 0.035f, r.y * 0.75f, -r.z * 0.7f),
                           {0.035f, 0.025f, 0.015f}, 6);
        }
    }
}

void Wardrobe::BodyWear(MeshBuilder& mesh, const Build& build, const Theme& theme, unsigned accessories) {
    if (accessories & kNecklace) {
        mesh.Use(kGold);
        mesh.Frustum(Rigid(Chest), {0, 1.4f, 0.01f}, {0, 1.415f, 0.01f}, 0.07f, 0.065f, {1, 0.9f});
        mesh.Ellipsoid(Rigid(Chest), {0, 1.37f, 0.075f}, glm::vec3(0.018f), 6);
    }
    if (accessories & kBelt) {
        // Worn with an emblem, the belt takes the theme's trim colour; otherwise it is dark.
        mesh.Use(accessories & kEmblem ? theme.palette[2] : kShades);
        mesh.Frustum(Rigid(Hips), {0, 0.99f, 0}, {0, 1.03f, 0}, 0.15f * build.hips, 0.15f, {1, 0.72f}, 12);
    }
    if (accessories & kShoulderPads) {
        mesh.Use(kSteel);
        for (int bone : {LeftUpperArm, RightUpperArm}) {
            mesh.Ellipsoid(Rigid(bone), Skeleton::BindPosition(bone) + glm::vec3(0, 0.02f, 0),
                           {0.08f, 0.05f, 0.08f}, 10);
        }
    }
    if (accessories & kShield) {
        // Halfway along the 0.24 forearm. The disc lies flat above the arm in the T-pose, so it
        // ends up on the outer side once the arm hangs down.
        const glm::vec3 arm = Skeleton::BindPosition(LeftLowerArm) + glm::vec3(0.12f, 0, 0);
        mesh.Use(theme.palette[0]);
        mesh.Frustum(Rigid(LeftLowerArm), arm + glm::vec3(0, 0.05f, 0), arm + glm::vec3(0, 0.08f, 0), 0.22f,
                     0.2f, {1, 1}, 12);
        mesh.Use(kGold);
        // The boss reaches 0.105 above the arm and the disc's face is at 0.08, so it stands out by
        // 0.025.
        mesh.Ellipsoid(Rigid(LeftLowerArm), arm + glm::vec3(0, 0.085f, 0), {0.05f, 0.02f, 0.05f}, 6);
    }
    if (accessories & (kCloak | kCape)) {
        // One panel serves both bits. If both are set, the cape decides the colour and the cloak
        // the length and width.
        mesh.Use(accessories & kCape ? theme.palette[1] : theme.palette[2]);
        BackPanel(mesh, accessories & kCloak ? 0.12f : 0.5f, accessories & kCloak ? 0.44f : 0.5f);
    }
    if (accessories & kEmblem) {
        mesh.Use(theme.palette[2]);
        // The 45 degree turn makes the square a diamond. Its depth follows the girth, so a stouter
        // chest pushes it forward: 0.125 at girth 1.
        mesh.Box(Rigid(Chest), {0, 1.28f, 0.105f * build.girth + 0.02f}, {0.1f, 0.1f, 0.02f}, {0, 0, 45});
    }
    if (accessories & kGlitter) {
        mesh.Use(kGold);
        Studs(mesh, build);
    }
    if (accessories & kGloves) {
        // With a cape, gloves and boots share its colour; otherwise gloves are white and boots
        // dark.
        mesh.Use(accessories & kCape ? theme.palette[1] : kWhite);
        Figure::Hands(mesh, build, 0.008f);
        Figure::LowerArms(mesh, build, 0.01f, 0.5f);
    }
    if (accessories & kBoots) {
        mesh.Use(accessories & kCape ? theme.palette[1] : kShades);
        Figure::Feet(mesh, build, 0.015f);
        for (int bone : {LeftLowerLeg, RightLowerLeg}) {
            const glm::vec3 knee = Skeleton::BindPosition(bone), ankle = Skeleton::BindPosition(bone + 1);
            // The shaft starts 40% of the way from knee to ankle, at height 0.312 for a knee at
            // 0.48 and an ankle at 0.06. `bone + 1` is the foot only because it follows the lower
            // leg in the enum.
            mesh.Capsule(Rigid(bone), glm::mix(knee, ankle, 0.4f), ankle, 0.052f, 0.045f);
        }
    }
    if (accessories & kHandbag) {
        const glm::vec3 hand = Skeleton::BindPosition(LeftHand) + glm::vec3(0.05f, 0, 0);
        mesh.Use(theme.palette[2]);
        mesh.Box(Rigid(LeftHand), hand + glm::vec3(0, -0.12f, 0), {0.05f, 0.11f, 0.16f});
        // The handle lies along the bag's upper edge, which is at 0.065 below the hand.
        mesh.Capsule(Rigid(LeftHand), hand + glm::vec3(0, -0.06f, -0.05f), hand + glm::vec3(0, -0.06f, 0.05f),
                     0.008f, 0.008f);
    }
    if (accessories & kBouquet) {
        const glm::vec3 hand = Skeleton::BindPosition(RightHand) + glm::vec3(-0.05f, 0, 0);
        mesh.Use(kLeaves);
        mesh.Frustum(Rigid(RightHand), hand + glm::vec3(0, 0, -0.08f), hand + glm::vec3(0, 0, 0.08f), 0.02f,
                     0.03f);
        mesh.Use(kFlowers);
        // The flowers begin at 0.13 - 0.07 = 0.06, before the stems end at 0.08, so no gap opens
        // between them.
        mesh.Ellipsoid(Rigid(RightHand), hand + glm::vec3(0, 0, 0.13f), glm::vec3(0.07f), 10);
    }
}

unsigned Wardrobe::Covered(const Look& look) {
    unsigned covered = kPelvis | kTorso;
    switch (look.garment) {
        case Garment::Onesie:
            covered |= kUpperLegs | kLowerLegs | kFeet;
            break;
        case Garment::Bodysuit:
            covered |= kUpperArms | kLowerArms | kUpperLegs | kLowerLegs;
            break;
        case Garment::Tunic:
        case Garment::Jacket:
            covered |= kUpperArms | kUpperLegs;
            break;
        case Garment::Armour:
            covered |= kUpperArms;
            break;
        // Floor-length skirts follow the hips alone: legs inside would stride out through them, and
        // nothing of them shows below the hem.
        case Garment::Robe:
            covered |= kUpperArms | kUpperLegs | kLowerLegs | kFeet;
            break;
        case Garment::Gown:
            covered |= kUpperLegs | kLowerLegs | kFeet;
            break;
        default:
            break;
    }
    if (look.accessories & kBoots) covered |= kFeet;
    if (look.accessories & kGloves) covered |= kHands;
    return covered;
}

void Wardrobe::Dress(MeshBuilder& mesh, const Build& build, const Theme& theme, const Look& look) {
    // look.top and look.bottom index the palette unchecked and must be 0 to 2.
    Garments(mesh, build, theme.palette[static_cast<size_t>(look.top)],
             theme.palette[static_cast<size_t>(look.bottom)], look.garment);
    Hairdo(mesh, build, theme.hair, look.hair);
    HeadWear(mesh, build, theme, look.accessories);
    BodyWear(mesh, build, theme, look.accessories);
}

}  // namespace pelmora::models
