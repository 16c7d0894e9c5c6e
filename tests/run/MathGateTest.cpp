// Gate looks from their records, pairs sharing their records, removal of gates and pairs, and the sway.
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace pelmora {
namespace {

// One frame of a sixtieth of a second, the step used for every frame in these tests. A gate is
// built from bare objects, given a record and refreshed by hand, and its texts, lens and flag are
// then compared with what the record should give. The removal and sway tests also step the engine,
// because removal completes when the frame ends and the sway follows the engine's clock.
constexpr double kFrame = 1.0 / 60.0;

// Plain pointers that own nothing. They dangle once the gate is removed, so the removal tests take
// a Ref to each object first.
struct GateParts {
    MathGateController* gate = nullptr;
    TextMesh* sign = nullptr;
    TextMesh* unit = nullptr;
    MeshRenderer* lens = nullptr;
};

// The static is created on the first call and the same pointer is returned afterwards. The lens
// check compares pointers, so a new Material per call would never match.
const std::shared_ptr<Material>& PositiveLook() {
    static const std::shared_ptr<Material> look = Material::Create("positive");
    return look;
}
const std::shared_ptr<Material>& NegativeLook() {
    static const std::shared_ptr<Material> look = Material::Create("negative");
    return look;
}

// Builds the two texts and the lens as children, then wires them into the controller by hand. The
// record stays unset: the caller supplies mathGateData and then calls UpdateVisually, or lets the
// pair's Setup do it.
GateParts MakeGate(const char* name, Transform* parent = nullptr) {
    GameObject& root = GameObject::Create(name, parent);
    GateParts parts;
    parts.sign = &GameObject::Create("sign", &root.transform()).AddComponent<TextMesh>();
    parts.unit = &GameObject::Create("unit", &root.transform()).AddComponent<TextMesh>();
    parts.lens = &GameObject::Create("lens", &root.transform()).AddComponent<MeshRenderer>();
    parts.gate = &root.AddComponent<MathGateController>();
    parts.gate->operationTextTmp = Ref<TextMesh>(parts.sign);
    parts.gate->timeValueText = Ref<TextMesh>(parts.unit);
    parts.gate->lensMeshRenderer = Ref<MeshRenderer>(parts.lens);
    parts.gate->positiveMaterial = PositiveLook();
    parts.gate->negativeMaterial = NegativeLook();
    return parts;
}

TEST(MathGateController, TheTextsAndLensFollowTheOperationAndTheValuation) {
    struct Case {
        Operation operation;
        OperationValuation valuation;
        int amount;
        const char* sign;
        const char* unit;
        bool positive;
    };
    // Amounts count years, so 1 in Months is written as 12. Secret hides number and unit, yet the
    // look still follows the operation. The sign also comes from the operation alone, so -3 under
    // Addition gives "+-3" and stays positive. The division text is split in two literals because
    // a hex escape takes in every hex digit after it, and a joined 2 would be swallowed.
    const Case cases[] = {
        {Operation::Addition, OperationValuation::Years, 5, "+5", "YEARS", true},
        {Operation::Deduction, OperationValuation::Months, 1, "-12", "MONTHS", false},
        {Operation::Multiplication, OperationValuation::Years, 2, "x2", "YEARS", true},
        {Operation::Division, OperationValuation::Years, 2,
         "\xC3\xB7"
         "2",
         "YEARS", false},
        {Operation::Division, OperationValuation::Secret, 3, "?", "", false},
        {Operation::Multiplication, OperationValuation::Secret, 4, "?", "", true},
        {Operation::Addition, OperationValuation::Years, -3, "+-3", "YEARS", true},
    };
    Engine engine;
    for (const Case& c : cases) {
        GateParts parts = MakeGate("Gate");
        parts.gate->mathGateData = std::make_shared<MathGateData>(c.operation, c.valuation, c.amount);
        parts.gate->UpdateVisually();
        EXPECT_EQ(parts.sign->text, c.sign);
        EXPECT_EQ(parts.unit->text, c.unit);
        EXPECT_EQ(parts.gate->isPositive, c.positive);
        EXPECT_EQ(parts.lens->sharedMaterial(), c.positive ? PositiveLook() : NegativeLook()) << c.sign;
    }
}

TEST(MathGateController, TheLookChangesOnlyWhenAskedDuringPlay) {
    Engine engine;
    GateParts parts = MakeGate("Gate");
    parts.gate->mathGateData =
        std::make_shared<MathGateData>(Operation::Addition, OperationValuation::Years, 4);
    parts.gate->UpdateVisually();
    // The test and the gate share this record, so the gate already holds 9 here. Only the written
    // text stays at 4 until UpdateVisually is called again.
    parts.gate->mathGateData->amount = 9;
    engine.Step(kFrame);
    EXPECT_EQ(parts.sign->text, "+4");
}

// Member order matters: the engine must exist before any object is created, and pairObject before
// the gates that take it as parent.
struct PairScene {
    Engine engine;
    GameObject& pairObject = GameObject::Create("DualMathGate");
    DualGateWrapper& pair = pairObject.AddComponent<DualGateWrapper>();
    GateParts left = MakeGate("Left", &pairObject.transform());
    GateParts right = MakeGate("Right", &pairObject.transform());

    PairScene() {
        pair.leftGateController = Ref<MathGateController>(left.gate);
        pair.rightGateController = Ref<MathGateController>(right.gate);
        pair.leftGateData =
            std::make_shared<MathGateData>(Operation::Multiplication, OperationValuation::Years, 3);
        pair.rightGateData =
            std::make_shared<MathGateData>(Operation::Deduction, OperationValuation::Months, 2);
        // Setup comes last because it passes on the records and refreshes the looks from them, so
        // both gates and both records must already be in place.
        pair.Setup();
    }
};

// Comparing the pointers shows that each gate shares the wrapper's record and does not hold an
// equal copy. The right text is 2 years as months, 2 x 12 = 24.
TEST(DualGateWrapper, SetupHandsEachGateItsOwnSideRecordAndRefreshesBoth) {
    PairScene scene;
    EXPECT_EQ(scene.left.gate->mathGateData, scene.pair.leftGateData);
    EXPECT_EQ(scene.right.gate->mathGateData, scene.pair.rightGateData);
    EXPECT_NE(scene.left.gate->mathGateData, scene.right.gate->mathGateData);
    EXPECT_EQ(scene.left.sign->text, "x3");
    EXPECT_EQ(scene.right.sign->text, "-24");
    EXPECT_EQ(scene.right.unit->text, "MONTHS");
}

TEST(DualGateWrapper, RemovingOneGateOfAPairRemovesBothAtTheEndOfTheFrame) {
    PairScene scene;
    // These Refs turn false once their object is gone, which the plain pointers in GateParts
    // cannot show.
    Ref<GameObject> leftObject(scene.left.gate->gameObject());
    Ref<GameObject> rightObject(scene.right.gate->gameObject());
    Ref<GameObject> pairObject(scene.pairObject);
    scene.left.gate->DestroyGate();
    EXPECT_TRUE(rightObject);  // still there until the frame ends
    scene.engine.Step(kFrame);
    EXPECT_FALSE(leftObject);
    EXPECT_FALSE(rightObject);
    EXPECT_FALSE(pairObject);
}

// The parent here carries no DualGateWrapper, so the removal must stop at the gate and leave the
// road standing.
TEST(MathGateController, ASingleGateRemovesOnlyItself) {
    Engine engine;
    GameObject& road = GameObject::Create("Road");
    GateParts parts = MakeGate("Gate", &road.transform());
    Ref<GameObject> gateObject(parts.gate->gameObject());
    parts.gate->DestroyGate();
    engine.Step(kFrame);
    EXPECT_FALSE(gateObject);
    EXPECT_EQ(GameObject::Find("Road"), &road);
}

// A gate placed left of the centre line starts towards +x. One on the line or right of it starts
// towards -x, so x 0 counts as right.
TEST(MovingGateController, ThePlacedSidePicksTheDirectionAndTheGateSwaysAboutTheCentreLine) {
    struct Case {
        float placedX;
        float direction;
    };
    for (const Case c : {Case{-1.0f, 1.0f}, Case{0.0f, -1.0f}, Case{2.0f, -1.0f}}) {
        Engine engine;
        GameObject& road = GameObject::Create("Road");
        GameObject& gateObject = GameObject::Create("MovingMathGate", &road.transform());
        gateObject.transform().SetLocalPosition({c.placedX, 0.7f, 12.0f});
        MovingGateController& moving = gateObject.AddComponent<MovingGateController>();
        moving.moveSpeed = 3.0f;
        // The direction is taken from the placed x, so the position has to be set before this
        // call.
        moving.StartMovement();
        EXPECT_EQ(moving.timeIncrementer, c.direction);
        for (int i = 0; i < 20; ++i) engine.Step(kFrame);
        // The expected value uses the engine's own clock. After 20 frames t is about 0.33, so the
        // sway is sin(1.0) x 1.25, about 1.05, to the side of the direction.
        const float t = Time::time();
        const Vector3 local = gateObject.transform().localPosition();
        EXPECT_NEAR(local.x, std::sin(t * 3.0f) * 1.25f * c.direction, 1e-4f) << "placed at " << c.placedX;
        // Swaying replaces the placed height of 0.7 with 0 and keeps z. The placed x survives only
        // as the direction.
        EXPECT_EQ(local.y, 0.0f);
        EXPECT_EQ(local.z, 12.0f);
    }
}

}  // namespace
}  // namespace pelmora
