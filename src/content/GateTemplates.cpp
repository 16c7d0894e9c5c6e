// Greybox gates: two posts, a see-through lens (blue when it raises the year, red when it lowers it),
// the sign text and the unit text, and a box shape on the gate layer that the player hub's probe finds.
#include "content/GateTemplates.h"

#include "content/ContentLayers.h"
#include "flow/Tag.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"

#include <memory>
#include <string>

namespace pelmora {
namespace {

struct GateMaterials {
    std::shared_ptr<Material> post = Material::Create("GatePost", Color::FromBytes(245, 245, 250));
    std::shared_ptr<Material> positive = Material::Create("GateLensPositive", Color{0.25f, 0.6f, 1.0f, 0.5f});
    std::shared_ptr<Material> negative = Material::Create("GateLensNegative", Color{1.0f, 0.3f, 0.3f, 0.5f});
    std::shared_ptr<Material> road = Material::Create("Road", Color::FromBytes(112, 120, 140));
    std::shared_ptr<Material> kerb = Material::Create("RoadKerb", Color::FromBytes(236, 140, 176));
    std::shared_ptr<Material> stripe = Material::Create("RoadStripe", Color::FromBytes(232, 234, 240));

    // The lens colours carry an alpha of 0.5, and the transparent flag goes with it. The member
    // initialisers have already run here, so both materials exist.
    GateMaterials() {
        positive->SetTransparent(true);
        negative->SetTransparent(true);
    }
};

// The position is local to the parent. The new object owns the text component, and callers keep
// the returned reference in a Ref.
TextMesh& Label(const char* name, const Vector3& position, float size, Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    TextMesh& text = go.AddComponent<TextMesh>();
    text.fontSize = size;
    text.color = Color::White();
    return text;
}

// One gate under parent (or a new root), at local x; returns its controller.
MathGateController& BuildGate(const GateMaterials& m, const GateLook& look, Transform* parent, float x) {
    GameObject& gate = GameObject::Create("MathGate", parent);
    gate.transform().SetLocalPosition({x, 0.0f, 0.0f});
    // Tag and layer go on the gate's own object because the box shape is added to that object too,
    // not to one of the child parts.
    gate.SetTag(Tag::MATH_GATE);
    gate.SetLayer(ContentLayers::Gate);
    Transform& t = gate.transform();
    const float half = look.gateWidth * 0.5f;
    // The posts are centred at half the gate height but are 0.2 taller than the gate, so they
    // overshoot by 0.1 at each end. With a gate height of 3, a post runs from -0.1 to 3.1.
    GateTemplates::Shape("PostLeft", PrimitiveType::Box, {-half, look.gateHeight * 0.5f, 0},
                         {0.2f, look.gateHeight + 0.2f, 0.2f}, m.post, t);
    GateTemplates::Shape("PostRight", PrimitiveType::Box, {half, look.gateHeight * 0.5f, 0},
                         {0.2f, look.gateHeight + 0.2f, 0.2f}, m.post, t);
    // The lens and the trigger shape below take the same width and height, so what the player sees
    // matches what the probe can hit. Change them together.
    GameObject& lens = GateTemplates::Shape("Lens", PrimitiveType::Box, {0, look.gateHeight * 0.5f, 0},
                                            {look.shapeWidth(), look.gateHeight, 0.05f}, m.positive, t);
    auto& shape = gate.AddComponent<BoxCollider>();
    shape.SetIsTrigger(true);
    shape.SetCenter({0, look.gateHeight * 0.5f, 0});
    shape.SetSize({look.shapeWidth(), look.gateHeight, 0.3f});
    auto& controller = gate.AddComponent<MathGateController>();
    // Both texts sit at z -0.1, in front of the lens, whose near face is at -0.025, on the side
    // the runner comes from. Their heights are fractions of the gate height: for a gate of 3 they
    // are 1.86 and 0.9.
    controller.operationTextTmp =
        Ref<TextMesh>(Label("OperationText", {0, look.gateHeight * 0.62f, -0.1f}, 9.0f, t));
    controller.timeValueText =
        Ref<TextMesh>(Label("TimeValueText", {0, look.gateHeight * 0.3f, -0.1f}, 4.0f, t));
    controller.lensMeshRenderer = Ref<MeshRenderer>(lens.GetComponent<MeshRenderer>());
    controller.positiveMaterial = m.positive;
    controller.negativeMaterial = m.negative;
    // Called last, once the texts, the lens renderer and both materials are set on the controller.
    controller.UpdateVisually();
    return controller;
}

GameObject& BuildPair(const GateMaterials& m, const GateLook& look) {
    GameObject& root = GameObject::Create("DualMathGate");
    auto& pair = root.AddComponent<DualGateWrapper>();
    // The two gates stand evenly about the root, so a spacing of 4 puts them at x -2 and 2. Each
    // child brings its own tag, layer and shape from BuildGate.
    pair.leftGateController =
        Ref<MathGateController>(BuildGate(m, look, &root.transform(), -look.pairSpacing * 0.5f));
    pair.rightGateController =
        Ref<MathGateController>(BuildGate(m, look, &root.transform(), look.pairSpacing * 0.5f));
    // Setup follows the two assignments, so the wrapper already holds both controllers.
    pair.Setup();
    return root;
}

GameObject& BuildMoving(const GateMaterials& m, const GateLook& look) {
    // A null parent makes the gate itself the root of the copy. The sway component therefore
    // shares one object with the trigger shape and the controller, and only the name differs from
    // a plain gate.
    MathGateController& gate = BuildGate(m, look, nullptr, 0.0f);
    gate.gameObject().SetName("MovingMathGate");
    gate.gameObject().AddComponent<MovingGateController>().moveSpeed = look.swaySpeed;
    return gate.gameObject();
}

GameObject& BuildRoad(const GateMaterials& m, const GateLook& look) {
    GameObject& piece = GameObject::Create("Road");
    piece.SetLayer(ContentLayers::Road);
    Transform& t = piece.transform();
    const float len = look.roadPieceLength;
    // Centred at -0.25 and 0.5 thick, the surface has its top at y 0, the height the gates stand
    // on. The piece is also centred along z, so whoever places it gives its middle, not its start.
    GateTemplates::Shape("Surface", PrimitiveType::Box, {0, -0.25f, 0}, {look.roadWidth, 0.5f, len}, m.road,
                         t);
    // The offset of 0.4 is half the kerb's width, so its inner face meets the road edge without
    // overlap. Its top is at 0.1, just above the surface, and its bottom is level with the
    // surface's at -0.5.
    GateTemplates::Shape("KerbLeft", PrimitiveType::Box, {-look.roadWidth * 0.5f - 0.4f, -0.2f, 0},
                         {0.8f, 0.6f, len}, m.kerb, t);
    GateTemplates::Shape("KerbRight", PrimitiveType::Box, {look.roadWidth * 0.5f + 0.4f, -0.2f, 0},
                         {0.8f, 0.6f, len}, m.kerb, t);
    // The stripe covers the middle 35% of the piece, so pieces laid end to end show a dashed line.
    // It rises 0.02 above the surface, which keeps the two faces from coinciding.
    GateTemplates::Shape("Stripe", PrimitiveType::Box, {0, 0.01f, 0}, {0.18f, 0.02f, len * 0.35f}, m.stripe,
                         t);
    return piece;
}

}  // namespace

GameObject& GateTemplates::Shape(const char* name, PrimitiveType type, const Vector3& position,
                                 const Vector3& scale, std::shared_ptr<Material> material,
                                 Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    // Position and scale are relative to the parent. Children would inherit this scale, which is
    // why the gate's texts hang from the gate and not from its lens.
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshRenderer>(type, std::move(material));
    return go;
}

RoadMaterials GateTemplates::Register(Engine& engine, const GateLook& look) {
    // One set of materials shared by every copy, as an editor's material assets would be.
    auto materials = std::make_shared<GateMaterials>();
    Templates& templates = engine.templates();
    // Each builder captures the look by value and shares ownership of the materials, so both
    // outlast this call and the default argument.
    templates.Register(std::string(kRoad),
                       [materials, look]() -> GameObject& { return BuildRoad(*materials, look); });
    templates.Register(std::string(kMathGate), [materials, look]() -> GameObject& {
        return BuildGate(*materials, look, nullptr, 0.0f).gameObject();
    });
    templates.Register(std::string(kDualMathGate),
                       [materials, look]() -> GameObject& { return BuildPair(*materials, look); });
    templates.Register(std::string(kMovingMathGate),
                       [materials, look]() -> GameObject& { return BuildMoving(*materials, look); });
    // These are the same material objects the road template uses, not copies, so recolouring them
    // changes the road pieces that share them.
    return {materials->road, materials->kerb};
}

}  // namespace pelmora
