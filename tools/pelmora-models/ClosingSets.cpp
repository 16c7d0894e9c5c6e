#include "ClosingSets.h"

#include "GltfWriter.h"
#include "ManModel.h"
#include "Moves.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pelmora::models {
namespace {

// Set space: the girl arrives at the origin from -Z and walks on towards +Z; the door closes the stage at
// the far end, and the camera looks at her from the front left.
constexpr float kDoorZ = 14.0f;
// The default binding, passed for the shapes of the sets, the bus, the door and the clothes; only
// the groom's mesh is attached together with bones.
const Binding kStatic{};

// The fourth colour component is fixed at 1, so even the glass gets the same value there as stone.
Paint P(const char* name, float r, float g, float b) {
    return {name, {r, g, b, 1}};
}

const Paint kStone = P("Stone", 0.62f, 0.6f, 0.58f);
const Paint kWood = P("Wood", 0.5f, 0.32f, 0.16f);
const Paint kGold = P("Gold", 0.92f, 0.74f, 0.22f);
const Paint kWhite = P("White", 0.96f, 0.95f, 0.92f);
const Paint kDark = P("Dark", 0.12f, 0.12f, 0.14f);
const Paint kGlass = P("Glass", 0.55f, 0.8f, 0.95f);

/// A named empty node the game reads: where she walks or jumps to, and which way she then faces.
struct Marker {
    const char* name;
    glm::vec3 at;
    float yaw = 0.0f;  // degrees about +Y; 180 faces back towards the camera
};

// One row of Plans. `type` starts the file and mesh names, and WriteSet also compares it with
// "SuperHero" and "Singer", so renaming one of those rows alone would silently drop the bus or the
// crowd. `accent` paints the wall round the door.
struct SetPlan {
    const char* type;
    Paint floor;
    Paint accent;
    glm::vec3 camera;
    glm::vec3 target;
    std::vector<Marker> markers;
    std::function<void(MeshBuilder&)> props;
};

// Turns about +Y: 0 leaves a node facing +Z, 90 turns it to +X and 180 to -Z. glm expects radians,
// hence the conversion.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

/// The floor she walks on from the changing point to the door, with the wall the door is set in.
void Stage(MeshBuilder& mesh, const SetPlan& plan) {
    mesh.Use(plan.floor);
    // Boxes are given by centre and full size: 0.2 high around y = -0.1 puts the floor's top at y
    // = 0, the ground height the props and markers count from. It runs from z = -1 to 16, past the
    // door at 14.
    mesh.Box(kStatic, {0, -0.1f, 7.5f}, {9, 0.2f, 17});
    mesh.Use(plan.accent);
    // Each wall half reaches from 1.5 to 5 out from the middle, leaving an opening 3 wide for the
    // two door leaves of 1.5 each. The piece above starts at y = 4.2, over the leaves' height of
    // 4.
    for (float x : {-3.25f, 3.25f}) mesh.Box(kStatic, {x, 2.5f, kDoorZ + 0.3f}, {3.5f, 5, 0.5f});
    mesh.Box(kStatic, {0, 4.6f, kDoorZ + 0.3f}, {3, 0.8f, 0.5f});
}

/// A tower with a cone roof.
void Tower(MeshBuilder& mesh, glm::vec3 at, float height, const Paint& wall, const Paint& roof) {
    mesh.Use(wall);
    mesh.Frustum(kStatic, at, at + glm::vec3(0, height, 0), 0.9f, 0.8f, {1, 1}, 10);
    mesh.Use(roof);
    // The roof starts at radius 1.1 on a wall that ends at 0.8, which gives overhanging eaves. It
    // adds 1.8 to `height`, so a tower of 6 is 7.8 tall.
    mesh.Frustum(kStatic, at + glm::vec3(0, height, 0), at + glm::vec3(0, height + 1.8f, 0), 1.1f, 0.02f,
                 {1, 1}, 10);
}

// The balcony's top is at y = 1, the height of the second Princess marker in Plans, and its front
// face at z = 9 lies beyond the first marker at 8.6. Move the box and the markers together. The
// rail posts stand on that top, just inside the front edge.
void PrincessProps(MeshBuilder& mesh) {
    const Paint pink = P("CastlePink", 1, 0.72f, 0.85f), lilac = P("Lilac", 0.7f, 0.5f, 0.92f);
    Tower(mesh, {-5, 0, kDoorZ}, 6, pink, lilac);
    Tower(mesh, {5, 0, kDoorZ}, 6, pink, lilac);
    mesh.Use(pink);
    mesh.Box(kStatic, {0, 0.5f, 10}, {3, 1, 2});  // the balcony she jumps onto
    mesh.Use(kGold);
    for (float x : {-1.4f, 1.4f}) mesh.Frustum(kStatic, {x, 1, 9.1f}, {x, 1.8f, 9.1f}, 0.06f, 0.06f);
    mesh.Box(kStatic, {0, 1.8f, 9.1f}, {2.9f, 0.08f, 0.08f});
}

void WarriorProps(MeshBuilder& mesh) {
    const Paint crimson = P("Banner", 0.72f, 0.12f, 0.12f), iron = P("Iron", 0.45f, 0.47f, 0.52f);
    mesh.Use(kStone);
    // The top at y = 1.2 carries the Warrior jump marker. The base radius of 1.3 brings the rock
    // forward to about z = 8.7, so the walk marker at 8.2 stays clear of it.
    mesh.Frustum(kStatic, {-2, 0, 10}, {-2, 1.2f, 10}, 1.3f, 1.1f, {1, 1}, 7);  // the rock she leaps onto
    mesh.Ellipsoid(kStatic, {3.2f, 0.5f, 8}, {1, 0.7f, 0.9f}, 6);
    for (float x : {-4, 4}) {
        mesh.Use(kWood);
        mesh.Frustum(kStatic, {x, 0, 11}, {x, 4.5f, 11}, 0.08f, 0.08f);
        mesh.Use(crimson);
        // The cloth is shifted 0.6 towards the middle on either side: the pole at -4 gets its
        // banner centred on -3.4, the pole at 4 on 3.4.
        mesh.Box(kStatic, {x + (x < 0 ? 0.6f : -0.6f), 3.4f, 11}, {1.1f, 1.8f, 0.05f});
    }
    mesh.Use(iron);
    for (float x : {2.2f, 2.6f, 3.0f}) mesh.Box(kStatic, {x, 0.9f, 11.5f}, {0.08f, 1.8f, 0.05f}, {0, 0, 8});
}

void WitchProps(MeshBuilder& mesh) {
    const Paint night = P("Night", 0.16f, 0.12f, 0.22f), potion = P("Potion", 0.3f, 0.85f, 0.35f);
    Tower(mesh, {-5, 0, kDoorZ - 1}, 7, night, P("Violet", 0.38f, 0.16f, 0.55f));
    mesh.Use(kStone);
    // Top at y = 1.2 and front face at z = 8.8, to suit the Witch markers: she walks to 8.2 and
    // lands at height 1.2.
    mesh.Box(kStatic, {2, 0.6f, 10}, {2.4f, 1.2f, 2.4f});  // the altar she jumps onto
    mesh.Use(kDark);
    // The pairs are a fraction of the way along the axis and the radius there, so the cauldron is
    // widest, 0.8, at half its height and narrows to 0.65 at the rim.
    mesh.Lathe(kStatic, {-2, 0, 9}, {-2, 1.2f, 9}, {{0, 0.4f}, {0.5f, 0.8f}, {1, 0.65f}}, {1, 1}, 10);
    mesh.Use(potion);
    // Starts below the rim with a radius of 0.62, inside the rim's 0.65, and ends at y = 1.25,
    // which lets the potion show 0.05 above the cauldron.
    mesh.Frustum(kStatic, {-2, 1.1f, 9}, {-2, 1.25f, 9}, 0.62f, 0.5f, {1, 1}, 10);
    for (float z : {4.0f, 7.0f}) {
        mesh.Use(night);
        mesh.Frustum(kStatic, {3.8f, 0, z}, {3.8f, 2.5f, z}, 0.18f, 0.05f, {1, 1}, 5);  // bare trees
        mesh.Capsule(kStatic, {3.8f, 1.8f, z}, {3.0f, 2.6f, z}, 0.06f, 0.02f);
    }
}

void BrideProps(MeshBuilder& mesh) {
    const Paint carpet = P("Carpet", 0.75f, 0.12f, 0.2f), blush = P("Blush", 1, 0.75f, 0.8f);
    mesh.Use(carpet);
    // Lies on the floor with its top at y = 0.02; level with the floor, the two surfaces would
    // flicker through each other.
    mesh.Box(kStatic, {0, 0.01f, 6}, {1.4f, 0.02f, 10});
    mesh.Use(kWhite);
    for (float x : {-1.6f, 1.6f}) mesh.Frustum(kStatic, {x, 0, 10.5f}, {x, 3, 10.5f}, 0.12f, 0.12f);
    // The same solid laid on its side: the axis runs along X between the tops of the two posts,
    // and an equal radius at each point makes it a plain bar.
    mesh.Lathe(kStatic, {-1.6f, 3, 10.5f}, {1.6f, 3, 10.5f}, {{0, 0.12f}, {0.5f, 0.12f}, {1, 0.12f}});
    mesh.Use(blush);
    for (float x : {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f})
        mesh.Ellipsoid(kStatic, {x, 3.1f, 10.5f}, glm::vec3(0.3f));
    mesh.Use(kWood);
    // The inner seats begin 1.65 from the middle, well outside the carpet's edge at 0.7, so the
    // aisle stays open.
    for (float z : {3.0f, 4.5f, 6.0f})
        for (float x : {-3.0f, -2.0f, 2.0f, 3.0f}) mesh.Box(kStatic, {x, 0.45f, z}, {0.7f, 0.9f, 0.6f});
}

void SingerProps(MeshBuilder& mesh) {
    const Paint magenta = P("Magenta", 0.9f, 0.2f, 0.65f), cyan = P("Cyan", 0.2f, 0.85f, 0.95f);
    mesh.Use(kDark);
    // The top at y = 1.2 matches the Singer jump marker. The speakers start at x = 3.05, just
    // beyond the stage's edge at 3, and the light posts below start from the stage's top.
    mesh.Box(kStatic, {0, 0.6f, 10}, {6, 1.2f, 4});                                   // the stage
    for (float x : {-3.6f, 3.6f}) mesh.Box(kStatic, {x, 1.5f, 10.5f}, {1.1f, 3, 1});  // speakers
    mesh.Use(kWhite);
    // The discs sit at z = 9.95 to 9.9, in front of the speakers' face at z = 10; any further back
    // they would be buried in the boxes.
    for (float x : {-3.6f, 3.6f}) mesh.Frustum(kStatic, {x, 1.8f, 9.95f}, {x, 1.8f, 9.9f}, 0.35f, 0.3f);
    mesh.Use(magenta);
    for (float x : {-3, 3}) mesh.Frustum(kStatic, {x, 1.2f, 11.6f}, {x, 6, 11.6f}, 0.1f, 0.1f);
    mesh.Box(kStatic, {0, 6, 11.6f}, {6.2f, 0.2f, 0.2f});
    mesh.Use(cyan);
    for (float x : {-2.0f, 0.0f, 2.0f})
        mesh.Frustum(kStatic, {x, 5.9f, 11.6f}, {x, 5.5f, 11.2f}, 0.15f, 0.25f);
}

void SuperHeroProps(MeshBuilder& mesh) {
    const Paint brick = P("Brick", 0.6f, 0.35f, 0.3f), road = P("Asphalt", 0.25f, 0.25f, 0.27f);
    mesh.Use(road);
    mesh.Box(kStatic, {0, 0.01f, 10.5f}, {9, 0.02f, 3});
    mesh.Use(kWhite);
    // The stripes reach y = 0.035, above the road's top at 0.02, so they are not hidden by it.
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) mesh.Box(kStatic, {x, 0.025f, 10.5f}, {1, 0.02f, 0.15f});
    for (float x : {-6.5f, 6.5f}) {
        mesh.Use(brick);
        mesh.Box(kStatic, {x, 4, 9}, {3, 8, 6});
        mesh.Use(kGlass);
        for (float y : {2.0f, 4.0f, 6.0f})
            for (float z : {7.0f, 9.0f, 11.0f})
                mesh.Box(kStatic, {x + (x < 0 ? 1.52f : -1.52f), y, z}, {0.05f, 0.9f, 0.8f});
    }
}

