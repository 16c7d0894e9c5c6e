// The man's template: his model and animator, the collider on the root the level builder names, his head
// and the in-love eyes that stay hidden until a heart reaches him.
#include "content/ManContent.h"

#include "content/StateReport.h"
#include "content/ContentLayers.h"
#include "flow/ExtensionMethods.h"
#include "flow/Tag.h"
#include "flow/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "powers/AnimationController.h"
#include "powers/KissableDudeController.h"
#include "powers/MenStackingManager.h"

#include <string>

namespace pelmora {
namespace {

constexpr std::string_view kHead = "Head";
constexpr std::string_view kInLoveEyes = "InLoveEyes";
// He is built like the girl: 1.7 tall, about 0.7 wide.
constexpr float kHeight = 1.7f;
constexpr float kRadius = 0.35f;
constexpr float kPosedDistance = 40.0f;

// Primitive stand-in when the data folder lacks his model (the loader has logged why): body, head, eyes.
GameObject& BuildStandIn(Transform& root) {
    GameObject& body = GameObject::Create("Man", &root);
    GameObject& torso = GameObject::Create("Body", &body.transform());
    torso.transform().SetLocalPosition({0, 0.65f, 0});
    torso.transform().SetLocalScale({0.6f, 0.65f, 0.4f});
    torso.AddComponent<MeshRenderer>(PrimitiveType::Capsule,
                                     Material::Create("ManSuit", Color::FromBytes(60, 70, 110)));
    GameObject& head = GameObject::Create(std::string(kHead), &body.transform());
    head.transform().SetLocalPosition({0, 1.5f, 0});
    head.transform().SetLocalScale(Vector3(0.35f));
    head.AddComponent<MeshRenderer>(PrimitiveType::Sphere,
                                    Material::Create("ManSkin", Color::FromBytes(230, 190, 160)));
    GameObject& eyes = GameObject::Create(std::string(kInLoveEyes), &head.transform());
    eyes.transform().SetLocalPosition({0, 0.1f, 0.45f});
    eyes.transform().SetLocalScale({0.8f, 0.25f, 0.1f});
    eyes.AddComponent<MeshRenderer>(PrimitiveType::Box,
                                    Material::Create("InLoveEyes", Color::FromBytes(255, 90, 170)));
    return body;
}

GameObject& BuildBody(Transform& root) {
    if (auto model = Models::Load("Models/Man")) return ModelInstance::Instantiate(model, &root).gameObject();
    return BuildStandIn(root);
}

// Powers find him by sweeping a sphere through this shape, so it sits on the object that bears his id.
void AddCollider(GameObject& root) {
    auto& shape = root.AddComponent<CapsuleCollider>();
    shape.SetIsTrigger(true);
    shape.SetRadius(kRadius);
    shape.SetHeight(kHeight);
    shape.SetCenter({0, kHeight / 2.0f, 0});
}

bool IsHitMan(const Collider& shape) {
    return shape.gameObject().layer() == ContentLayers::Man && !shape.enabled();
}

}  // namespace

void ManContent::RegisterTemplates(Engine& engine) {
    engine.templates().Register(std::string(kTemplate), Build);
}

GameObject& ManContent::Build() {
    GameObject& root = GameObject::Create(std::string(kTemplate));
    root.SetLayer(ContentLayers::Man);
    AddCollider(root);
    GameObject& body = BuildBody(root.transform());
    auto& animator = body.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::Load("Animations/Man"));
    // Men stand all along both roads; only those in view and near enough to make out need their bones
    // posed. The distance covers the longest power's reach from the camera behind the girl.
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    animator.cullingDistance = kPosedDistance;
    auto& dude = root.AddComponent<KissableDudeController>();
    dude.animationController = Ref<AnimationController>(body.AddComponent<AnimationController>());
    dude.deathAnimationCount = kDeathAnimationCount;
    dude.moneyStackAmount = kMoneyStackAmount;
    if (GameObject* eyes = InLoveEyes(root)) {
        eyes->SetActive(false);
        dude.inLoveEyes = Ref<GameObject>(*eyes);
    } else {
        Debug::LogWarning("The man's model has no InLoveEyes node: a man in love shows no eyes");
    }
    if (Transform* head = Head(root))
        dude.dudeHead = Ref<GameObject>(head->gameObject());
    else
        Debug::LogWarning("The man's model has no Head node: hearts aim at his feet");
    return root;
}

Transform* ManContent::Head(GameObject& man) {
    return ExtensionMethods::FindInChildren(man.transform(), kHead);
}

GameObject* ManContent::InLoveEyes(GameObject& man) {
    Transform* eyes = ExtensionMethods::FindInChildren(man.transform(), kInLoveEyes);
    return eyes ? &eyes->gameObject() : nullptr;
}

void ManContent::AddStateFields(StateReport& report) {
    // A power turns off the collider of the man it hits, so that no power finds him again.
    report.Add("menHit", [] {
        int hit = 0;
        Engine* engine = Engine::TryCurrent();
        if (!engine) return nlohmann::json(hit);
        for (const Collider* shape : engine->FindObjectsOfType<Collider>(true))
            if (IsHitMan(*shape)) ++hit;
        return nlohmann::json(hit);
    });
    report.Add("menFollowing", [] {
        GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
        const MenStackingManager* columns =
            movee ? movee->GetComponentInParent<MenStackingManager>() : nullptr;
        return nlohmann::json(columns ? columns->FollowingCount() : 0);
    });
    report.Add("dollarsInFlight", [] { return nlohmann::json(Utility::DollarsInFlight()); });
}

}  // namespace pelmora
