#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quat.h"
#include "platform/core/Singleton.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::kFrame;

class Manager : public Singleton<Manager> {
  public:
    int counter = 0;
};

TEST(Scenes, AnAsyncLoadCompletesOnALaterFrameAndKeepsPersistentObjects) {
    Engine engine;
    int built = 0;
    engine.scenes().RegisterScene("Dev", [&built] {
        ++built;
        GameObject::Create("road");
    });
    GameObject& keeper = GameObject::Create("keeper");
    engine.DontDestroyOnLoad(keeper);
    GameObject::Create("old level object");

    auto operation = engine.scenes().LoadSceneAsync("Dev");
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(built, 0);
    engine.Step(kFrame);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Dev");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("road"), nullptr);
    EXPECT_EQ(GameObject::Find("old level object"), nullptr);

    // Loading the same scene again replaces the first road, and the keeper survives without being
    // marked a second time. Both count as "Untagged" because no tag was ever set on them.
    engine.scenes().LoadSceneAsync("Dev");
    engine.Step(kFrame);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);  // keeper and one road
}

TEST(Scenes, AnUnknownSceneIsLoggedAndNeverCompletes) {
    Engine engine;
    LogCapture logs;
    auto operation = engine.scenes().LoadSceneAsync("Nowhere");
    engine.Step(kFrame);
    EXPECT_FALSE(operation->isDone);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Nowhere"));
}

TEST(Singletons, TheFirstInstanceSurvivesLoadsAndASecondDestroysItsOwnObject) {
    Engine engine;
    engine.scenes().RegisterScene("Dev", [] { GameObject::Create("duplicate").AddComponent<Manager>(); });
    Manager& first = GameObject::Create("first").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance, &first);
    engine.scenes().LoadSceneAsync("Dev");
    // The duplicate is created by the scene builder during this frame. The second Step leaves time
    // for its removal before the lookup by name.
    engine.Step(kFrame);  // loads: the duplicate marks itself for removal
    engine.Step(kFrame);
    EXPECT_EQ(Manager::Instance, &first);
    EXPECT_EQ(GameObject::Find("duplicate"), nullptr);
    EXPECT_NE(GameObject::Find("first"), nullptr);
    engine.Destroy(first.gameObject());
    engine.Step(kFrame);
    // Destroying the registered instance clears the static pointer, so it does not dangle after
    // the object is gone.
    EXPECT_EQ(Manager::Instance, nullptr);
}

TEST(Templates, InstantiateBuildsAFreshTreeAtAPlacementAndAwakensItAfterwards) {
    std::vector<std::string> journal;
    Engine engine;
    engine.templates().Register("Gate", [&journal]() -> GameObject& {
        const size_t awokenBefore = journal.size();
        GameObject& root = GameObject::Create("Gate");
        GameObject& lens = GameObject::Create("Lens", &root.transform());
        lens.transform().SetLocalPosition({0, 1, 0});
        lens.AddComponent<test::Recorder>(journal, "lens", std::vector<std::string>{"Awake"});
        EXPECT_EQ(journal.size(), awokenBefore);  // not yet: the build is still running
        return root;
    });
    GameObject& parent = GameObject::Create("Road");
    parent.transform().SetPosition({0, 0, 100});
    GameObject* a =
        engine.templates().Instantiate("Gate", Vector3(2, 0, 110), Quat::Identity(), &parent.transform());
    GameObject* b = engine.templates().Instantiate("Gate", &parent.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(a->transform().parent(), &parent.transform());
    EXPECT_NEAR(a->transform().localPosition().z, 10.0f, 1e-4f);
    EXPECT_NEAR(b->transform().Find("Lens")->position().z, 100.0f, 1e-4f);

    LogCapture logs;
    EXPECT_EQ(engine.templates().Instantiate("Missing"), nullptr);
    EXPECT_FALSE(engine.templates().Has("Missing"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Missing"));
}

}  // namespace
}  // namespace pelmora
