// The addressable registry: waited-for and background requests, their frame, and failures.
#include "platform/assets/AddressableAssets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelmora {
namespace {

// A model of one node and no meshes, skins or clips: enough to load and instantiate without any
// file on disk.
std::shared_ptr<const Model> TinyModel() {
    ModelNode node;
    node.name = "Crown";
    return std::make_shared<const Model>("Crown", std::vector<ModelNode>{node}, std::vector<ModelMesh>{},
                                         std::vector<ModelSkin>{}, std::vector<AnimationClip>{});
}

// Member order matters here: the engine is built first because the module reference and the parent
// object are taken from it. The registered loader captures this scene by address, so the scene has
// to stay in place for as long as requests can run.
struct AssetScene {
    Engine engine;
    LogCapture logs;
    AddressableAssets& assets = engine.GetModule<AddressableAssets>();
    GameObject& parent = GameObject::Create("Parent");
    int loads = 0;

    AssetScene() {
        // Counting inside the loader lets a test tell a request that was merely queued from one
        // that actually loaded, and spot a request that is run twice.
        assets.Register("Crown", [this] {
            ++loads;
            return TinyModel();
        });
    }
};

TEST(AddressableAssets, ABackgroundRequestCompletesOnTheNextFrameNeverInsideTheRequest) {
    AssetScene scene;
    int calls = 0;
    AsyncOperationHandle handle = scene.assets.InstantiateAsync({"Crown"}, &scene.parent.transform());
    handle.Completed([&](const AsyncOperationHandle& done) {
        ++calls;
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    EXPECT_FALSE(handle.IsDone());
    // Even the loader has not run yet: the request is only queued, so the callback added after it
    // cannot miss the completion.
    EXPECT_EQ(scene.loads, 0);
    EXPECT_EQ(scene.parent.transform().childCount(), 0);
    test::StepFrames(scene.engine, 1);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(handle.Result());
    EXPECT_EQ(handle.Result()->transform().parent(), &scene.parent.transform());
    EXPECT_TRUE(handle.Result()->GetComponent<ModelInstance>());
    // Further frames must not report or load the same request again, so both counters stay at 1.
    test::StepFrames(scene.engine, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.loads, 1);
}

TEST(AddressableAssets, ARequestMadeWhileRequestsCompleteWaitsForTheFrameAfter) {
    AssetScene scene;
    // Declared outside the callback so that the handle made during completion can be inspected
    // once the frame is over.
    AsyncOperationHandle second;
    scene.assets.InstantiateAsync({"Crown"}, nullptr).Completed([&](const AsyncOperationHandle&) {
        second = scene.assets.InstantiateAsync({"Crown"}, nullptr);
    });
    test::StepFrames(scene.engine, 1);
    // The callback ran in this frame and made the second request, but the pass that was completing
    // requests did not pick it up. Otherwise a callback that keeps requesting could hold one frame
    // forever.
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    test::StepFrames(scene.engine, 1);
    EXPECT_TRUE(second.Result());
}

TEST(AddressableAssets, AWaitedForRequestCompletesBeforeItReturnsAndWaitingFinishesABackgroundOne) {
    AssetScene scene;
    AsyncOperationHandle now = scene.assets.Instantiate({"Crown"}, &scene.parent.transform());
    EXPECT_TRUE(now.IsDone());
    EXPECT_TRUE(now.Result());
    AsyncOperationHandle later = scene.assets.InstantiateAsync({"Crown"}, nullptr);
    // No frame is stepped between the request and this wait, so the wait itself has to carry out
    // the load.
    EXPECT_TRUE(later.WaitForCompletion());
    test::StepFrames(scene.engine, 1);
    // One load for the waited-for request and one for the background request make 2; a third would
    // mean the frame had picked up the finished one.
    EXPECT_EQ(scene.loads, 2) << "the frame does not run a finished request again";
}

TEST(AddressableAssets, UnknownKeysFailedLoadsAndRemovedParentsFailWithALogLine) {
    AssetScene scene;
    // This key is registered but its loader yields a null model, which is a different failure from
    // a key that nobody registered.
    scene.assets.Register("Broken", [] { return std::shared_ptr<const Model>(); });
    GameObject& doomed = GameObject::Create("Doomed");
    AsyncOperationHandle unknown = scene.assets.InstantiateAsync({"Nothing"}, nullptr);
    AsyncOperationHandle broken = scene.assets.InstantiateAsync({"Broken"}, nullptr);
    AsyncOperationHandle orphan = scene.assets.InstantiateAsync({"Crown"}, &doomed.transform());
    // The parent is alive when the request is made and goes away before the frame that would
    // complete it, so the parent has to be checked again at completion.
    scene.engine.Destroy(doomed);
    test::StepFrames(scene.engine, 1);
    for (const AsyncOperationHandle* handle : {&unknown, &broken, &orphan}) {
        EXPECT_EQ(handle->Status(), AsyncOperationStatus::Failed) << handle->Key();
        EXPECT_EQ(handle->Result(), nullptr);
    }
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, "\"Nothing\" is not registered"));
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, "\"Broken\" could not be loaded"));
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Warning, "parent was removed"));
    // The waited-for form reports failure through its handle as well, at once and without a frame.
    EXPECT_EQ(scene.assets.Instantiate({"Nothing"}, nullptr).Status(), AsyncOperationStatus::Failed);
}