/// A yellow city bus, long along X: the superhero punches it away.
MeshBuilder Bus() {
    // Modelled around its own origin with the wheels touching y = 0; WriteSet places it through a
    // node of its own, so it can move apart from the set.
    MeshBuilder mesh;
    mesh.Use(P("BusYellow", 1, 0.78f, 0.1f));
    mesh.Box(kStatic, {0, 1.5f, 0}, {6, 2.2f, 2.2f});
    mesh.Use(kGlass);
    for (float x : {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f})
        for (float z : {-1.11f, 1.11f}) mesh.Box(kStatic, {x, 1.9f, z}, {0.9f, 0.7f, 0.02f});
    mesh.Box(kStatic, {3.01f, 1.9f, 0}, {0.02f, 0.8f, 1.8f});
    mesh.Use(kDark);
    for (float x : {-2.0f, 2.0f})
        for (float z : {-1.0f, 1.0f})
            mesh.Frustum(kStatic, {x, 0.45f, z - 0.15f * (z > 0 ? -1 : 1)}, {x, 0.45f, z}, 0.45f, 0.45f,
                         {1, 1}, 10);
    return mesh;
}

// Shared by the Baddie and HighFashion sets. The top is at y = 0.5 and the far end at z = 12, and
// the walk markers of both rows, at height 0.5 and z = 11, rely on that.
void Runway(MeshBuilder& mesh, const Paint& runway, const Paint& lights) {
    mesh.Use(runway);
    mesh.Box(kStatic, {0, 0.25f, 7}, {2.2f, 0.5f, 10});
    mesh.Use(lights);
    // Gives seven pairs of lamps, from z = 2.5 to 11.5. The step of 1.5 is exact in binary, so the
    // float counter gathers no rounding error.
    for (float z = 2.5f; z < 12; z += 1.5f)
        for (float x : {-1.15f, 1.15f}) mesh.Ellipsoid(kStatic, {x, 0.52f, z}, glm::vec3(0.08f));
    for (float x : {-3.5f, 3.5f}) {
        mesh.Use(kDark);
        mesh.Frustum(kStatic, {x, 0, 9}, {x, 4, 9}, 0.07f, 0.07f);
        mesh.Use(lights);
        // Scaling x by 0.85 tilts the lamp inwards on both sides without a sign test: 3.5 becomes
        // 2.975 and -3.5 becomes -2.975.
        mesh.Frustum(kStatic, {x, 4, 9}, {x * 0.85f, 3.7f, 8.7f}, 0.15f, 0.3f);
    }
}

