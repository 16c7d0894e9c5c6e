#include "ManModel.h"

#include "Figure.h"
#include "GltfWriter.h"
#include "Moves.h"

namespace pelmora::models {
namespace {

const Paint kSkin{"Skin", {0.85f, 0.66f, 0.52f, 1}};
const Paint kSuit{"Suit", {0.2f, 0.24f, 0.36f, 1}};
const Paint kTie{"Tie", {0.7f, 0.12f, 0.15f, 1}};
const Paint kShirt{"Shirt", {0.93f, 0.93f, 0.9f, 1}};
const Paint kShoes{"Shoes", {0.12f, 0.09f, 0.07f, 1}};
const Paint kHair{"Hair", {0.3f, 0.2f, 0.12f, 1}};
const Paint kHearts{"Hearts", {1.0f, 0.35f, 0.6f, 1}};
const Build kMan{1.0f, 1.1f, 1.15f, 0.9f, 0.0f};

}  // namespace

// Each Use call picks the part that the following solids go into, so a garment must come after its
// own colour.
MeshBuilder ManModel::Body(const Paint& suit, const Paint& tie) {
    MeshBuilder mesh;
    Figure::Body(mesh, kMan, kSkin);
    mesh.Use(kShirt);
    Figure::Neck(mesh, kMan, 0.006f);
    mesh.Use(suit);
    Figure::Pelvis(mesh, kMan, 0.012f);
    Figure::Torso(mesh, kMan, 0.014f);
    Figure::UpperArms(mesh, kMan, 0.012f);
    Figure::LowerArms(mesh, kMan, 0.012f, 0.9f);
    Figure::UpperLegs(mesh, kMan, 0.012f);
    Figure::LowerLegs(mesh, kMan, 0.012f, 0.9f);
    mesh.Use(kShoes);
    Figure::Feet(mesh, kMan, 0.01f);
    mesh.Use(tie);
    mesh.Box(Rigid(Chest), {0, 1.3f, 0.14f}, {0.045f, 0.2f, 0.02f});  // on the jacket
    mesh.Use(kHair);
    const glm::vec3 head = Figure::HeadCentre(kMan);
    // The hair is a shell 6 percent larger than the head, shifted up and back so that it sits over
    // the crown.
    mesh.Ellipsoid(Rigid(Bone::Head), head + glm::vec3(0, 0.03f, -0.012f), Figure::HeadRadii(kMan) * 1.06f,
                   10);
    return mesh;
}

namespace {

/// Two hearts over the eyes, in the head bone's space: a static mesh that the game shows when he is in love.
MeshBuilder InLoveEyes() {
    MeshBuilder mesh;
    mesh.Use(kHearts);
    // The eyes' node hangs under the head bone, so its bind position is taken off here; without
    // that the offset would count twice.
    const glm::vec3 head = Figure::HeadCentre(kMan) - Skeleton::BindPosition(Bone::Head);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at = head + glm::vec3(side * 0.036f, 0.012f, 0.1f);
        for (float lobe : {-1.0f, 1.0f})
            mesh.Ellipsoid({}, at + glm::vec3(lobe * 0.013f, 0.008f, 0), {0.016f, 0.016f, 0.008f}, 6);
        // Turned 45 degrees, the square becomes the heart's point: half its diagonal is about
        // 0.017, so the tip lies 0.023 below `at`, under the two lobes.
        mesh.Box({}, at + glm::vec3(0, -0.006f, 0), {0.024f, 0.024f, 0.012f}, {0, 0, 45});
    }
    return mesh;
}

/// Cheering for the singer: both arms up, waving from side to side.
Clip Cheer() {
    auto wave = [](float side) {
        Pose p = Moves::Stand();
        // The hips are level at both ends of the wave and 0.03 higher in the middle, where `side`
        // is 0.
        p.Move({0, 0.03f * (1 - side * side), 0});
        p.Turn(Spine, -4, 8 * side, 4 * side);
        p.AimBoth(LeftUpperArm, Dir(0.45f + 0.25f * side, 0.85f, 0.2f), Dir(0.2f + 0.3f * side, 1, 0.1f));
        return p;
    };
    return {"Cheer", {{0, wave(1)}, {0.35f, wave(0)}, {0.7f, wave(-1)}, {1.05f, wave(0)}, {1.4f, wave(1)}}};
}

Clip Crawl() {
    auto crawl = [](float swing) {
        Pose p;
        p.Move({0, -0.5f, -0.1f});
        p.Turn(Hips, 75, 0, 0);
        p.Turn(Neck, -45, 0, 0);  // looking ahead, up at her
        for (float side : {1.0f, -1.0f}) {
            // Opposite signs for left and right, and again for leg and arm below, move the limbs
            // in diagonal pairs: at swing 1 the left leg reaches forward (z 0.15) while the left
            // arm is back (z 0.25) and the right arm ahead (z 0.75).
            const float s = swing * side;
            p.Aim(side > 0 ? LeftUpperLeg : RightUpperLeg, Dir(0.05f * side, -1, 0.15f * s),
                  Dir(0, -0.05f, -1));
            p.Aim(side > 0 ? LeftUpperArm : RightUpperArm, Dir(0.1f * side, -0.75f, 0.5f - 0.25f * s),
                  Dir(0.05f * side, -0.8f, 0.5f - 0.25f * s));
        }
        return p;
    };
    return {"Crawl",
            {{0, crawl(1)}, {0.3f, crawl(0)}, {0.6f, crawl(-1)}, {0.9f, crawl(0)}, {1.2f, crawl(1)}}};
}

Clip InLove() {
    auto sway = [](float side) {
        Pose p = Moves::Stand();
        p.Turn(Spine, 0, 0, 5 * side);
        p.Turn(Neck, 5, 0, 10 * side);
        p.AimBoth(LeftUpperArm, Dir(0.35f, -0.7f, 0.4f),
                  Dir(-0.7f, 0.5f, 0.5f));  // hands clasped on his heart
        return p;
    };
    return {"InLove", {{0, sway(1)}, {0.75f, sway(-1)}, {1.5f, sway(1)}}};
}

/// Falls and ends lying on the ground: on his back (`back`) or face down. The arms always swing through
/// his front, never out to the sides: a blend from hanging to raised that passes sideways reads as a
/// T-pose.
Clip Death(const char* name, bool back) {
    const float fall = back ? -1.0f : 1.0f;
    Pose struck = Moves::Stand();  // the arms leave his sides forwards
    struck.AimBoth(LeftUpperArm, Dir(0.25f, -0.6f, 0.75f), Dir(0.2f, -0.35f, 0.9f));
    Pose stagger = Moves::Stand();
    stagger.Turn(Chest, 20 * fall, 0, 0);
    if (back) {  // struck, the arms fly up in front of him
        stagger.AimBoth(LeftUpperArm, Dir(0.3f, 0.35f, 0.85f), Dir(0.25f, 0.6f, 0.75f));
    } else {  // doubled over, the hands at the belly
        stagger.AimBoth(LeftUpperArm, Dir(0.25f, -0.6f, 0.75f), Dir(-0.5f, -0.1f, 0.8f));
    }
    Pose falling = Moves::Stand();
    falling.Move({0, -0.45f, -0.2f * fall});
    falling.Turn(Hips, 50 * fall, 0, 0);
    falling.AimBoth(LeftUpperLeg, Dir(0.1f, -0.9f, 0.3f * -fall), Dir(0.1f, -0.9f, 0.1f));
    if (back) {  // thrown up over his head as he goes over
        falling.AimBoth(LeftUpperArm, Dir(0.3f, 0.9f, -0.2f), Dir(0.25f, 0.8f, -0.5f));
    } else {  // reaching out ahead to break the fall
        falling.AimBoth(LeftUpperArm, Dir(0.3f, -0.3f, 0.9f), Dir(0.2f, -0.5f, 0.85f));
    }
    Pose lying;
    lying.Move({0, -0.85f, -0.1f * fall});
    lying.Turn(Hips, 90 * fall, 0, 0);
    lying.Turn(Neck, 0, back ? 0.0f : 60.0f, 0);  // face down he turns his head aside
    lying.AimBoth(LeftUpperLeg, Dir(0.12f, 0, -fall), Dir(0.08f, 0, -fall));
    if (back) {  // flat on his back, the arms spread loosely above his head
        lying.AimBoth(LeftUpperArm, Dir(0.4f, -0.05f, -0.9f), Dir(0.3f, -0.05f, -0.95f));
    } else {  // face down, the arms ahead of him, bent in beside the head
        lying.AimBoth(LeftUpperArm, Dir(0.45f, -0.1f, 0.85f), Dir(-0.15f, -0.1f, 1.0f));
    }
    return {name, {{0, Moves::Stand()}, {0.12f, struck}, {0.3f, stagger}, {0.75f, falling}, {1.2f, lying}}};
}

}  // namespace

std::vector<Clip> ManModel::Clips() {
    return {Moves::Cycle("Walk", Moves::kWalk, 1.0f, 8),
            Crawl(),
            InLove(),
            Death("Death0", true),
            Death("Death1", false),
            Cheer()};
}

bool ManModel::Write(const std::filesystem::path& file) {
    GltfWriter gltf("Man");
    const SkeletonNodes bones = gltf.AddSkeleton();
    const int body = gltf.AddNode("Body", -1);
    gltf.AttachMesh(body, gltf.AddMesh("Body", Body(kSuit, kTie)), &bones);
    const int eyes = gltf.AddNode("InLoveEyes", bones[Bone::Head]);
    // No bones are passed here: the eyes follow the head through their parent node, not through
    // vertex weights.
    gltf.AttachMesh(eyes, gltf.AddMesh("InLoveEyes", InLoveEyes()));
    gltf.AddClips(Clips(), bones);
    return gltf.Save(file);
}

}  // namespace pelmora::models
