// The two addressable loaders: girl-type assets and one fixed asset, and what they give back.
#include "platform/assets/AddressableAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/model/Model.h"
#include "services/AdressableReferenceUtility.h"
#include "services/CharMeshAddressableUtility.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pelmora {
namespace {

// Both loaders are driven against small models built in memory, here with a single named node and
// no meshes, skins or clips. LoaderScene registers them, maps them to girl types and subscribes a
// receiver to the loader. Background requests reach that receiver once a frame has been stepped,
// while waited-for requests return their object directly. Destroying a loader and stepping again
// shows, through Ref, which objects it gave back.
std::shared_ptr<const Model> Named(const char* name) {
    ModelNode node;
    node.name = name;
    return std::make_shared<const Model>(name, std::vector<ModelNode>{node}, std::vector<ModelMesh>{},
                                         std::vector<ModelSkin>{}, std::vector<AnimationClip>{});
}

// Objects are kept as Ref, which tests false once its object is destroyed, so a test can look at a
// delivery after its loader has gone.
struct Receiver : Component {
    std::vector<Ref<GameObject>> received;
    void OnLoaded(GameObject* object) { received.emplace_back(object); }
};

struct LoaderScene {
    // Declared first so that it is built before the initialisers below create game objects, and
    // destroyed after the other members.
    Engine engine;
    LogCapture logs;
    Receiver& receiver = GameObject::Create("Receiver").AddComponent<Receiver>();
    CharMeshAddressableUtility& loader =
        GameObject::Create("Loader").AddComponent<CharMeshAddressableUtility>();

    LoaderScene() {
        auto& assets = engine.GetModule<AddressableAssets>();
        assets.Register("Witch", [] { return Named("WitchOutfit"); });
        assets.Register("Bride", [] { return Named("BrideOutfit"); });
        loader.addressableDictionary = {{GirlType::Witch, {"Witch"}}, {GirlType::Bride, {"Bride"}}};
        loader.onObjectLoaded.Subscribe(&receiver, &Receiver::OnLoaded);
    }
};

TEST(CharMeshAddressableUtility, ABackgroundRequestIsDeliveredOnALaterFrameUnderTheLoader) {
    LoaderScene scene;
    scene.loader.CreateAddressable(GirlType::Witch);
    EXPECT_EQ(scene.loader.currentGirlType, GirlType::Witch);
    EXPECT_TRUE(scene.receiver.received.empty());
    test::StepFrames(scene.engine, 1);
    ASSERT_EQ(scene.receiver.received.size(), 1u);
    GameObject* witch = scene.receiver.received[0].Get();
    EXPECT_EQ(scene.loader.tempGo.Get(), witch);
    EXPECT_EQ(witch->transform().parent(), &scene.loader.transform());
}

TEST(CharMeshAddressableUtility, ASecondRequestReplacesTempGoAndOnlyTheLastIsGivenBackEvenWhenMoved) {
    LoaderScene scene;
    GameObject* witch = scene.loader.CreateAddressableNonAsync(GirlType::Witch);
    GameObject* bride = scene.loader.CreateAddressableNonAsync(GirlType::Bride);
    ASSERT_TRUE(witch && bride);
    EXPECT_TRUE(scene.receiver.received.empty()) << "waited-for requests are not announced";
    EXPECT_EQ(scene.loader.tempGo.Get(), bride);
    Ref<GameObject> first(witch);
    Ref<GameObject> last(bride);
    // Both objects are moved out from under the loader, so they cannot simply vanish as its
    // children. Whatever disappears now was given back by the loader itself.
    witch->transform().SetParent(nullptr);
    bride->transform().SetParent(nullptr);
    scene.engine.Destroy(scene.loader.gameObject());
    test::StepFrames(scene.engine, 2);
    // The first object survives because the second request overwrote tempGo, the loader's only
    // hold on it.
    EXPECT_TRUE(first);
    EXPECT_FALSE(last);
}

TEST(CharMeshAddressableUtility, ATypeWithoutAnAssetAndAFailedRequestDeliverNothing) {
    LoaderScene scene;
    // Baddie has no dictionary entry, so the request ends at the lookup with a logged error and a
    // null result.
    EXPECT_EQ(scene.loader.CreateAddressableNonAsync(GirlType::Baddie), nullptr);
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, "no asset for girl type Baddie"));
    // This type does have an entry, but its key was never registered, so here the load itself
    // fails.
    scene.loader.addressableDictionary[GirlType::Singer] = {"Missing"};
    scene.loader.CreateAddressable(GirlType::Singer);
    // A successful load arrives after one frame, so two frames give a wrong delivery ample time to
    // show up.
    test::StepFrames(scene.engine, 2);
    EXPECT_TRUE(scene.receiver.received.empty());
    EXPECT_FALSE(scene.loader.tempGo);
}

TEST(AdressableReferenceUtility, LoadsItsAssetWaitedForOrInTheBackgroundAndGivesItBack) {
    LoaderScene scene;
    auto& fixed = GameObject::Create("Render").AddComponent<AdressableReferenceUtility>();
    fixed.objectToLoad = {"Bride"};
    fixed.onObjectLoaded.Subscribe(&scene.receiver, &Receiver::OnLoaded);
    GameObject* now = fixed.LoadAsset();
    ASSERT_TRUE(now);
    EXPECT_EQ(fixed.loadedObject.Get(), now);
    // The second load replaces loadedObject, so the object from the background request is the one
    // given back below.
    fixed.LoadAssetAsync();
    EXPECT_TRUE(scene.receiver.received.empty());
    test::StepFrames(scene.engine, 1);
    ASSERT_EQ(scene.receiver.received.size(), 1u);
    Ref<GameObject> later = scene.receiver.received[0];
    EXPECT_EQ(fixed.loadedObject.Get(), later.Get());
    scene.engine.Destroy(fixed.gameObject());
    test::StepFrames(scene.engine, 1);
    EXPECT_FALSE(later);
}

}  // namespace
}  // namespace pelmora