void BaddieProps(MeshBuilder& mesh) {
    Runway(mesh, P("Leather", 0.1f, 0.09f, 0.1f), P("BloodRed", 0.85f, 0.08f, 0.12f));
    mesh.Use(P("Chrome", 0.85f, 0.85f, 0.9f));
    mesh.Box(kStatic, {-3.5f, 0.6f, 5}, {1.8f, 1.2f, 3.6f});  // a low car beside the runway
    mesh.Use(kDark);
    // The cabin starts at y = 1.15, 0.05 inside the body's top at 1.2, so no gap shows between
    // them.
    mesh.Box(kStatic, {-3.5f, 1.35f, 5.2f}, {1.6f, 0.4f, 1.8f});
}

void HighFashionProps(MeshBuilder& mesh) {
    const Paint champagne = P("Champagne", 0.95f, 0.86f, 0.66f);
    Runway(mesh, P("Emerald", 0.05f, 0.45f, 0.3f), champagne);
    mesh.Use(kWhite);
    for (float side : {-1.0f, 1.0f}) mesh.Box(kStatic, {side * 3.6f, 1.5f, 4}, {0.1f, 3, 4});  // photo walls
    mesh.Use(champagne);
    // The bulbs are centred 0.05 in front of the left wall's inner face at x = -3.55 and are half
    // sunk into it.
    for (float z : {2.5f, 4.0f, 5.5f}) mesh.Ellipsoid(kStatic, {-3.5f, 2.6f, z}, glm::vec3(0.12f));
}

