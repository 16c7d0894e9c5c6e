#include "content/GameContent.h"

#include "content/HeartContent.h"
#include "content/StateReport.h"
#include "content/CharacterRenderContent.h"
#include "content/GameOptions.h"
#include "content/DesktopContent.h"
#include "content/DevScene.h"
#include "content/FirstScene.h"
#include "content/ForkContent.h"
#include "content/GameEndContent.h"
#include "content/GateTemplates.h"
#include "content/InterfaceContent.h"
#include "content/LevelContent.h"
#include "content/ManContent.h"
#include "content/RunnerContent.h"
#include "content/TransformationContent.h"
#include "content/WeaponContent.h"
#include "flow/GameManager.h"
#include "flow/QualitySettingsHellper.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"
#include "services/LocalAds.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"
#include "ui/UIManager.h"

#include <filesystem>
#include <string>

namespace pelmora {
namespace {

void InstallServices(const GameOptions& options) {
    const std::filesystem::path data = Paths::persistentDataPath();
    LocalServicesOptions services;
    services.remoteConfigRequired = !options.remoteConfig.empty();
    services.remoteConfigFile = options.remoteConfig.empty() ? data / "remote-config.json"
                                                             : std::filesystem::path(options.remoteConfig);
    services.eventsFile =
        options.eventsOut.empty() ? data / "events.jsonl" : std::filesystem::path(options.eventsOut);
    services.adsMode = ParseAdsMode(options.ads).value_or(AdsMode::Fill);
    OutsideServices::InstallLocal(services);
    const AdsSetup ads = ServiceSettings::Load().ads;
    OutsideServices::LocalAdsService()->SetPace(ads.initSeconds, ads.advertSeconds);
}

template <class Read>
void AddGameField(StateReport& report, const char* name, Read read) {
    // The instance is looked up on each call, never captured, so the field gives null while there
    // is no game manager. The spelled-out return type lets nullptr and the value read share one
    // lambda.
    report.Add(name, [read]() -> nlohmann::json {
        if (!GameManager::Instance) return nullptr;
        return read(*GameManager::Instance);
    });
}

void AddStateFields(StateReport& report) {
    AddGameField(report, "level", [](const GameManager& g) { return g.level; });
    AddGameField(report, "coins", [](const GameManager& g) { return g.coins; });
    AddGameField(report, "accumulatedCoin", [](const GameManager& g) { return g.accumulatedCoin; });
    AddGameField(report, "multipliedCoins", [](const GameManager& g) { return g.multipliedCoins; });
    AddGameField(report, "gameActive", [](const GameManager& g) { return g.gameActive; });
    AddGameField(report, "gameOver", [](const GameManager& g) { return g.gameOver; });
    AddGameField(report, "soundOn", [](const GameManager& g) { return g._soundOn; });
    AddGameField(report, "vibrationOn", [](const GameManager& g) { return g._vibrationOn; });
    report.Add("adsShown", [] {
        const AdsShownCounts& shown = OutsideServices::LocalAdsService()->shown();
        return nlohmann::json{
            {"banner", shown.banner}, {"interstitial", shown.interstitial}, {"rewarded", shown.rewarded}};
    });
    report.Add("openPanels", [] {
        // Starting from an array keeps the field a list in both cases: without a UI manager it is
        // [], not null.
        nlohmann::json names = nlohmann::json::array();
        if (!UIManager::Instance) return names;
        for (PanelNames name : UIManager::Instance->OpenPanels())
            names.push_back(std::string(PanelNameText(name)));
        return names;
    });
}

}  // namespace

void GameContent::Install(Engine& engine, StateReport& report, const GameOptions& options) {
    // Before any save file is read or written, so a kill mid-save leaves nothing behind for long.
    PersistentFiles::RemoveStaleTemporaries(Paths::persistentDataPath());
    InstallServices(options);
    ForkContent::ForceGirlType(options.girlType);
    GameManager::StartAtLevel(options.startLevel);
    InterfaceContent::RegisterTemplates(engine);
    const RoadMaterials roads = GateTemplates::Register(engine);
    LevelContent::RegisterTemplates(engine);
    HeartContent::RegisterTemplates(engine);
    WeaponContent::RegisterTemplates(engine);
    ManContent::RegisterTemplates(engine);
    TransformationContent::Register(engine);
    GameEndContent::Register(engine);
    CharacterRenderContent::Register(engine);
    engine.scenes().RegisterScene(FirstScene::kName, [&engine] { FirstScene::Build(engine); });
    engine.scenes().RegisterScene(DevScene::kName, [&engine, roads] { DevScene::Build(engine, roads); });
    AddStateFields(report);
    RunnerContent::AddStateFields(report);
    GameEndContent::AddStateFields(report);
    ManContent::AddStateFields(report);
    TransformationContent::AddStateFields(report);
    InterfaceContent::AddStateFields(report);
    engine.scenes().LoadScene(FirstScene::kName);
    if (options.desktopControls) DesktopContent::Build();
    if (auto* quality = engine.FindObjectOfType<QualitySettingsHellper>())
        quality->targetFrameRate = options.fps;
}

}  // namespace pelmora
