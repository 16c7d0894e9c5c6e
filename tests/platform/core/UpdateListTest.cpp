// The per-frame passes among many idle components: which ones run when components are switched on or
// off, added or removed in the middle of a pass, across more entries than one word of running bits.
#include "platform/core/Engine.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelmora {
namespace {

using test::kFrame;
using test::Recorder;
using Journal = std::vector<std::string>;

/// Runs a callback from its Update.
class OnUpdate : public Component {
  public:
    explicit OnUpdate(std::function<void()> hook) : hook_(std::move(hook)) {}
    void Update() override {
        if (hook_) hook_();
    }
    std::function<void()> hook_;
};

/// A first component that acts in its Update, then 191 recorders of Update and LateUpdate, all switched
/// off but those the test switches on: the update pass lists 192 entries, three words of 64 bits.
struct IdleCrowd {
    static constexpr int kCount = 191;

    explicit IdleCrowd(Journal& journal) {
        first = &GameObject::Create("first").AddComponent<OnUpdate>(nullptr);
        for (int i = 0; i < kCount; ++i) {
            Recorder& r = GameObject::Create("idle").AddComponent<Recorder>(journal, std::to_string(i),
                                                                            Journal{"Update", "LateUpdate"});
            r.SetEnabled(false);
            crowd.push_back(&r);
        }
        engine.Step(kFrame);
    }

    Engine engine;
    OnUpdate* first = nullptr;
    std::vector<Recorder*> crowd;
};

TEST(UpdateList, SwitchesInTheMiddleOfAPassTakeEffectForTheEntriesNotYetReached) {
    Journal journal;
    IdleCrowd scene(journal);
    scene.crowd[10]->SetEnabled(true);
    scene.crowd[130]->SetEnabled(true);
    scene.engine.Step(kFrame);  // they start
    journal.clear();
    scene.crowd[150]->SetEnabled(true);
    scene.first->hook_ = [&] {
        scene.crowd[130]->gameObject().SetActive(false);  // ahead, in another word: skipped from now on
        scene.crowd[190]->SetEnabled(true);               // enabled but not yet started: waits for Start
    };
    scene.engine.Step(kFrame);  // 150 was enabled before the frame: it starts in time for its Update
    EXPECT_EQ(journal, (Journal{"10.Update", "150.Update", "10.LateUpdate", "150.LateUpdate"}));
    scene.first->hook_ = nullptr;
    journal.clear();
    scene.engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"10.Update", "150.Update", "190.Update", "10.LateUpdate", "150.LateUpdate",
                                "190.LateUpdate"}));
}

TEST(UpdateList, ComponentsAddedDuringAPassRunFromTheirFirstStartedFrame) {
    Journal journal;
    IdleCrowd scene(journal);
    Recorder* added = nullptr;
    scene.first->hook_ = [&] {
        // Needs a fourth word of bits: the pass must not read beyond what it knew.
        if (!added)
            added = &GameObject::Create("new").AddComponent<Recorder>(journal, "new", Journal{"Update"});
    };
    scene.engine.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    scene.engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"new.Update"}));
}

TEST(UpdateList, RemovalsKeepTheOthersRunningInOrderAndTheirSwitchesWorking) {
    Journal journal;
    IdleCrowd scene(journal);
    for (int i : {5, 70, 140}) scene.crowd[i]->SetEnabled(true);
    scene.engine.Step(kFrame);
    // A destroyed component still runs to the end of its frame.
    scene.engine.Destroy(*scene.crowd[3]);
    scene.engine.Destroy(scene.crowd[70]->gameObject());
    journal.clear();
    scene.engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"5.Update", "70.Update", "140.Update", "5.LateUpdate", "70.LateUpdate",
                                "140.LateUpdate"}));
    // The entries behind the removed ones moved up; switching them must still reach their own bits.
    scene.crowd[140]->SetEnabled(false);
    scene.crowd[141]->SetEnabled(true);
    scene.engine.Step(kFrame);
    journal.clear();
    scene.engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"5.Update", "141.Update", "5.LateUpdate", "141.LateUpdate"}));
}

}  // namespace
}  // namespace pelmora
