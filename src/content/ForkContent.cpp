// The fork: the straight lead-in, sixteen doors (one per girl type on each side, hidden until the fork
// chooses), two curves that swing out and meet again on the centre line, a half road along each curve,
// and the carrier that rides the chosen curve.
#include "content/ForkContent.h"

#include "content/ContentLayers.h"
#include "content/DoorSign.h"
#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "content/UiElements.h"
#include "flow/GirlType.h"
#include "platform/core/Engine.h"
#include "platform/curves/PathFollower.h"
#include "platform/curves/Spline.h"
#include "platform/math/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/SplineRoadDecisionController.h"

#include <algorithm>
#include <memory>
#include <string>

namespace pelmora {
namespace {

constexpr int kRoadSegments = 8;        // boxes per half road along a curve
constexpr float kHalfRoadWidth = 3.0f;  // wider than half the road, so the girl never runs off it
constexpr float kLeadInStart = -6.0f;   // world z where the road starts behind the girl
constexpr int kSignCanvasOrder = 5;     // under the game's interface canvas
constexpr Color kSignCard = Color::FromBytes(252, 246, 250);
constexpr Color kSignInk = Color::FromBytes(40, 36, 60);

struct ForkParts {
    SplineRoadDecisionController& fork;
    Transform& forkTransform;
    Canvas& signs;
    const ForkLook& look;
};

// Control points (fork-local) of a curve that swings out to one side and back to the centre line.
std::vector<Vector3> CurvePoints(const ForkLook& look, float side) {
    const float l = look.curveLength;
    const float b = look.curveBulge * side;
    return {{0, 0, 0}, {b * 0.6f, 0, l * 0.25f}, {b, 0, l * 0.5f}, {b * 0.6f, 0, l * 0.75f}, {0, 0, l}};
}

Spline& BuildCurve(const char* name, Transform& fork, const ForkLook& look, float side) {
    GameObject& go = GameObject::Create(name, &fork);
    Spline& spline = go.AddComponent<Spline>();
    spline.SetPoints(CurvePoints(look, side));
    return spline;
}

// The half road on the curve's outer side, as boxes that follow it.
void BuildHalfRoad(const Spline& curve, Transform& fork, float side, const std::shared_ptr<Material>& road) {
    GameObject& strip = GameObject::Create(side < 0 ? "LeftHalfRoad" : "RightHalfRoad", &fork);
    strip.SetLayer(ContentLayers::Road);
    const float step = curve.length() / kRoadSegments;
    for (int i = 0; i < kRoadSegments; ++i) {
        const double mid = (i + 0.5) / kRoadSegments;
        const Quaternion facing = curve.EvaluateRotation(mid);
        const Vector3 centre =
            curve.EvaluatePosition(mid) + facing * Vector3(side * kHalfRoadWidth * 0.5f, 0, 0);
        GameObject& piece =
            GateTemplates::Shape("Segment", PrimitiveType::Box, Vector3(0.0f),
                                 {kHalfRoadWidth, 0.5f, step * 1.05f}, road, strip.transform());
        piece.transform().SetPosition(centre + Vector3(0, -0.25f, 0));
        piece.transform().SetRotation(facing);
    }
}

// The picture and name of a door on an opaque card of the sign canvas, faded as a whole by its group.
RectTransform& BuildSign(Canvas& canvas, GirlType type) {
    const std::string name(GirlTypeName(type));
    RectTransform& sign = UiElements::Rect(name + "DoorSign", canvas.transform(),
                                           {{0, 0}, {0, 0}, {0, 0}, DoorSign::kSignSize});
    sign.gameObject().AddComponent<CanvasGroup>();
    UiElements::Box("Card", sign.transform(), UiElements::Fill(), kSignCard);
    Image& picture = UiElements::Box("Picture", sign.transform(),
                                     {{0.5f, 1}, {0.5f, 1}, {0, -125}, {230, 230}}, Color::White());
    picture.picture.path = "ProgressMainSprites/" + name;
    UiElements::Label("Name", sign.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 40}, {250, 70}}, name, 50.0f,
                      kSignInk);
    sign.gameObject().SetActive(false);
    return sign;
}

