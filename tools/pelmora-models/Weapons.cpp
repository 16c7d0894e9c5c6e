/*
 * Builds nine weapons from simple shapes and saves each as its own .glb file. Each weapon has a
 * function that fills an empty mesh, and WriteAll runs them from a table that pairs the function
 * with a name. The functions share a frame: the hand is at the origin and +z points forward, along
 * the weapon, while the bow's limbs spread along y. Sizes are in metres.
 */
#include "Weapons.h"

#include "GltfWriter.h"

#include <cstdio>
#include <functional>

namespace pelmora::models {
namespace {

// These belong to this file alone; steel and gold differ from the wardrobe's paints of the same
// names.
const Paint kSteel{"Steel", {0.78f, 0.8f, 0.85f, 1}};
const Paint kGold{"Gold", {0.9f, 0.72f, 0.2f, 1}};
const Paint kWood{"Wood", {0.5f, 0.32f, 0.16f, 1}};
const Paint kLeather{"Leather", {0.3f, 0.18f, 0.1f, 1}};
const Paint kDark{"Gunmetal", {0.18f, 0.18f, 0.2f, 1}};
const Paint kString{"String", {0.95f, 0.93f, 0.85f, 1}};
const Paint kFeather{"Feather", {0.9f, 0.2f, 0.25f, 1}};
const Paint kMagic{"Magic", {0.6f, 0.3f, 0.95f, 1}};
const Paint kChrome{"Chrome", {0.85f, 0.85f, 0.9f, 1}};
// A default Binding, used for every shape here: weapons have no bones of their own.
const Binding kStatic{};

// The handle runs from -grip to 0.6 * grip, with the guard just ahead of it. The blade is a flat
// box over 90% of `length` and a taper over the rest. For the sword the box runs from 0.074 to
// 0.749 and the tip ends at 0.824.
void Blade(MeshBuilder& mesh, float length, float width, float grip) {
    mesh.Use(kLeather);
    mesh.Frustum(kStatic, {0, 0, -grip}, {0, 0, grip * 0.6f}, 0.018f, 0.016f);
    mesh.Use(kGold);
    mesh.Ellipsoid(kStatic, {0, 0, -grip - 0.02f}, glm::vec3(0.025f));
    mesh.Box(kStatic, {0, 0, grip * 0.6f + 0.01f}, {width * 3.2f, 0.03f, 0.025f});
    mesh.Use(kSteel);
    mesh.Box(kStatic, {0, 0, grip * 0.6f + 0.02f + length * 0.45f}, {width, 0.012f, length * 0.9f});
    mesh.Frustum(kStatic, {0, 0, grip * 0.6f + 0.02f + length * 0.9f}, {0, 0, grip * 0.6f + 0.02f + length},
                 width * 0.7f, 0.002f, {1, 0.2f}, 4);
}

void Sword(MeshBuilder& mesh) {
    Blade(mesh, 0.75f, 0.05f, 0.09f);
}

void GreatSword(MeshBuilder& mesh) {
    Blade(mesh, 1.15f, 0.09f, 0.2f);
}

void Spear(MeshBuilder& mesh) {
    mesh.Use(kWood);
    mesh.Frustum(kStatic, {0, 0, -0.7f}, {0, 0, 1.1f}, 0.018f, 0.016f);
    mesh.Use(kSteel);
    mesh.Frustum(kStatic, {0, 0, 1.1f}, {0, 0, 1.35f}, 0.045f, 0.002f, {1, 0.3f}, 6);
    mesh.Use(kFeather);
    // The tassel ends at 1.1, exactly where the shaft stops and the head begins.
    mesh.Frustum(kStatic, {0, 0, 1.04f}, {0, 0, 1.1f}, 0.03f, 0.02f);
}

void Bow(MeshBuilder& mesh) {
    // The limbs bow forward from the grip; the string runs behind, nearest the archer.
    mesh.Use(kWood);
    mesh.Frustum(kStatic, {0, -0.08f, 0}, {0, 0.08f, 0}, 0.022f, 0.022f);
    const glm::vec3 arc[] = {{0, 0.08f, 0}, {0, 0.3f, -0.04f}, {0, 0.5f, -0.12f}, {0, 0.6f, -0.2f}};
    // The arc describes the upper limb, and flipping y gives the lower one. Each segment starts at
    // the radius where the last ended: 0.018, 0.014, 0.010, then 0.006 at the tip.
    for (float up : {1.0f, -1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 flip(1, up, 1);
            mesh.Capsule(kStatic, arc[i] * flip, arc[i + 1] * flip, 0.018f - 0.004f * static_cast<float>(i),
                         0.014f - 0.004f * static_cast<float>(i));
        }
    }
    mesh.Use(kString);
    // The string's ends repeat the arc's last point, (0, 0.6, -0.2), and must move with it.
    mesh.Frustum(kStatic, {0, -0.6f, -0.2f}, {0, 0.6f, -0.2f}, 0.004f, 0.004f, {1, 1}, 4);
}

void Arrow(MeshBuilder& mesh) {
    // Held at the nock, at the origin.
    mesh.Use(kWood);
    mesh.Frustum(kStatic, {0, 0, 0}, {0, 0, 0.7f}, 0.008f, 0.008f, {1, 1}, 6);
    mesh.Use(kSteel);
    mesh.Frustum(kStatic, {0, 0, 0.7f}, {0, 0, 0.78f}, 0.022f, 0.001f, {1, 0.3f}, 4);
    mesh.Use(kFeather);
    // Two crossed plates make the four vanes of the fletching.
    mesh.Box(kStatic, {0, 0, 0.06f}, {0.05f, 0.004f, 0.1f});
    mesh.Box(kStatic, {0, 0, 0.06f}, {0.004f, 0.05f, 0.1f});
}

void Pistol(MeshBuilder& mesh) {
    mesh.Use(kDark);
    mesh.Box(kStatic, {0, -0.05f, -0.01f}, {0.03f, 0.11f, 0.04f}, {0, -15, 0});  // the handle in the fist
    mesh.Box(kStatic, {0, 0.03f, 0.06f}, {0.035f, 0.045f, 0.2f});
    mesh.Use(kChrome);
    // The body is 0.2 long and centred at 0.06, so its front is at 0.16, where the barrel starts.
    mesh.Frustum(kStatic, {0, 0.035f, 0.16f}, {0, 0.035f, 0.19f}, 0.012f, 0.012f, {1, 1}, 6);
}

void HeavyGun(MeshBuilder& mesh) {
    mesh.Use(kDark);
    mesh.Box(kStatic, {0, 0.06f, 0.12f}, {0.12f, 0.14f, 0.5f});
    mesh.Box(kStatic, {0, -0.04f, 0}, {0.05f, 0.12f, 0.06f}, {0, -15, 0});
    mesh.Frustum(kStatic, {0.09f, 0.04f, 0.05f}, {0.09f, 0.04f, 0.2f}, 0.06f, 0.06f);  // the drum
    mesh.Use(kChrome);
    // Four barrels, two by two, start at 0.37, the front face of the body (0.12 + 0.25).
    for (float x : {-0.025f, 0.025f}) {
        for (float y : {0.04f, 0.09f})
            mesh.Frustum(kStatic, {x, y, 0.37f}, {x, y, 0.75f}, 0.014f, 0.014f, {1, 1}, 6);
    }
}

void Staff(MeshBuilder& mesh) {
    mesh.Use(kWood);
    mesh.Frustum(kStatic, {0, 0, -0.6f}, {0, 0, 0.9f}, 0.02f, 0.026f);
    mesh.Use(kGold);
    mesh.Frustum(kStatic, {0, 0, 0.88f}, {0, 0, 0.96f}, 0.03f, 0.05f);
    mesh.Use(kMagic);
    // The orb's lowest point, 0.95, sinks into the collar, which ends at 0.96.
    mesh.Ellipsoid(kStatic, {0, 0, 1.02f}, glm::vec3(0.07f), 12);
}

void Microphone(MeshBuilder& mesh) {
    mesh.Use(kDark);
    mesh.Frustum(kStatic, {0, 0, -0.08f}, {0, 0, 0.1f}, 0.015f, 0.024f);
    mesh.Use(kChrome);
    // The head starts at 0.093 and the handle ends at 0.1, so they overlap.
    mesh.Ellipsoid(kStatic, {0, 0, 0.135f}, glm::vec3(0.042f), 12);
}

}  // namespace

bool Weapons::WriteAll(const std::filesystem::path& dir) {
    // The name serves as the node's, the mesh's and the file's, so it must be unique or a later
    // weapon would take an earlier one's file.
    const std::pair<const char*, std::function<void(MeshBuilder&)>> weapons[] = {
        {"Sword", Sword},       {"GreatSword", GreatSword}, {"Spear", Spear},
        {"Bow", Bow},           {"Arrow", Arrow},           {"Pistol", Pistol},
        {"HeavyGun", HeavyGun}, {"Staff", Staff},           {"Microphone", Microphone}};
    for (const auto& [name, build] : weapons) {
        MeshBuilder mesh;
        build(mesh);
        GltfWriter gltf(name);
        gltf.AttachMesh(gltf.AddNode(name, -1), gltf.AddMesh(name, mesh));
        const std::filesystem::path file = dir / (std::string(name) + ".glb");
        // Stops at the first failure; files saved before it stay on disk.
        if (!gltf.Save(file)) return false;
        std::printf("wrote %s\n", file.string().c_str());
    }
    return true;
}

}  // namespace pelmora::models