TEST(AddressableAssets, APreloadLoadsTheModelWithoutAnInstanceAndAnUnknownKeyIsLogged) {
    AssetScene scene;
    const int children = scene.parent.transform().childCount();
    // The load happens inside the call: the counter is checked without stepping a frame.
    EXPECT_TRUE(scene.assets.Preload(AssetReference{"Crown"}));
    EXPECT_EQ(scene.loads, 1);
    EXPECT_EQ(scene.parent.transform().childCount(), children);
    EXPECT_FALSE(scene.assets.Preload(AssetReference{"Sceptre"}));
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, "Sceptre"));
}

TEST(AddressableAssets, PreparationRunsBeforeTheInstanceWakesAndReleaseRemovesIt) {
    AssetScene scene;
    struct Marker : Component {
        // Stays false unless the name was already set when Awake ran.
        bool awokeWithName = false;
        void Awake() override { awokeWithName = gameObject().name() == "Prepared"; }
    };
    scene.assets.Register(
        "Prepared", [] { return TinyModel(); },
        [](GameObject& instance) {
            // The component is added before the name is set on purpose: if Awake ran as soon as
            // the component was added, it would see the old name and the flag would stay false.
            // Awake therefore has to wait until the whole preparation is done.
            instance.AddComponent<Marker>();
            instance.SetName("Prepared");
        });
    GameObject* instance = scene.assets.Instantiate({"Prepared"}, nullptr).Result();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->GetComponent<Marker>()->awokeWithName);
    // A raw pointer could not tell that the object is gone; the Ref turns false once the instance
    // has been removed.
    Ref<GameObject> handle(instance);
    scene.assets.ReleaseInstance(*instance);
    test::StepFrames(scene.engine, 1);
    EXPECT_FALSE(handle);
}

// Shipped files, so the whole chain is seen: the file's model, its renderers and an animator playing it.
TEST(AddressableAssets, GivingBackTheLastInstanceUnloadsTheAssetAndAPreloadHoldsItWhileHeld) {
    Engine engine;
    AddressableAssets& assets = engine.GetModule<AddressableAssets>();
    assets.RegisterModel("Man", "Models/Man", [](GameObject& man) {
        man.AddComponent<Animator>().SetController(AnimatorControllerLoader::Load("Animations/Man"));
    });
    GameObject* first = assets.Instantiate({"Man"}, nullptr).Result();
    GameObject* second = assets.Instantiate({"Man"}, nullptr).Result();
    ASSERT_TRUE(first && second);
    test::StepFrames(engine, 2);  // the animators have played the clips
    assets.ReleaseInstance(*first);
    test::StepFrames(engine, 1);
    EXPECT_TRUE(assets.IsLoaded("Man")) << "one instance is still out";
    assets.ReleaseInstance(*second);
    test::StepFrames(engine, 1);
    EXPECT_FALSE(assets.IsLoaded("Man"));
    EXPECT_FALSE(Models::IsLoaded("Models/Man"));

    std::shared_ptr<const Model> held = assets.Preload({"Man"});
    EXPECT_TRUE(assets.IsLoaded("Man"));
    GameObject* third = assets.Instantiate({"Man"}, nullptr).Result();
    ASSERT_TRUE(third);
    EXPECT_EQ(&third->GetComponent<ModelInstance>()->model(), held.get()) << "the preloaded model is used";
    assets.ReleaseInstance(*third);
    test::StepFrames(engine, 1);
    EXPECT_TRUE(assets.IsLoaded("Man")) << "the preload's holder keeps it";
    held.reset();
    EXPECT_FALSE(assets.IsLoaded("Man"));
}

}  // namespace
}  // namespace pelmora