/// The opening common to every set: the changing point just past the road's end, facing on.
Marker ClothesChange() {
    // WriteSet adds this marker to each row's own, which is why the rows of Plans do not list it.
    return {"clothesChangePosition", {0, 0, 3}, 0};
}

std::vector<SetPlan> Plans() {
    return {
        {"Princess",
         P("Marble", 0.95f, 0.9f, 0.95f),
         P("CastleWall", 0.98f, 0.78f, 0.88f),
         {2, 3.4f, -2},  // behind her way in, so she is in the shot as the camera takes over
         {-0.3f, 0.9f, 7},
         {{"princessFirstMovementPosition", {0, 0, 8.6f}}, {"pricenssJumpPosition", {0, 1, 10}}},
         PrincessProps},
        {"Warrior",
         P("Sand", 0.8f, 0.7f, 0.5f),
         kStone,
         {2.8f, 3.4f, -1.5f},  // as the witch's, mirrored
         {-1.4f, 0.9f, 7.5f},
         {{"warriorWalkPosition", {-2, 0, 8.2f}}, {"warriorJumpPosition", {-2, 1.2f, 10}, 180}},
         WarriorProps},
        {"Witch",
         P("Moss", 0.22f, 0.3f, 0.2f),
         P("DarkStone", 0.3f, 0.28f, 0.34f),
         // Behind the changing point, along her way to the altar: she is in the shot as the camera takes
         // over.
         {-2.8f, 3.4f, -1.5f},
         {1.4f, 0.9f, 7.5f},
         {{"witchWalkPosition", {2, 0, 8.2f}}, {"witchJumpPosition", {2, 1.2f, 10}, 180}},
         WitchProps},
        {"Bride",
         P("Lawn", 0.45f, 0.75f, 0.35f),
         kWhite,
         {4, 2.4f, 8},
         {0, 1.2f, 10},
         {{"brideWalkPosition", {0, 0, 9.4f}, 0}, {"Groom", {0, 0, 10.4f}, 180}},
         BrideProps},
        {"Singer",
         P("Floor", 0.2f, 0.18f, 0.25f),
         P("Backdrop", 0.35f, 0.1f, 0.45f),
         {0, 3, 1},
         {0, 2, 10},
         {{"singerJumpPosition", {0, 1.2f, 9.5f}, 180}},
         SingerProps},
        {"SuperHero",
         P("Pavement", 0.6f, 0.6f, 0.62f),
         P("Concrete", 0.5f, 0.52f, 0.56f),
         {-4, 3, 3},
         {0, 1.5f, 9},
         {{"superHeroWalkPosition", {0, 0, 8}, 0}},
         SuperHeroProps},
        {"Baddie",
         P("Asphalt", 0.18f, 0.18f, 0.2f),
         P("RedNeon", 0.5f, 0.05f, 0.1f),
         {1.5f, 3, -1.5f},  // behind the runway's start, so she walks into the shot, not past the camera
         {0, 1, 8},
         {{"baddieMWalkPosition", {0, 0.5f, 11}, 180}},
         BaddieProps},
        {"HighFashion",
         P("Ivory", 0.92f, 0.9f, 0.84f),
         P("Emerald", 0.05f, 0.45f, 0.3f),
         {1.5f, 3, -1.5f},  // behind the runway's start, so she walks into the shot, not past the camera
         {0, 1, 8},
         {{"highFashionWalkPosition", {0, 0.5f, 11}, 180}},
         HighFashionProps},
    };
}

