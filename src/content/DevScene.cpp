// Greybox level: flat colours; the road's centre line is world x = 0.
#include "content/DevScene.h"

#include "flow/Tag.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "run/PlayerManager.h"

namespace pelmora {
namespace {

GameObject& Shape(const char* name, PrimitiveType type, const Vector3& position, const Vector3& scale, Color color,
                  Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(type, Material::Create(name, color));
    return object;
}

void BuildRoad() {
    Shape("Road", PrimitiveType::Box, {0, -0.25f, 45}, {5, 0.5f, 110}, Color::FromBytes(112, 120, 140));
    Shape("SideLeft", PrimitiveType::Box, {-2.9f, -0.2f, 45}, {0.8f, 0.6f, 110}, Color::FromBytes(236, 140, 176));
    Shape("SideRight", PrimitiveType::Box, {2.9f, -0.2f, 45}, {0.8f, 0.6f, 110}, Color::FromBytes(236, 140, 176));
}

// The root carries the hub; its first child, the horizontal movee, carries the character.
void BuildPlayer() {
    GameObject& root = GameObject::Create("Player");
    root.SetTag(Tag::PLAYER);
    root.AddComponent<PlayerManager>();
    GameObject& movee = GameObject::Create("HorizontalMovee", &root.transform());
    Shape("Girl", PrimitiveType::Capsule, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f}, Color::FromBytes(250, 120, 160),
          &movee.transform());
}

void BuildView() {
    auto sky = Material::Create("Sky");
    sky->SetColor(Material::kTopColor, Color::FromBytes(92, 150, 235));
    sky->SetColor(Material::kBottomColor, Color::FromBytes(230, 238, 255));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientLight(Color{0.55f, 0.55f, 0.6f, 1});
    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 0.6f;
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    view.transform().SetPosition({0, 5.5f, -6});
    view.transform().SetEulerAngles({22, 0, 0});
    view.AddComponent<Camera>().fieldOfView = 60.0f;
}

}  // namespace

void DevScene::Build(Engine& engine) {
    BuildScope build(engine);
    BuildView();
    BuildRoad();
    BuildPlayer();
}

}  // namespace pelmora
