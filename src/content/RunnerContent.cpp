// The player is built root first so its touch input runs before its runner in every frame.
#include "content/RunnerContent.h"

#include "age/TransformationManager.h"
#include "age/YearManager.h"
#include "content/StateReport.h"
#include "content/ContentLayers.h"
#include "content/GateTemplates.h"
#include "content/TransformationContent.h"
#include "flow/Tag.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "powers/AnimationController.h"
#include "powers/AnimationEventCaller.h"
#include "powers/CharacterRotationManager.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"
#include "run/SnapCameraX.h"
#include "run/TouchControlHelper.h"

namespace pelmora {
namespace {

// The capsule stand-in for a data folder without the girl's model (already logged by the loader).
GameObject& BuildStandIn(Transform& movee) {
    // The body itself stays unscaled and unshifted, and the capsule hangs one level below it. The
    // animator and its companions, which BuildCharacter adds to the body, therefore sit on a plain
    // object as they do with the real model.
    GameObject& body = GameObject::Create("Character", &movee);
    GameObject& shape = GameObject::Create("StandIn", &body.transform());
    // The 0.9 lift matches the centre height of the collider that BuildPlayer puts on the movee.
    shape.transform().SetLocalPosition({0, 0.9f, 0});
    shape.transform().SetLocalScale({0.7f, 0.9f, 0.7f});
    shape.AddComponent<MeshRenderer>(PrimitiveType::Capsule,
                                     Material::Create("Girl", Color::FromBytes(250, 120, 160)));
    return body;
}

// The girl's skinned model named "Character", with her state machine and the components that drive it.
GameObject& BuildCharacter(Transform& movee) {
    // Both branches end with one object named "Character" below the given parent, so the code
    // after them need not know whether the model was found.
    GameObject* body = nullptr;
    if (auto model = Models::Load("Models/Humanoid")) {
        body = &ModelInstance::Instantiate(model, &movee).gameObject();
        body->SetName("Character");
    } else {
        body = &BuildStandIn(movee);
    }
    body->AddComponent<Animator>().SetController(AnimatorControllerLoader::Load("Animations/Girl"));
    body->AddComponent<AnimationController>();
    body->AddComponent<AnimationEventCaller>();
    return *body;
}

// Her year rides above her head, so it follows her size at every age and her moves in the closing scenes
// (above the stand-in's top without the model). It is a label: drawn over the scene, facing the camera,
// kept inside the screen, on a light plate with a dark rim that sets it apart from the gates' signs.
void BuildYearText(Transform& movee, Transform& character, YearManager& year) {
    Transform* head = SkinnedMeshRenderer::FindDepthFirst(character, "Head");
    GameObject& label = GameObject::Create("YearText", head ? head : &movee);
    label.transform().SetLocalPosition({0, head ? 0.5f : 2.1f, 0});
    TextMesh& text = label.AddComponent<TextMesh>();
    text.fontSize = 7.0f;
    text.color = Color::Black();
    text.anchor = TextAnchor::LowerCenter;
    text.facing = TextFacing::Camera;
    text.overlay = true;
    text.minScreenSize = 0.055f;
    text.maxScreenSize = 0.085f;
    text.screenMargin = 0.03f;
    text.screenTopStrip = 0.16f;  // the level, coins and progress bar
    text.plateColor = Color::FromBytes(255, 255, 255, 235);
    text.plateEdgeColor = Color::FromBytes(35, 35, 60, 235);
    year.yearText = Ref<TextMesh>(text);
}

// The camera object has no parent, so neither the root's run nor the steering carries it along; it
// gets its place by following the movee at followOffset. The rotation is set once, from
// cameraPitch.
VirtualCamera& BuildFollowCamera(GameObject& movee, const RunnerLook& look) {
    GameObject& object = GameObject::Create("PlayerFollowCam");
    object.transform().SetRotation(Quat::Euler(look.cameraPitch, 0, 0));
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.followOffset = look.followOffset;
    camera.damping = look.followDamping;
    camera.fieldOfView = look.fieldOfView;
    camera.SetPriority(look.followPriority);
    camera.SetFollow(&movee.transform());
    // The follow target moves sideways with the steering, from -2 to 2 with the default look; the
    // snap keeps the view at x = 0 all the same.
    object.AddComponent<SnapCameraX>().snapValue = 0.0f;
    return camera;
}

}  // namespace

RunnerPlayer RunnerContent::BuildPlayer(Engine& engine, const RunnerLook& look) {
    RunnerPlayer player;
    GameObject& root = engine.CreateGameObject("Player");
    GameObject& movee = engine.CreateGameObject("HorizontalMovee", &root.transform());
    movee.SetTag(Tag::PLAYER);
    movee.SetLayer(ContentLayers::Player);
    auto& shape = movee.AddComponent<CapsuleCollider>();
    shape.SetIsTrigger(true);
    shape.SetCenter({0, 0.9f, 0});
    YearManager& year = movee.AddComponent<YearManager>();
    // The show turns the parent while the lean turns the model inside it, so neither undoes the other.
    GameObject& characterParent = GameObject::Create("CharacterParent", &movee.transform());
    // Before the outfits, which bind to her Hips.
    GameObject& character = BuildCharacter(characterParent.transform());
    BuildYearText(movee.transform(), character.transform(), year);
    TransformationManager& transformation = TransformationContent::Build(movee);

    TouchControlHelper& touch = root.AddComponent<TouchControlHelper>();
    RunnerPlayerController& runner = root.AddComponent<RunnerPlayerController>();
    runner.m_TouchControlHelper = Ref<TouchControlHelper>(touch);
    runner.m_HorizontalMovee = Ref<GameObject>(movee);
    runner.m_PlayerSpeed = look.playerSpeed;
    runner.m_LeftLimit = look.leftLimit;
    runner.m_RightLimit = look.rightLimit;
    runner.Active = false;  // the level start sets it on the first touch
    CharacterRotationManager& lean = root.AddComponent<CharacterRotationManager>();
    lean.m_TouchControlHelper = Ref<TouchControlHelper>(touch);
    lean.m_PlayerMesh = Ref<GameObject>(character);
    lean.m_MaxRotation = look.maxRotation;
    PlayerManager& hub = root.AddComponent<PlayerManager>();
    hub.yearManager = Ref<YearManager>(year);
    hub.transformationManager = Ref<TransformationManager>(transformation);
    hub.unlockedTable = transformation.gameEndUnlockedTable;
    hub.animationController = Ref<AnimationController>(character.GetComponent<AnimationController>());
    hub.runnerPlayerController = Ref<RunnerPlayerController>(runner);
    hub.horizontalMovee = Ref<GameObject>(movee);
    hub.characterParent = Ref<GameObject>(characterParent);
    hub.raycastOffset = Vector3(0, 1.0f, 0);
    hub.raycastRadius = look.gateProbeRadius;
    hub.gateLayermask = ContentLayers::Mask(ContentLayers::Gate);
    // The game-end probe spans the girl's height, so the entry volume is met wherever she steers.
    hub.overlapCapsulePoint1 = Vector3(0, 0.5f, 0);
    hub.overlapCapsulePoint2 = Vector3(0, 1.5f, 0);
    hub.overlapCapsuleRadius = 0.5f;
    hub.gameEndLayer = ContentLayers::Mask(ContentLayers::GameEnd);
    hub.startYear = look.startYear;

    player.root = &root;
    player.movee = &movee;
    player.playerManager = &hub;
    player.playerFollowCam = &BuildFollowCamera(movee, look);
    hub.playerFollowCam = Ref<VirtualCamera>(player.playerFollowCam);
    return player;
}

// Independent of BuildPlayer: the two share no object, and the follow camera built there reaches
// the screen through the CameraBrain added here.
void RunnerContent::BuildView(Engine& engine) {
    auto sky = Material::Create("Sky");
    sky->SetColor(Material::kTopColor, Color::FromBytes(92, 150, 235));
    sky->SetColor(Material::kBottomColor, Color::FromBytes(230, 238, 255));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientLight(Color{0.55f, 0.55f, 0.6f, 1});
    GameObject& sun = engine.CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.6f;
    // The same mask as the camera's below. An object on a layer outside kRunMask is neither lit by
    // this light nor drawn by this camera, so a new layer of the run has to be in the mask.
    light.cullingMask = ContentLayers::kRunMask;
    GameObject& view = engine.CreateGameObject("Main Camera");
    view.SetTag("MainCamera");
    view.AddComponent<Camera>().cullingMask = ContentLayers::kRunMask;
    view.AddComponent<CameraBrain>();
}

// Registers getters, not values: each looks the player up anew when it is called, so the fields
// may be added before the player is built and keep working after a scene change. The helper
// lambdas are captured by value because the getters outlive this call. Without a player the
// numbers read 0.
void RunnerContent::AddStateFields(StateReport& report) {
    const auto movee = [] { return GameObject::FindWithTag(Tag::PLAYER); };
    report.Add("year", [movee] {
        GameObject* girl = movee();
        YearManager* year = girl ? girl->GetComponent<YearManager>() : nullptr;
        return year ? year->Year() : 0;
    });
    report.Add("playerX", [movee] {
        GameObject* girl = movee();
        return girl ? girl->transform().localPosition().x : 0.0f;
    });
    // The hub sits on the root while the tag is on the movee, so the search goes up through the
    // parents.
    const auto hub = [movee] {
        GameObject* girl = movee();
        return girl ? girl->GetComponentInParent<PlayerManager>() : nullptr;
    };
    // The return type is spelled out because the two outcomes differ: a string with the type's
    // name, or null when there is no player, hub or transformation component.
    report.Add("girlType", [hub]() -> nlohmann::json {
        PlayerManager* player = hub();
        TransformationManager* look = player ? player->transformationManager.Get() : nullptr;
        return look ? nlohmann::json(std::string(GirlTypeName(look->girlType))) : nullptr;
    });
    report.Add("isGameEnd", [hub] {
        PlayerManager* player = hub();
        return player && player->isGameEnd;
    });
    // Forward distance is the root's, reached as the parent of the tagged movee.
    report.Add("playerZ", [movee] {
        GameObject* girl = movee();
        Transform* root = girl ? girl->transform().parent() : nullptr;
        return root ? root->position().z : 0.0f;
    });
}

}  // namespace pelmora