// The floor, wall and props become one mesh on one node, while the door, camera and markers are
// nodes without a mesh that only give a place. A parent of -1 puts a node at the top level.
bool WriteSet(const SetPlan& plan, const std::filesystem::path& file) {
    GltfWriter gltf(std::string(plan.type) + "Set");
    MeshBuilder mesh;
    Stage(mesh, plan);
    plan.props(mesh);
    gltf.AttachMesh(gltf.AddNode("Stage", -1), gltf.AddMesh(std::string(plan.type) + "Stage", mesh));
    // Only the spot in the wall's opening; the door's mesh and clip are written once, by
    // WriteDoor.
    gltf.AddNode("Door", -1, {0, 0, kDoorZ});
    gltf.AddNode("Camera", -1, plan.camera);
    gltf.AddNode("CameraTarget", -1, plan.target);
    // Copied because the plan is const and the common marker has to be appended.
    std::vector<Marker> markers = plan.markers;
    markers.push_back(ClothesChange());
    for (const Marker& marker : markers)
        gltf.AddNode(marker.name, -1, marker.at, glm::vec3(1), Yaw(marker.yaw));
    // `type` is a char pointer; without the std::string, == would compare addresses instead of
    // text.
    if (std::string(plan.type) == "SuperHero")
        gltf.AttachMesh(gltf.AddNode("SuperHeroBus", -1, {0, 0, 10.5f}), gltf.AddMesh("SuperHeroBus", Bus()));
    if (std::string(plan.type) == "Singer") {
        // The crowd stands before the stage on both sides of her path, facing the stage.
        int n = 0;
        for (float z : {5.5f, 7.0f})
            for (float x : {-3.6f, -2.4f, -1.3f, 1.3f, 2.4f, 3.6f})
                gltf.AddNode("CrowdMan" + std::to_string(n++), -1, {x + (z > 6 ? 0.5f : 0), 0, z});
    }
    return gltf.Save(file);
}

