// Greybox preview: flat colours and readable signs, so a window or a screenshot shows a real scene.
#include "content/PreviewScene.h"

#include "platform/Engine.h"
#include "platform/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

#include <string>

namespace pelmora {
namespace {

// Builds a static scene out of primitive meshes and text labels, with no gameplay components
// attached. Build opens a build scope, then places camera, sky and lights, the road, two gates and
// finally the people and props. Shape and Label create every visible object below the sky;
// positions and scales are local, so they are world values only when no parent is given. Materials
// are passed as shared pointers, which lets several shapes use one material.
GameObject& Shape(Engine& engine, const char* name, PrimitiveType type, const Vector3& position, const Vector3& scale,
                  std::shared_ptr<Material> material, Transform* parent = nullptr) {
    GameObject& go = engine.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    // The parameter is this function's own copy of the pointer, so moving it leaves the caller's
    // copy usable for the next shape.
    go.AddComponent<MeshRenderer>(type, std::move(material));
    return go;
}

TextMesh& Label(Engine& engine, const std::string& text, const Vector3& position, float size, Color color,
                Transform* parent = nullptr) {
    GameObject& go = engine.CreateGameObject("Text " + text, parent);
    go.transform().SetLocalPosition(position);
    auto& label = go.AddComponent<TextMesh>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

void BuildRoad(Engine& engine) {
    auto road = Material::Create("MainRoad", Color::FromBytes(112, 120, 140));
    auto side = Material::Create("SideRoad", Color::FromBytes(236, 140, 176));
    // Half the 0.5 height below zero puts the road's top at y = 0, the ground level the other
    // objects stand on. Centred at z = 40 with length 100, it runs from -10 to 90.
    Shape(engine, "Road", PrimitiveType::Box, {0, -0.25f, 40}, {5, 0.5f, 100}, road);
    // The road ends at x = 2.5 and this strip spans 2.5 to 3.3, so they meet without a gap; its
    // top is 0.1 above the road.
    Shape(engine, "SideLeft", PrimitiveType::Box, {-2.9f, -0.2f, 40}, {0.8f, 0.6f, 100}, side);
    Shape(engine, "SideRight", PrimitiveType::Box, {2.9f, -0.2f, 40}, {0.8f, 0.6f, 100}, side);
    auto stripe = Material::Create("Stripe", Color::FromBytes(232, 234, 240));
    for (int i = 0; i < 10; ++i) {
        // The stripe's top is at y = 0.02, above the road's surface, so the two faces don't
        // coincide and flicker. Starts are 8 apart and each stripe is 3 long, leaving gaps of 5.
        Shape(engine, "Stripe", PrimitiveType::Box, {0, 0.01f, 2.0f + i * 8.0f}, {0.18f, 0.02f, 3.0f}, stripe);
    }
}

// The gate's root stays unscaled, so its children's sizes and offsets are in world units; the flag
// only picks a blue or red lens.
void BuildGate(Engine& engine, float x, const std::string& sign, bool positive) {
    GameObject& gate = engine.CreateGameObject("Gate " + sign);
    gate.transform().SetPosition({x, 0, 12});
    auto post = Material::Create("GatePost", Color::FromBytes(245, 245, 250));
    auto lens = Material::Create("GateLens", positive ? Color{0.25f, 0.6f, 1.0f, 0.45f} : Color{1.0f, 0.3f, 0.3f, 0.45f});
    lens->SetTransparent(true);
    Shape(engine, "PostLeft", PrimitiveType::Box, {-1.15f, 1.4f, 0}, {0.2f, 2.8f, 0.2f}, post, &gate.transform());
    Shape(engine, "PostRight", PrimitiveType::Box, {1.15f, 1.4f, 0}, {0.2f, 2.8f, 0.2f}, post, &gate.transform());
    Shape(engine, "Lens", PrimitiveType::Box, {0, 1.4f, 0}, {2.1f, 2.6f, 0.05f}, lens, &gate.transform());
    // The text sits at z = -0.1, on the camera's side of the lens, whose front face is at -0.025.
    Label(engine, sign, {0, 1.75f, -0.1f}, 9.0f, Color::White(), &gate.transform());
    Label(engine, "YEARS", {0, 0.95f, -0.1f}, 4.0f, Color::White(), &gate.transform());
}

void BuildPeople(Engine& engine) {
    auto skin = Material::Create("Girl", Color::FromBytes(250, 120, 160));
    GameObject& girl = Shape(engine, "Girl", PrimitiveType::Capsule, {0, 0.9f, 4}, {0.7f, 0.9f, 0.7f}, skin);
    // The head inherits the body's scale: 0.7 * 0.9 and 0.9 * 0.7 both give 0.63, so it stays
    // round. Changing the body's proportions would distort it.
    Shape(engine, "Head", PrimitiveType::Sphere, {0, 1.25f, 0}, {0.9f, 0.7f, 0.9f},
          Material::Create("Hair", Color::FromBytes(120, 70, 40)), &girl.transform());
    Label(engine, "21", {0, 2.6f, 4}, 7.0f, Color::FromBytes(255, 255, 255));
    auto man = Material::Create("Man", Color::FromBytes(90, 170, 120));
    for (int i = 0; i < 6; ++i) {
        // Even indices stand on the left and odd ones on the right, from z = 20 to 37.5.
        const float x = (i % 2 == 0 ? -1.3f : 1.3f);
        Shape(engine, "Man", PrimitiveType::Capsule, {x, 0.9f, 20.0f + i * 3.5f}, {0.6f, 0.9f, 0.6f}, man);
    }
    auto crate = Material::Create("Crate", Color::FromBytes(250, 200, 90));
    Shape(engine, "Crate", PrimitiveType::Box, {-1.6f, 0.5f, 30}, {1, 1, 1}, crate);
    Shape(engine, "Barrel", PrimitiveType::Cylinder, {1.6f, 0.6f, 33}, {0.8f, 0.6f, 0.8f}, crate);
}

void BuildView(Engine& engine) {
    auto sky = Material::Create("Sky");
    sky->SetColor(Material::kTopColor, Color::FromBytes(92, 150, 235));
    sky->SetColor(Material::kBottomColor, Color::FromBytes(230, 238, 255));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientLight(Color{0.55f, 0.55f, 0.6f, 1});
    GameObject& sun = engine.CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 0.6f;
    GameObject& view = engine.CreateGameObject("Main Camera");
    view.SetTag("MainCamera");
    view.transform().SetPosition({0, 5.5f, -4});
    // Tilted 22 degrees down from a height of 5.5, the view's centre meets the road near z = 9.6,
    // between the girl at 4 and the gates at 12.
    view.transform().SetEulerAngles({22, 0, 0});
    view.AddComponent<Camera>().fieldOfView = 60.0f;
}

}  // namespace

void PreviewScene::Build(Engine& engine) {
    // Declared first and held until the function returns, so every object is created inside the
    // scope.
    BuildScope build(engine);
    BuildView(engine);
    BuildRoad(engine);
    BuildGate(engine, -1.3f, "+10", true);
    BuildGate(engine, 1.3f, "x2", true);
    BuildPeople(engine);
}

}  // namespace pelmora
