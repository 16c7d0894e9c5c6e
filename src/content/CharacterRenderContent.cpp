// The rig draws one girl at a time on its own layer, lit by its own light, into the shared texture; every
// type's outfit is loaded once, bound to the rig girl's skeleton, and each step is one variant.
#include "content/CharacterRenderContent.h"

#include "age/CharacterYearManager.h"
#include "age/TransformationSteps.h"
#include "age/TransformationTables.h"
#include "content/ContentLayers.h"
#include "content/TransformationContent.h"
#include "flow/Tag.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "powers/AnimationController.h"
#include "services/AdressableReferenceUtility.h"
#include "ui/CharacterRenderManager.h"
#include "ui/ClaimPackRenderManager.h"
#include "ui/ClaimRenderHelper.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

constexpr int kStepCount = kTransformationStepCount;
// Colour of the material for the body while its outfit is locked. The unlocked material is plain
// white, and both are made once in BuildRigContent and handed to the manager.
constexpr Color kLockedBody = Color::FromBytes(46, 38, 70);
constexpr Color kInk = Color::FromBytes(40, 36, 60);
constexpr Color kTrack = Color::FromBytes(222, 204, 218);
// Spans the bar and stands a little proud of it above and below, like a knob on a track.
constexpr Vector2 kHandleSize{24.0f, 12.0f};
constexpr Color kFill = Color::FromBytes(236, 92, 150);

// Sets the node first and then goes down through its children, since the layer is stored on each
// object. It reaches just what exists at the time of the call, so an object added to the rig later
// must be given the layer separately.
void SetLayerRecursively(Transform& node, int layer) {
    node.gameObject().SetLayer(layer);
    for (int i = 0; i < node.childCount(); ++i) SetLayerRecursively(*node.GetChild(i), layer);
}

// In front of her face, looking back at her, framing her whole height (0 to about 1.9 with a hat or
// crown) and the year under her feet, with little to spare.
void BuildCameraAndLight(Transform& rig, CharacterRenderManager& manager) {
    GameObject& eye = GameObject::Create("RenderCamera", &rig);
    eye.transform().SetLocalPosition({0.0f, 0.7f, 3.65f});
    eye.transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 38.0f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.cullingMask = 1u << ContentLayers::CharacterRender;
    camera.SetEnabled(false);  // the first render call switches it on
    manager.renderCamera = Ref<Camera>(camera);
    GameObject& lamp = GameObject::Create("RenderLight", &rig);
    lamp.transform().SetLocalRotation(Quat::Euler(35.0f, 150.0f, 0.0f));
    Light& light = lamp.AddComponent<Light>();
    light.intensity = 0.75f;
    light.cullingMask = 1u << ContentLayers::CharacterRender;
}

// The girl's skeleton with her state machine; her own body is the last variant of every type.
GameObject* BuildGirl(Transform& girls, CharacterRenderManager& manager) {
    auto model = Models::Load("Models/Humanoid");
    if (!model) return nullptr;  // logged by the loader
    GameObject& girl = ModelInstance::Instantiate(model, &girls).gameObject();
    girl.SetName("Character");
    girl.AddComponent<Animator>().SetController(AnimatorControllerLoader::Load("Animations/Girl"));
    manager.animationController = Ref<AnimationController>(girl.AddComponent<AnimationController>());
    // When the model has no Body node, the manager's bodyRenderer stays unset. BuildRigContent
    // reads that as having no body, and the variant lists are then built without one.
    if (Transform* body = girl.transform().Find("Body")) {
        manager.bodyRenderer =
            Ref<SkinnedMeshRenderer>(body->gameObject().GetComponent<SkinnedMeshRenderer>());
        // Variants start hidden, the body included. It is one object shared by all the types'
        // lists, so showing it for one type shows the same object that the others refer to.
        body->gameObject().SetActive(false);
    }
    return &girl;
}

// The type's steps bound to the girl's skeleton, hidden, then her body for the locked final outfit.
void AddVariants(GirlType type, Transform& girls, Transform& hips, GameObject* body,
                 CharacterRenderManager& manager) {
    ObjectList& variants = manager.girlMeshes[type];
    const std::string name(GirlTypeName(type));
    if (auto model = Models::Load("Models/Outfits/" + name)) {
        GameObject& outfit = ModelInstance::Instantiate(model, &girls).gameObject();
        TransformationContent::GatherSteps(outfit);
        for (SkinnedMeshRenderer* mesh : outfit.GetComponentsInChildren<SkinnedMeshRenderer>(true))
            mesh->RebindBones(hips);
        if (Transform* steps = outfit.transform().FindInChildren(name + "Outfit")) {
            for (int i = 0; i < steps->childCount() && i < kStepCount; ++i) {
                GameObject& step = steps->GetChild(i)->gameObject();
                step.SetActive(false);
                variants.gameObjects.emplace_back(step);
            }
        }
    }
    if (body) variants.gameObjects.emplace_back(*body);
}

void BuildYearLabel(Transform& rig, CharacterRenderManager& manager) {
    GameObject& label = GameObject::Create("YearText", &rig);
    // Under her feet and hem, clear of any hat or crown.
    label.transform().SetLocalPosition({0.0f, -0.32f, 0.0f});
    label.transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // read from the camera's side
    TextMesh& text = label.AddComponent<TextMesh>();
    text.fontSize = 3.0f;
    text.color = kInk;
    CharacterYearManager& year = label.AddComponent<CharacterYearManager>();
    year.yearTextMesh = Ref<TextMesh>(text);
    year.transformationTable = label.engine().GetModule<TransformationTables>().transformationTable;
    manager.characterYearManager = Ref<CharacterYearManager>(year);
}

