#include "content/FirstScene.h"

#include "platform/core/GameObject.h"
#include "levels/ObjectPooler.h"
#include "content/AdvertCardContent.h"
#include "content/CharacterRenderContent.h"
#include "content/HeartContent.h"
#include "content/WeaponContent.h"
#include "content/InterfaceContent.h"
#include "content/LevelContent.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/GirlType.h"
#include "flow/HapticManager.h"
#include "flow/QualitySettingsHellper.h"
#include "flow/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"
#include "services/AdManager.h"
#include "services/AdjustManager.h"
#include "services/ControllerFirebase.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"

#include <memory>
#include <string>
#include <utility>

namespace pelmora {
namespace {

template <class T>
T& Manager(const char* name) {
    return GameObject::Create(name).AddComponent<T>();
}

void AddPacks(ProgressionManager& progression) {
    // In their authored order, with their step counts (won levels to unlock).
    for (GirlType type : kPackOrder) {
        auto pack = std::make_shared<ProgressObject>();
        pack->progressName = GirlTypeName(type);
        pack->maxProgression = GirlTypeFactsOf(type)->packSteps;
        progression.girlTypePackContainer.progressObjects.push_back(std::move(pack));
    }
}

// The named cues: name (the text bound to TryPlaySound), file under data/Sounds/, minimum interval.
struct NamedCue {
    const char* name;
    const char* file;
    float minInterval = 0.0f;
};
constexpr NamedCue kCues[] = {
    {"Button", "button"},
    {"GateGood", "gate_good"},
    {"GateBad", "gate_bad"},
    {"Kiss", "kiss", 0.05f},
    {"WarriorHit", "hit_warrior"},
    {"WitchHit", "hit_witch"},
    {"SingerHit", "hit_singer"},
    {"SuperHeroHit", "hit_superhero"},
    {"BrideHit", "hit_bride"},
    {"ManPay", "man_pay", 0.05f},
    {"CoinTick", "coin_tick", 0.06f},
    {"Outfit", "outfit"},
    {"PackStep", "pack_step"},
    {"PackClaim", "pack_claim"},
    {"ZoneLight", "zone_light"},
    {"Win", "win"},
    {"Lose", "lose"},
};
constexpr NamedCue kMusic[] = {{"MenuMusic", "music_menu"}, {"RunMusic", "music_run"}};
// Music sits under the cues.
constexpr float kMusicVolume = 0.8f;

// The switch on a source of its own, the named cues and loops straight through the output. A missing
// or damaged file leaves its cue without a clip: logged once here, then silent.
void AddSounds(SoundManager& manager) {
    AudioSource& source = manager.gameObject().AddComponent<AudioSource>();
    source.clip = AudioClip::Load("Sounds/switch");
    manager.sounds[SoundTrigger::Switch] = Ref<AudioSource>(&source);
    for (const NamedCue& cue : kCues) {
        manager.cues[cue.name] =
            SoundCue{AudioClip::Load(std::string("Sounds/") + cue.file), cue.minInterval};
    }
    for (const NamedCue& loop : kMusic) {
        manager.music[loop.name] =
            SoundCue{AudioClip::Load(std::string("Sounds/") + loop.file), 0.0f, kMusicVolume, true};
    }
}

}  // namespace

void FirstScene::Build(Engine& engine) {
    // Components made here are awoken together at the end of the build, in this order: the hub first,
    // then what GameManager's creation restores into (remote settings, availability, packs), then the
    // analytics, then the interface, then GameManager. The analytics subscribe to the hub before the
    // interface does, so a level's own reports come before those of the panels it opens (the won
    // panel's interstitial); they read GameManager only from their first update on.
    BuildScope build(engine);
    Manager<EventManager>("EventManager");
    Manager<RemoteConfigManager>("RemoteConfigManager");
    Manager<PackAvailabilityController>("PackAvailabilityController");
    AddPacks(Manager<ProgressionManager>("ProgressionManager"));
    LevelContent::AddToFirstScene(engine);  // object pooler and upgrades
    if (GameObject* pooler = GameObject::Find("ObjectPooler")) {
        HeartContent::AddPools(*pooler->GetComponent<ObjectPooler>());
        WeaponContent::AddPools(*pooler->GetComponent<ObjectPooler>());
    }
    Manager<Orvane_Manager>("Orvane_Manager");
    Manager<AdjustManager>("AdjustManager");
    Manager<ControllerFirebase>("ControllerFirebase");
    InterfaceContent::Build(engine);
    CharacterRenderContent::BuildHelper();
    Manager<GameManager>("GameManager");
    Manager<AdManager>("AdManager");  // after the analytics it reports through
    AdvertCardContent::Build();
    Manager<HapticManager>("HapticManager");
    AddSounds(Manager<SoundManager>("SoundManager"));
    Manager<QualitySettingsHellper>("QualitySettingsHellper");
}

}  // namespace pelmora