/// The double door, hinged at its posts; its clip swings both leaves open.
bool WriteDoor(const std::filesystem::path& file) {
    GltfWriter gltf("Door");
    MeshBuilder frame;
    frame.Use(kGold);
    // The posts' inner faces are at x = -1.5 and 1.5, exactly where the leaves get their hinges.
    for (float x : {-1.6f, 1.6f}) frame.Box(kStatic, {x, 2, 0}, {0.2f, 4, 0.3f});
    frame.Box(kStatic, {0, 4.1f, 0}, {3.4f, 0.25f, 0.3f});
    const int root = gltf.AddNode("Door", -1);
    gltf.AttachMesh(gltf.AddNode("DoorFrame", root), gltf.AddMesh("DoorFrame", frame));
    std::vector<std::pair<int, std::vector<glm::quat>>> turns;
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder leaf;
        leaf.Use(kWood);
        // The leaf is drawn to one side of its origin so that the node's origin is the hinge edge
        // and a turn swings it instead of spinning it about its middle. The left leaf reaches from
        // its node at -1.5 to 0, where it meets the right one.
        leaf.Box(kStatic, {-side * 0.75f, 2, 0}, {1.5f, 4, 0.12f});
        leaf.Use(kGold);
        leaf.Ellipsoid(kStatic, {-side * 1.3f, 1.9f, -0.1f}, glm::vec3(0.08f));
        const char* name = side < 0 ? "DoorLeafLeft" : "DoorLeafRight";
        const int node = gltf.AddNode(name, root, {side * 1.5f, 0, 0});
        gltf.AttachMesh(node, gltf.AddMesh(name, leaf));
        // Both leaves swing away from the girl, who comes from -Z.
        turns.push_back({node, {Yaw(0), Yaw(side * 50), Yaw(side * 100)}});
    }
    // Called once after the loop, with the turns of both leaves, so that a single clip opens the
    // whole door.
    gltf.AddNodeClip("DoorOpenAnimation", {0, 0.5f, 1}, turns);
    return gltf.Save(file);
}