// Runs as the build step registered for kRigContent, on the root of the loaded content. The
// manager is added first because the helpers store their results in it, and the layer is set last
// so that it covers all they created.
void BuildRigContent(GameObject& root) {
    CharacterRenderManager& manager = root.AddComponent<CharacterRenderManager>();
    BuildCameraAndLight(root.transform(), manager);
    GameObject& girls = GameObject::Create("Girls", &root.transform());
    girls.SetActive(false);  // the first render call shows them
    manager.girls = Ref<GameObject>(girls);
    manager.bodylockedMaterial = Material::Create("BodyLocked", kLockedBody);
    manager.bodyUnlockedMaterial = Material::Create("BodyUnlocked", Color::White());
    GameObject* girl = BuildGirl(girls.transform(), manager);
    Transform* hips = girl ? girl->transform().FindInChildren("Hips") : nullptr;
    // Taken from the renderer the manager holds, so a Body node without a SkinnedMeshRenderer
    // counts as no body.
    GameObject* body = manager.bodyRenderer ? &manager.bodyRenderer->gameObject() : nullptr;
    for (GirlType type : kAllGirlTypes) {
        if (hips) {
            AddVariants(type, girls.transform(), *hips, body, manager);
        } else if (body) {
            // Without hips there is nothing to bind outfits to, so each type falls back to the
            // body as its single variant, at index 0. With neither hips nor body, no variants are
            // added.
            manager.girlMeshes[type].gameObjects.emplace_back(*body);
        }
    }
    BuildYearLabel(root.transform(), manager);
    SetLayerRecursively(root.transform(), ContentLayers::CharacterRender);
}

// Makes just a light shell that names the content to load. It sets its own layer because the
// recursive pass starts at the content's root, not here.
GameObject& BuildRigTemplate() {
    GameObject& rig = GameObject::Create(CharacterRenderContent::kRigTemplate);
    rig.SetTag(Tag::CLAIM_RENDER);
    rig.SetLayer(ContentLayers::CharacterRender);
    rig.AddComponent<AdressableReferenceUtility>().objectToLoad =
        AssetReference{CharacterRenderContent::kRigContent};
    return rig;
}

}  // namespace

void CharacterRenderContent::Register(Engine& engine) {
    // The content is built in code around an empty root, as the rig's own asset would hold it.
    auto empty =
        std::make_shared<const Model>(kRigContent, std::vector<ModelNode>{}, std::vector<ModelMesh>{},
                                      std::vector<ModelSkin>{}, std::vector<AnimationClip>{});
    // The lambda holds a shared pointer, so the empty model outlives this call and is handed out
    // again on each load. It has no nodes of its own; the objects come from BuildRigContent.
    engine.GetModule<AddressableAssets>().Register(
        kRigContent, [empty] { return empty; }, BuildRigContent);
    engine.templates().Register(kRigTemplate, BuildRigTemplate);
}

// The helper receives the template's name, not an object, so the name has to match the one given
// to Register.
GameObject& CharacterRenderContent::BuildHelper() {
    GameObject& object = GameObject::Create("ClaimRenderHelper");
    object.AddComponent<ClaimRenderHelper>().claimRenderTemplate = kRigTemplate;
    return object;
}

RawImage& CharacterRenderContent::BuildRenderImage(Transform& parent, const UiPlace& place) {
    RawImage& image =
        UiElements::Rect("CharacterRender", parent, place).gameObject().AddComponent<RawImage>();
    image.raycastTarget = false;
    // The picture and the rig meet through this texture name alone. The image keeps just the
    // texture's id, so it needs no reference to the rig or its camera.
    const auto texture =
        Engine::Current().GetModule<Renderer>().GetRenderTexture(CharacterRenderManager::kRenderTextureName);
    image.texture.renderTargetId = texture->id();
    return image;
}

// The Slider sits on the track and is given the fill and the handle as the parts it controls. The
// track's object is returned, so callers fetch the Slider from it.
GameObject& CharacterRenderContent::BuildEraSlider(Transform& parent, const UiPlace& place) {
    Image& track = UiElements::Box("EraSlider", parent, place, kTrack, true);
    Image& fill = UiElements::Box("EraFill", track.transform(), UiElements::Fill(), kFill);
    Image& handle =
        UiElements::Box("EraHandle", track.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0}, kHandleSize}, kInk);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
    slider.handleRect = handle.gameObject().GetComponent<RectTransform>();
    // Sets the top of the range to the last era, 11, so the value can be read as an era index.
    slider.SetMaxValue(static_cast<float>(CharacterRenderManager::kLastEra));
    return track.gameObject();
}

ClaimPackRenderManager& CharacterRenderContent::BuildClaimPackRender(Transform& parent,
                                                                     const UiPlace& place) {
    RectTransform& holder = UiElements::Rect("ClaimPackRender", parent, place);
    // Square, as the render texture is, over the full height the era slider leaves.
    const float side = std::min(place.size.x, place.size.y - 60.0f);
    BuildRenderImage(holder.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -side * 0.5f}, {side, side}});
    GameObject& slider = BuildEraSlider(holder.transform(), {{0, 0}, {1, 0}, {0, 30}, {-80, 40}});
    slider.GetComponent<Slider>()->interactable = false;  // the tour moves it
    ClaimPackRenderManager& tour = holder.gameObject().AddComponent<ClaimPackRenderManager>();
    tour.eraTimeImage = slider.GetComponent<Slider>();
    return tour;
}

}  // namespace pelmora
