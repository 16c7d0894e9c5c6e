// A headless girl with a skeleton and hand grips, the transformations on her movee, the puff pool, and
// outfit assets generated in memory in the shape of the shipped outfit files.
#pragma once

#include "age/TransformationManager.h"
#include "age/YearData.h"
#include "content/LevelContent.h"
#include "content/TransformationContent.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "levels/ObjectPooler.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/model/Model.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "services/OutsideServices.h"

// Relative, so the benchmarks can use this scene without the tests' include path.
#include "../TestFrames.h"
#include "../platform/storage/TempFolder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pelmora::test {

/// Root "<Type>Outfit" with children Step0.. each holding a skinned mesh, and the skeleton copy the file
/// carries (Hips with Spine) as a second root.
inline std::shared_ptr<const Model> MakeOutfitModel(GirlType type, int steps = 12) {
    const std::string name(GirlTypeName(type));
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    ModelNode root;
    root.name = name + "Outfit";
    nodes.push_back(root);
    const int hips = steps + 1;
    for (int i = 0; i < steps; ++i) {
        ModelNode step;
        step.name = "Step" + std::to_string(i);
        step.parent = 0;
        step.mesh = i;
        step.skin = 0;
        nodes[0].children.push_back(static_cast<int>(nodes.size()));
        nodes.push_back(step);
        meshes.push_back(ModelMesh{name + "Step" + std::to_string(i), {}});
    }
    ModelNode hipsNode;
    hipsNode.name = "Hips";
    hipsNode.children = {hips + 1};
    nodes.push_back(hipsNode);
    ModelNode spine;
    spine.name = "Spine";
    spine.parent = hips;
    nodes.push_back(spine);
    ModelSkin skin{"Skin", {hips, hips + 1}, {Matrix4x4(1.0f), Matrix4x4(1.0f)}, hips};
    return std::make_shared<const Model>(name, std::move(nodes), std::move(meshes),
                                         std::vector<ModelSkin>{skin}, std::vector<AnimationClip>{});
}

struct OutfitTestScene {
    TempFolder folder;
    Engine engine;
    LogCapture logs;
    std::shared_ptr<YearData> year = std::make_shared<YearData>();
    /// Models handed out per girl type; a type mapped to null fails to load.
    std::map<GirlType, std::shared_ptr<const Model>> outfits;
    int loadCount = 0;
    GameObject* movee = nullptr;
    GameObject* hips = nullptr;
    TransformationManager* manager = nullptr;

    OutfitTestScene() {
        Paths::SetPersistentDataPath(folder.path());
        KeyValueStore::Open(folder / "prefs.sqlite");
        for (GirlType type : kAllGirlTypes) outfits[type] = MakeOutfitModel(type);
        LevelContent::RegisterTemplates(engine);
        TransformationContent::Register(engine);
        for (GirlType type : kAllGirlTypes) {
            engine.GetModule<AddressableAssets>().Register(
                "Outfits/" + std::string(GirlTypeName(type)),
                [this, type] {
                    ++loadCount;
                    return outfits[type];
                },
                TransformationContent::PrepareOutfit);
        }
        BuildPooler();
        BuildGirl();
        manager = &TransformationContent::Build(*movee);
        manager->yearData = year;
    }
    ~OutfitTestScene() {
        engine.Shutdown();
        KeyValueStore::Close();
        OutsideServices::Reset();
    }

    void BuildPooler() {
        Pool puffs;
        puffs.ObjectTemplate = "CloudBurst";
        puffs.initialPoolCount = 2;
        GameObject::Create("ObjectPooler")
            .AddComponent<ObjectPooler>()
            .m_PoolableObjectDictionary.emplace(PooleableObject::CloudBurst, puffs);
    }
    void BuildGirl() {
        GameObject& root = GameObject::Create("Player");
        movee = &GameObject::Create("HorizontalMovee", &root.transform());
        movee->SetTag(Tag::PLAYER);
        GameObject& girl = GameObject::Create("Girl", &movee->transform());
        hips = &GameObject::Create("Hips", &girl.transform());
        GameObject& spine = GameObject::Create("Spine", &hips->transform());
        GameObject& right = GameObject::Create("RightHand", &spine.transform());
        GameObject::Create("RightHandGrip", &right.transform());
        GameObject& left = GameObject::Create("LeftHand", &spine.transform());
        GameObject::Create("LeftHandGrip", &left.transform());
    }

    /// The game flow manager only as the keeper of the stored girl type: it never starts a level here.
    void AddGameManager() { GameObject::Create("GameManager").AddComponent<GameManager>().SetEnabled(false); }
    void Step(int frames = 1) { StepFrames(engine, frames); }
    void StepSeconds(double seconds) { test::StepSeconds(engine, seconds); }
    /// Puffs playing on the movee.
    int PuffCount() const {
        int count = 0;
        const Transform& t = movee->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const GameObject& child = t.GetChild(i)->gameObject();
            if (child.name() == "CloudBurst" && child.activeInHierarchy()) ++count;
        }
        return count;
    }
    /// Names of the outfit's step children that are shown.
    std::vector<std::string> ShownSteps() const {
        std::vector<std::string> shown;
        for (const Ref<GameObject>& step : manager->currentTransformations) {
            if (step && step->activeSelf()) shown.push_back(step->name());
        }
        return shown;
    }
};

}  // namespace pelmora::test