// `hold` starts as the standing pose, so bones not named here stay as they were. He reaches it at
// 0.4 seconds, and the repeated key at 1.2 keeps him there for 0.8 seconds.
Clip GroomKiss() {
    Pose hold = Moves::Stand();
    hold.Turn(Spine, 12, 0, 0);
    hold.Turn(Neck, 10, 0, 0);
    hold.AimBoth(LeftUpperArm, Dir(0.3f, -0.2f, 1), Dir(-0.6f, 0, 0.8f));  // arms round her
    return {"Kiss", {{0, Moves::Stand()}, {0.4f, hold}, {1.2f, hold}}};
}

bool WriteGroom(const std::filesystem::path& file) {
    GltfWriter gltf("Groom");
    // The skeleton comes first because both the mesh and the clips need its nodes.
    const SkeletonNodes bones = gltf.AddSkeleton();
    const int body = gltf.AddNode("Body", -1);
    gltf.AttachMesh(body, gltf.AddMesh("Body", ManModel::Body(P("Tuxedo", 0.08f, 0.08f, 0.1f), kWhite)),
                    &bones);
    // Idle starts and ends on the same pose, so it can loop without a jump.
    gltf.AddClips({{"Idle", {{0, Moves::Stand()}, {1, Moves::Stand(1)}, {2, Moves::Stand()}}}, GroomKiss()},
                  bones);
    return gltf.Save(file);
}

/// The game-end clothes on a stand: a gown in the type's colour with its signature piece on top.
struct ClothPlan {
    const char* type;
    Paint dress;
    Paint trim;
    // Receives the trim paint, so the piece on top matches the belt. It has to call Use itself,
    // since WriteCloth last chose the mannequin's paint.
    std::function<void(MeshBuilder&, const Paint&)> crown;
};

// The mannequin's head ends at y = 1.8; starting at 1.78 sinks the ring slightly into it. The
// other headpieces are fitted to that height too and must follow if the head in WriteCloth moves.
void Crown(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Frustum(kStatic, {0, 1.78f, 0}, {0, 1.92f, 0}, 0.1f, 0.12f, {1, 1}, 8);
}
void Helmet(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Ellipsoid(kStatic, {0, 1.8f, 0}, {0.13f, 0.12f, 0.14f}, 8);
}
void PointedHat(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Frustum(kStatic, {0, 1.72f, 0}, {0, 1.76f, 0}, 0.3f, 0.3f, {1, 1}, 10);
    // Starts 0.01 below the brim's top to close the joint, and leans sideways and back towards the
    // tip.
    m.Frustum(kStatic, {0, 1.75f, 0}, {0.05f, 2.15f, -0.05f}, 0.14f, 0.01f, {1, 1}, 8);
}
void Veil(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    // Runs downwards from the head, widening from 0.1 to 0.3 while it drifts back, so it hangs
    // behind the gown.
    m.Frustum(kStatic, {0, 1.82f, -0.02f}, {0, 1.0f, -0.12f}, 0.1f, 0.3f, {1, 0.6f}, 10);
}
void Star(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Frustum(kStatic, {0, 1.82f, 0}, {0, 1.88f, 0}, 0.18f, 0.02f, {1, 1}, 5);
}
void Cape(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Box(kStatic, {0, 1.1f, -0.2f}, {0.6f, 1.1f, 0.04f}, {0, 8, 0});
}
void BigHat(MeshBuilder& m, const Paint& p) {
    m.Use(p);
    m.Frustum(kStatic, {0, 1.74f, 0}, {0, 1.77f, 0}, 0.42f, 0.42f, {1, 1}, 12);
    m.Frustum(kStatic, {0, 1.76f, 0}, {0, 1.9f, 0}, 0.13f, 0.11f, {1, 1}, 10);
}