// One door: two posts, a lintel and a tinted panel, all of which fade when she passes it.
GameObject& BuildDoor(ForkParts& parts, GirlType type, float side,
                      std::vector<Ref<MeshRenderer>>& renderers) {
    const ForkLook& look = parts.look;
    const GirlTypeFacts* facts = GirlTypeFactsOf(type);
    const Color tint = facts ? facts->look.door : Color::White();
    GameObject& door = GameObject::Create(
        std::string(side < 0 ? "Left" : "Right") + "Door" + std::string(GirlTypeName(type)),
        &parts.forkTransform);
    door.transform().SetLocalPosition({side * look.doorX, 0, 0});
    Transform& t = door.transform();
    const float half = look.doorWidth * 0.5f;
    auto frame = Material::Create("DoorFrame", tint);
    auto panel = Material::Create("DoorPanel", Color{tint.r, tint.g, tint.b, 0.35f});
    panel->SetTransparent(true);
    const Vector3 post{0.2f, look.doorHeight, 0.2f};
    for (GameObject* part :
         {&GateTemplates::Shape("PostLeft", PrimitiveType::Box, {-half, look.doorHeight * 0.5f, 0}, post,
                                frame, t),
          &GateTemplates::Shape("PostRight", PrimitiveType::Box, {half, look.doorHeight * 0.5f, 0}, post,
                                frame, t),
          &GateTemplates::Shape("Lintel", PrimitiveType::Box, {0, look.doorHeight, 0},
                                {look.doorWidth + 0.2f, 0.3f, 0.25f}, frame, t),
          &GateTemplates::Shape("Panel", PrimitiveType::Box, {0, look.doorHeight * 0.5f, 0},
                                {look.doorWidth - 0.2f, look.doorHeight - 0.1f, 0.05f}, panel, t)}) {
        renderers.emplace_back(part->GetComponent<MeshRenderer>());
    }
    DoorSign& sign = door.AddComponent<DoorSign>();
    sign.sign = BuildSign(parts.signs, type);
    sign.canvas = parts.signs;
    // A post, opaque until she passes and the door takes the fading material (the panel is see-through).
    sign.frame = renderers[renderers.size() - 4];
    sign.side = side;
    door.SetActive(false);
    return door;
}

void BuildDoors(ForkParts& parts) {
    SplineRoadDecisionController& fork = parts.fork;
    for (GirlType type : kAllGirlTypes) {
        fork.leftDoorDictionary[type] = BuildDoor(parts, type, -1.0f, fork.leftDoorRenderers);
        fork.rightDoorDictionary[type] = BuildDoor(parts, type, 1.0f, fork.rightDoorRenderers);
    }
}

Canvas& BuildSignCanvas() {
    GameObject& root = GameObject::Create("DoorSigns");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kSignCanvasOrder;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    return canvas;
}

// The carrier the path follower moves; facing is kept, so the girl keeps looking down the road.
PathFollower& BuildCarrier() {
    GameObject& carrier = GameObject::Create("TemporaryPlayerParent");
    PathFollower& follower = carrier.AddComponent<PathFollower>();
    follower.applyRotation = false;
    return follower;
}

// Whole road pieces from behind the girl to the doors (the last one shortened to end there): one piece
// scaled to the whole length would stretch its kerbs and stripe with it.
void BuildLeadIn(Engine& engine, const ForkLook& look) {
    const float piece = GateLook{}.roadPieceLength;
    for (float from = kLeadInStart; from < look.forkZ - 0.01f; from += piece) {
        const float length = std::min(piece, look.forkZ - from);
        GameObject* road = engine.templates().Instantiate(GateTemplates::kRoad, {0, 0, from + length * 0.5f},
                                                          Quat::Identity());
        if (road) road->transform().SetLocalScale({1, 1, length / piece});
    }
}

std::optional<GirlType> forcedGirlType;

}  // namespace

void ForkContent::ForceGirlType(std::optional<GirlType> type) {
    forcedGirlType = type;
}

Vector3 ForkContent::BranchStart(const ForkLook& look) {
    return {0.0f, 0.0f, look.forkZ + look.curveLength};
}

SplineRoadDecisionController& ForkContent::Build(Engine& engine, const RunnerPlayer& player,
                                                 GameObject& leftLevel, GameObject& rightLevel,
                                                 std::shared_ptr<Material> road, const ForkLook& look) {
    GameObject& root = engine.CreateGameObject("SplineRoadDecision");
    root.transform().SetPosition({0, 0, look.forkZ});
    auto& fork = root.AddComponent<SplineRoadDecisionController>();
    fork.boxCastCenter = {0, 1, 0};
    fork.boxCastHalfSize = {look.doorX + look.doorWidth * 0.5f, 1, 0.25f};
    fork.boxCastLayer = ContentLayers::Mask(player.movee ? player.movee->layer() : ContentLayers::Player);
    fork.playerSpeed = look.playerSpeed;
    fork.forcedGirlType = forcedGirlType;
    fork.leftLevel = leftLevel;
    fork.rightLevel = rightLevel;
    fork.leftSpline = BuildCurve("LeftSpline", root.transform(), look, -1.0f);
    fork.rightSpline = BuildCurve("RightSpline", root.transform(), look, 1.0f);
    BuildHalfRoad(*fork.leftSpline, root.transform(), -1.0f, road);
    BuildHalfRoad(*fork.rightSpline, root.transform(), 1.0f, road);
    fork.doorTransparentMaterial = Material::Create("DoorTransparent", Color::White());
    fork.doorTransparentMaterial->SetTransparent(true);
    ForkParts parts{fork, root.transform(), BuildSignCanvas(), look};
    BuildDoors(parts);
    PathFollower& carrier = BuildCarrier();
    fork.temporaryPlayerParent = carrier.gameObject();
    fork.temporaryPlayerParentSplineFollower = carrier;
    BuildLeadIn(engine, look);
    return fork;
}

}  // namespace pelmora
