// The sets are static models; what moves in them (the door, the groom, the crowd) is a model of its own
// placed at the set's named node, because one animator poses every node of the model it drives.
#include "content/ClosingSetContent.h"

#include "flow/ExtensionMethods.h"
#include "gameend/GameEndEndReachManager.h"
#include "gameend/GameEndManager.h"
#include "gameend/SingerGameEndKissableHelper.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "services/CharMeshAddressableUtility.h"

#include <string>
#include <string_view>

namespace pelmora {
namespace {

constexpr std::string_view kCamera = "Camera";
constexpr std::string_view kCameraTarget = "CameraTarget";
constexpr std::string_view kCrowdMan = "CrowdMan";
constexpr int kWaitingCameraPriority = 0;  // below the run's cameras until the closing scene raises it
constexpr float kCameraFieldOfView = 50.0f;

/// An animated model under `place`, driven by the controller at `controllerPath`. Null (the loaders
/// have logged why) when either is missing: the set then shows without it.
GameObject* AnimatedModel(Transform& place, std::string_view modelPath, std::string_view controllerPath) {
    std::shared_ptr<const Model> model = Models::Load(modelPath);
    if (!model) return nullptr;
    ModelInstance& instance = ModelInstance::Instantiate(model, &place);
    instance.gameObject().AddComponent<Animator>().SetController(
        AnimatorControllerLoader::Load(controllerPath));
    return &instance.gameObject();
}

void AddCamera(Transform& set) {
    Transform* place = ExtensionMethods::FindInChildren(set, kCamera);
    if (!place) return;
    auto& camera = place->gameObject().AddComponent<VirtualCamera>();
    camera.SetPriority(kWaitingCameraPriority);
    camera.fieldOfView = kCameraFieldOfView;
    camera.aimDamping = 0.0f;
    camera.SetLookAt(ExtensionMethods::FindInChildren(set, kCameraTarget));
}

/// The crowd's places are root nodes of the file: direct children of the instance.
void AddCrowd(Transform& set) {
    for (int i = 0; i < set.childCount(); ++i) {
        Transform& place = *set.GetChild(i);
        if (!place.gameObject().name().starts_with(kCrowdMan)) continue;
        if (AnimatedModel(place, "Models/Man", "Animations/Crowd"))
            place.gameObject().AddComponent<SingerGameEndKissableHelper>();
    }
}

void PrepareSet(GameObject& instance) {
    Transform& set = instance.transform();
    if (Transform* door = set.Find(GameEndEndReachManager::kDoor))
        AnimatedModel(*door, "Models/GameEnd/Door", "Animations/Door");
    if (Transform* groom = set.Find(GameEndEndReachManager::kGroom))
        AnimatedModel(*groom, "Models/GameEnd/Groom", "Animations/Groom");
    AddCamera(set);
    AddCrowd(set);
}

GameObject& AddLoader(GameObject& parent, const char* name, AssetReference (*reference)(GirlType)) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    auto& loader = object.AddComponent<CharMeshAddressableUtility>();
    for (GirlType type : kAllGirlTypes) loader.addressableDictionary.emplace(type, reference(type));
    return object;
}

}  // namespace

AssetReference ClosingSetContent::SetReference(GirlType girlType) {
    return {"GameEnd/" + std::string(GirlTypeName(girlType)) + "Set"};
}

AssetReference ClosingSetContent::ClothReference(GirlType girlType) {
    return {"GameEnd/" + std::string(GirlTypeName(girlType)) + "Cloth"};
}

void ClosingSetContent::RegisterAssets(Engine& engine) {
    AddressableAssets& assets = engine.GetModule<AddressableAssets>();
    for (GirlType type : kAllGirlTypes) {
        assets.RegisterModel(SetReference(type).key, "Models/" + SetReference(type).key, PrepareSet);
        assets.RegisterModel(ClothReference(type).key, "Models/" + ClothReference(type).key);
    }
}

GameEndEndReachManager& ClosingSetContent::AddTo(GameEndManager& road, GameObject& scenes) {
    GameObject& sets = AddLoader(scenes, "GameEndSceneAdressableCreator", SetReference);
    GameObject& cloths = AddLoader(scenes, "ClothObjectCreator", ClothReference);
    auto& closing = road.gameObject().AddComponent<GameEndEndReachManager>();
    closing.gameEndSceneAdressableCreator = sets.GetComponent<CharMeshAddressableUtility>();
    closing.clothObjectCreator = cloths.GetComponent<CharMeshAddressableUtility>();
    closing.gameEndManager = Ref<GameEndManager>(road);
    road.gameEndEndReachManager = Ref<GameEndEndReachManager>(closing);
    return closing;
}

}  // namespace pelmora