std::vector<ClothPlan> ClothPlans() {
    return {{"Princess", P("Pink", 1, 0.55f, 0.75f), kGold, Crown},
            {"Warrior", P("Crimson", 0.72f, 0.12f, 0.12f), P("Iron", 0.55f, 0.58f, 0.64f), Helmet},
            {"Witch", P("Violet", 0.38f, 0.16f, 0.55f), P("Night", 0.12f, 0.1f, 0.16f), PointedHat},
            {"Bride", kWhite, P("Ivory", 0.98f, 0.96f, 0.88f), Veil},
            {"Singer", P("Magenta", 0.9f, 0.2f, 0.65f), P("Silver", 0.85f, 0.87f, 0.92f), Star},
            {"SuperHero", P("HeroBlue", 0.15f, 0.3f, 0.85f), P("HeroRed", 0.85f, 0.12f, 0.12f), Cape},
            {"Baddie", P("Leather", 0.1f, 0.09f, 0.1f), P("BloodRed", 0.85f, 0.08f, 0.12f), Cape},
            {"HighFashion", P("Emerald", 0.05f, 0.45f, 0.3f), P("Champagne", 0.95f, 0.86f, 0.66f), BigHat}};
}

bool WriteCloth(const ClothPlan& plan, const std::filesystem::path& file) {
    MeshBuilder mesh;
    mesh.Use(kDark);
    mesh.Frustum(kStatic, {0, 0, 0}, {0, 0.05f, 0}, 0.35f, 0.35f, {1, 1}, 10);  // the stand
    mesh.Frustum(kStatic, {0, 0.05f, 0}, {0, 0.5f, 0}, 0.03f, 0.03f);
    mesh.Use(plan.dress);
    // The gown's waist is the third pair: 0.65 of the way from 0.35 to 1.45 is y = 1.065, with
    // radius 0.14. The belt below, from 1.05 to 1.1 with radius 0.15, fits just over it.
    mesh.Lathe(kStatic, {0, 0.35f, 0}, {0, 1.45f, 0},
               {{0, 0.55f}, {0.45f, 0.3f}, {0.65f, 0.14f}, {0.8f, 0.16f}, {1, 0.12f}}, {1, 0.7f}, 10);
    mesh.Use(plan.trim);
    mesh.Frustum(kStatic, {0, 1.05f, 0}, {0, 1.1f, 0}, 0.15f, 0.15f, {1, 0.7f}, 10);  // the belt
    mesh.Use(P("Mannequin", 0.9f, 0.88f, 0.84f));
    mesh.Ellipsoid(kStatic, {0, 1.68f, 0}, {0.1f, 0.12f, 0.1f}, 8);
    mesh.Frustum(kStatic, {0, 1.45f, 0}, {0, 1.58f, 0}, 0.04f, 0.04f);
    plan.crown(mesh, plan.trim);
    const std::string name = std::string(plan.type) + "Cloth";
    GltfWriter gltf(name);
    gltf.AttachMesh(gltf.AddNode(name, -1), gltf.AddMesh(name, mesh));
    return gltf.Save(file);
}

// Passes the result through, so callers can report and test a save in one expression; a failure
// prints nothing here.
bool Wrote(bool ok, const std::filesystem::path& file) {
    if (ok) std::printf("wrote %s\n", file.string().c_str());
    return ok;
}

}  // namespace

// Files saved before a failure stay in `dir`. The && at the end likewise skips the groom when the
// door fails.
bool ClosingSets::WriteAll(const std::filesystem::path& dir) {
    for (const SetPlan& plan : Plans()) {
        const std::filesystem::path file = dir / (std::string(plan.type) + "Set.glb");
        if (!Wrote(WriteSet(plan, file), file)) return false;
    }
    for (const ClothPlan& plan : ClothPlans()) {
        const std::filesystem::path file = dir / (std::string(plan.type) + "Cloth.glb");
        if (!Wrote(WriteCloth(plan, file), file)) return false;
    }
    return Wrote(WriteDoor(dir / "Door.glb"), dir / "Door.glb") &&
           Wrote(WriteGroom(dir / "Groom.glb"), dir / "Groom.glb");
}

}  // namespace pelmora::models
