#include "platform/core/ComponentClass.h"
#include "platform/core/Engine.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelmora {
namespace {

using test::kFrame;
using test::Recorder;
using Journal = std::vector<std::string>;

class Listener {
  public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};

class Shape : public Component {};
class Round : public Shape {};
class Loud final : public Shape, public Listener {
  public:
    int Heard() const override { return 7; }
};
class Ticking : public Component {
  protected:
    void Update() override { ++ticks; }

  public:
    int ticks = 0;
};
// Overrides nothing itself; the inherited Update still has to be noticed, or its ticks would stay
// at 0.
class TickingChild : public Ticking {};

/// Runs a callback from its Start.
class OnStart : public Component {
  public:
    explicit OnStart(std::function<void()> hook) : hook_(std::move(hook)) {}
    void Start() override { hook_(); }

  private:
    std::function<void()> hook_;
};

TEST(ComponentClass, LookupsByTypeFindBaseClassesAndInterfacesAsDynamicCastDoes) {
    Engine engine;
    GameObject& go = GameObject::Create("a");
    auto& plain = go.AddComponent<Shape>();
    auto& round = go.AddComponent<Round>();
    auto& loud = go.AddComponent<Loud>();
    // Asked twice: the second answer comes from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(go.GetComponent<Shape>(), &plain);
        EXPECT_EQ(go.GetComponent<Round>(), &round);
        // The base class lookup returns the derived ones as well, in the order they were added.
        EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&plain, &round, &loud}));
        // Listener is the second base of Loud, so its address may differ from the object's own.
        // The cast makes the expected pointer go through the same adjustment.
        ASSERT_EQ(go.GetComponent<Listener>(), static_cast<Listener*>(&loud));
        EXPECT_EQ(go.GetComponent<Listener>()->Heard(), 7);
        EXPECT_EQ(go.GetComponent<Ticking>(), nullptr);
        EXPECT_EQ(engine.FindObjectsOfType<Round>(), (std::vector<Round*>{&round}));
    }
}

// The scene searches read one class's own list when a single class matches: they must still answer as a
// walk over every component in creation order would, across classes, removals and re-creations.
TEST(ComponentClass, SceneSearchesListCreationOrderAcrossClassesAndSkipRemovedAndInactive) {
    Engine engine;
    auto& first = GameObject::Create("a").AddComponent<Round>();
    auto& loud = GameObject::Create("b").AddComponent<Loud>();
    GameObject& doomed = GameObject::Create("c");
    doomed.AddComponent<Round>();
    GameObject& hidden = GameObject::Create("d");
    auto& asleep = hidden.AddComponent<Round>();
    hidden.SetActive(false);
    auto& last = GameObject::Create("e").AddComponent<Round>();
    engine.Destroy(doomed);
    engine.Step(kFrame);
    auto& later = GameObject::Create("f").AddComponent<Round>();

    EXPECT_EQ(engine.FindObjectsOfType<Round>(), (std::vector<Round*>{&first, &last, &later}));
    EXPECT_EQ(engine.FindObjectsOfType<Round>(true), (std::vector<Round*>{&first, &asleep, &last, &later}));
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&first, &loud, &last, &later}));
    EXPECT_EQ(engine.FindObjectOfType<Shape>(), &first);
    EXPECT_EQ(engine.FindObjectOfType<Listener>(), static_cast<Listener*>(&loud));
    engine.Destroy(first.gameObject());
    engine.Step(kFrame);
    EXPECT_EQ(engine.FindObjectOfType<Round>(), &last);
    EXPECT_EQ(engine.FindObjectsOfType<Ticking>(), std::vector<Ticking*>{});
}

TEST(ComponentClass, OnlyHooksAClassOverridesSomewhereAreCalledEachFrame) {
    EXPECT_EQ(ComponentClass::Of<Shape>().hooks, 0);
    EXPECT_EQ(ComponentClass::Of<Loud>().hooks, 0);
    EXPECT_EQ(ComponentClass::Of<Ticking>().hooks, kUpdateHook);
    EXPECT_EQ(ComponentClass::Of<TickingChild>().hooks, kUpdateHook);
    EXPECT_EQ(ComponentClass::Of<Recorder>().hooks, kEveryHook);
    EXPECT_NE(ComponentClass::Of<Shape>().id, ComponentClass::Of<Round>().id);

    Engine engine;
    auto& child = GameObject::Create("a").AddComponent<TickingChild>();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(child.ticks, 2);
}

TEST(ComponentClass, AComponentEnabledByAnotherOnesStartStartsOnTheNextFrame) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    auto& waiting = GameObject::Create("b").AddComponent<Recorder>(journal, "b", Journal{"Start", "Update"});
    // Switched off before the first frame, so its Start is still due when it is enabled later.
    waiting.SetEnabled(false);
    GameObject::Create("a").AddComponent<OnStart>([&] { waiting.SetEnabled(true); });
    engine.Step(kFrame);
    // It was enabled during this frame's starts, which is too late for it to start or update in
    // the same frame.
    EXPECT_TRUE(journal.empty());
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"b.Start", "b.Update"}));
}

}  // namespace
}  // namespace pelmora
