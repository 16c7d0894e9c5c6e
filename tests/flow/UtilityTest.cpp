// The shared helpers: number format, rounding, delayed calls, node search, random vectors, dollar flights.
#include "content/GameTestScene.h"
#include "flow/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "flow/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Pins the shared helpers at the values where a small change in them would show. The text,
// rounding and random helpers are called directly, while node search, delays and dollar flights
// need an Engine or a GameTestScene built first to hold their objects. Delays and flights advance
// as frames are stepped, so those tests step a chosen time and check just before and just after
// the expected moment. Flights also change the coins held by GameManager.
TEST(Utility, FormatBigNumbersRoundsTheDecimalValueHalfAwayFromZero) {
    // K keeps up to one decimal, M two and B three, with trailing zeros dropped. The unit is
    // chosen before rounding, so 999950 shows as 1000K and not 1M. 1005000 has to give 1.01M
    // although 1.005 as a double lies just below the half, so dividing and printing with two
    // decimals would give 1.00.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {-1000, "-1K"},
        {1050, "1.1K"},
        {1049, "1K"},
        {1550, "1.6K"},
        {-1550, "-1.6K"},
        {1250, "1.3K"},
        {12345, "12.3K"},
        {999949, "999.9K"},
        {999950, "1000K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1005000, "1.01M"},
        {-1234567, "-1.23M"},
        {999995000, "1000M"},
        {1000000000, "1B"},
        {2147483647, "2.147B"},
        {-2147483647 - 1, "-2.147B"},
        {1999500000, "2B"},
        {1000500000, "1.001B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Utility::FormatBigNumbers(value), text) << value;
}

TEST(Utility, SpacedUpperCaseBreaksBeforeEveryCapitalButTheFirstAndEndsEachWordWithASpace) {
    // A capital straight after another capital still breaks, as in "ABc". The empty name keeps its
    // closing space.
    const std::pair<const char*, const char*> cases[] = {{"Witch", "WITCH "},
                                                         {"SuperHero", "SUPER HERO "},
                                                         {"HighFashion", "HIGH FASHION "},
                                                         {"ABc", "A BC "},
                                                         {"", " "}};
    for (const auto& [name, shown] : cases) EXPECT_EQ(Utility::SpacedUpperCase(name), shown) << name;
}

TEST(Utility, RoundOffGivesTheNearestMultipleOfFive) {
    // -13 is 2 away from -15 and 3 away from -10. Adding 2 and dividing as integers works for 13
    // but would turn -13 into -10. A whole number never lies halfway between two multiples of
    // five, so there is no tie to decide.
    const std::pair<int, int> cases[] = {{12, 10}, {13, 15}, {-12, -10}, {-13, -15},
                                         {0, 0},   {5, 5},   {437, 435}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(Utility::RoundOff(value), rounded) << value;
}

TEST(Utility, RandomVectorDrawsXThenYThenZFromTheSharedGenerator) {
    Random::InitState(7);
    // Separate declarators are evaluated left to right, unlike function arguments, whose order is
    // unspecified. That makes x, y and z the first, second and third draws, and seeding again with
    // 7 replays them for the helper.
    const float x = Random::Range(0.0f, 1.0f), y = Random::Range(10.0f, 11.0f),
                z = Random::Range(-3.0f, -2.0f);
    Random::InitState(7);
    EXPECT_EQ(Utility::RandomVector(0, 1, 10, 11, -3, -2), Vector3(x, y, z));
}

TEST(Utility, FindInChildrenSearchesDepthFirstFromTheNodeItself) {
    Engine engine;
    GameObject& root = GameObject::Create("Hips");
    GameObject& a = GameObject::Create("A", &root.transform());
    // This Hand is three levels down but under the first child, while the other is directly under
    // the root and comes later. A breadth-first search would return the shallower one.
    GameObject& deep = GameObject::Create("Hand", &GameObject::Create("Arm", &a.transform()).transform());
    GameObject::Create("Hand", &root.transform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(root.transform(), "Hips"), &root.transform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(root.transform(), "Hand"), &deep.transform());
    // The match is case-sensitive, and a name that is not found gives null.
    EXPECT_EQ(ExtensionMethods::FindInChildren(root.transform(), "hand"), nullptr);
}

struct Runner : Component {};

TEST(Utility, DelayCountsTheStartingFrameAndCallsBackOnce) {
    Engine engine;
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
    int immediate = 0, short_ = 0, half = 0;
    // A zero delay calls back inside StartCoroutine, before any frame is stepped.
    runner.StartCoroutine(Utility::Delay(0.0f, [&] { ++immediate; }));
    EXPECT_EQ(immediate, 1);
    engine.Step(1.0 / 60.0);  // gives the frame a delta time
    runner.StartCoroutine(Utility::Delay(0.001f, [&] { ++short_; }));
    int frames = 0;
    runner.StartCoroutine(Utility::Delay(0.5f, [&] { half = frames; }));
    // Even a delay much shorter than a frame does not call back inside StartCoroutine.
    EXPECT_EQ(short_, 0);
    // The loop variable is the one the callback captured, so half records the number of the step
    // in which the 0.5 s delay ended: 30 / 60 = 0.5.
    for (frames = 1; frames <= 40; ++frames) engine.Step(1.0 / 60.0);
    EXPECT_EQ(short_, 1);
    EXPECT_EQ(half, 30);  // 30 counted frames (the first one included) reach 0.5 s
}

class DollarFlight : public ::testing::Test {
  protected:
    // Needs an engine or scene built beforehand, because the dollars are created in it. They stand
    // one unit apart along x, so their flights start from different places.
    std::vector<Transform*> Dollars(int count) {
        std::vector<Transform*> dollars;
        for (int i = 0; i < count; ++i) {
            GameObject& d = GameObject::Create("Dollar");
            d.transform().SetPosition({static_cast<float>(i), 1.0f, 5.0f});
            dollars.push_back(&d.transform());
        }
        return dollars;
    }
};

TEST_F(DollarFlight, ThreeDollarsCreditTheCoinsOnceWhenTheThirdArrives) {
    GameTestScene scene;
    scene.StartToMenu();
    auto dollars = Dollars(3);
    // Each call adds one entry, so comparing with a single 0 checks two things: the callback ran
    // once, and the coins had not been credited yet.
    std::vector<int> seenAtCallback;
    Utility::MoveDollarsTowardsUI(
        dollars, Tag::DOLLAR_UI, 0.0f,
        [&] { seenAtCallback.push_back(GameManager::Instance->accumulatedCoin); }, 15);
    // The last arrival falls between the two checks, after 0.9 s and before 0.9 + 0.2 = 1.1 s.
    scene.StepSeconds(0.9);
    EXPECT_TRUE(seenAtCallback.empty());
    EXPECT_EQ(GameManager::Instance->accumulatedCoin, 0);
    scene.StepSeconds(0.2);
    EXPECT_EQ(seenAtCallback, std::vector<int>{0});  // called just before the credit
    EXPECT_EQ(GameManager::Instance->accumulatedCoin, 15);
    EXPECT_EQ(dollars[2]->localScale(), Vector3(0.0f));
    // At the end each dollar sits 20 units in front of the camera, on the line through the counter.
    const Vector3 onScreen = Camera::main()->WorldToScreenPoint(dollars[0]->position());
    const Vector3 counter = GameObject::FindWithTag(Tag::DOLLAR_UI)->transform().position();
    EXPECT_NEAR(onScreen.x, counter.x, 1.0f);
    EXPECT_NEAR(onScreen.y, counter.y, 1.0f);
    EXPECT_NEAR(onScreen.z, 20.0f, 0.01f);
    // Another second of frames shows that the credit of 15 is not given again.
    scene.StepSeconds(1.0);
    EXPECT_EQ(GameManager::Instance->accumulatedCoin, 15);
}

TEST_F(DollarFlight, CountsTheDollarsInFlightUntilEachArrivesOrGoesAway) {
    GameTestScene scene;
    scene.StartToMenu();
    auto dollars = Dollars(3);
    Utility::MoveDollarsTowardsUI(dollars, Tag::DOLLAR_UI, 0.0f, nullptr, 15);
    // The dollars count from the call itself, before a frame has run.
    EXPECT_EQ(Utility::DollarsInFlight(), 3);
    scene.StepSeconds(0.5);
    scene.engine.Destroy(dollars[0]->gameObject());  // its flight is dropped with it
    // The destroyed dollar leaves the count once frames have run, so the scene is stepped before
    // checking for 2.
    scene.StepSeconds(0.1);
    EXPECT_EQ(Utility::DollarsInFlight(), 2);
    scene.StepSeconds(0.6);
    EXPECT_EQ(Utility::DollarsInFlight(), 0);
    // The full 15 is credited although one of the three dollars never arrived.
    EXPECT_EQ(GameManager::Instance->accumulatedCoin, 15);
}

TEST_F(DollarFlight, WithoutAGameManagerTheFlightOnlyCallsBack) {
    Engine engine;
    int called = 0;
    Utility::MoveDollarsTowardsUI(
        Dollars(2), Tag::DOLLAR_UI, 0.0f, [&] { ++called; }, 10);
    // 80 frames are about 1.33 s, longer than the flight of three dollars above. Two dollars still
    // give one callback.
    for (int i = 0; i < 80; ++i) engine.Step(1.0 / 60.0);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace pelmora
