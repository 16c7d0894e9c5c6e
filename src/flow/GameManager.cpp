#include "flow/GameManager.h"

#include "flow/EventManager.h"
#include "flow/PauseManager.h"
#include "flow/SaveSystem.h"
#include "flow/Tag.h"
#include "flow/Utility.h"
#include "platform/audio/Audio.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/math/ScalarMath.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "progression/ProgressionManager.h"
#include "run/PlayerManager.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"
#include "services/OutsideServices.h"
#include "services/StoreReviewService.h"
#include "ui/UIManager.h"

#include <utility>

namespace pelmora {
namespace {

constexpr const char* kVibrationKey = "VibrationOn";
constexpr const char* kSoundKey = "SoundOn";
constexpr const char* kGirlTypeKey = "GirlType";

void StoreFlag(const char* key, bool value) {
    KeyValueStore::SetInt(key, value ? 1 : 0);
    KeyValueStore::Save();
}

// A damaged or hand-edited player file may hold a level below 1 or negative coins: play from the
// lowest sane value rather than from a level that does not exist.
int AtLeast(int saved, int lowest, const char* what) {
    if (saved >= lowest) return saved;
    Debug::LogWarning(std::string("The player file holds ") + what + " " + std::to_string(saved) +
                      "; playing with " + std::to_string(lowest));
    return lowest;
}

}  // namespace

void GameManager::Awake() {
    ClaimInstance();
    RestorePlayer();
}

void GameManager::RestorePlayer() {
    std::optional<PlayerData> data = SaveSystem::LoadPlayer();
    ProgressionManager* progression = ProgressionManager::Instance;
    auto& packs = progression ? progression->girlTypePackContainer.progressObjects
                              : progessObjectsContainer.progressObjects;
    if (data) {
        coins = AtLeast(data->coins, 0, "coins");
        level = AtLeast(data->currentLevel, 1, "level");
        const auto& saved = data->progressionPersistentData;
        // A longer saved list than there are packs restores what fits; the extra records have no pack.
        for (size_t i = 0; i < saved.size() && i < packs.size(); ++i) packs[i]->persistentData = saved[i];
        if (saved.size() > packs.size())
            Debug::LogWarning("The player file holds " + std::to_string(saved.size()) + " pack records for " +
                              std::to_string(packs.size()) + " packs; the extra records are ignored");
    } else {
        coins = 0;
        level = 1;
    }
    if (startLevel_) level = *std::exchange(startLevel_, std::nullopt);
    // Every pack, saved or not: one without a record may already be claimed or need no steps.
    for (const auto& pack : packs) pack->CheckUnlocked();
    if (progression) progression->OrderProgression();
}

void GameManager::StartAtLevel(std::optional<int> level) {
    startLevel_ = level;
}

void GameManager::Start() {
    if (Instance != this) return;  // a duplicate on its way out must not load, start or end levels
    SetVibrationOn(VibrationOn());
    ApplySound(SoundOn());  // a stored "off" must silence the very first level too
    LoadLevel();
    if (UIManager::Instance) UIManager::Instance->UpdateLevelText();
    EventManager::Instance->OnLevelLoad.Subscribe(this, &GameManager::RequestReview);
    if (UIManager::Instance) UIManager::Instance->UpdateCoinsAmount();
}

void GameManager::Update() {
    if (Instance != this) return;
    FindPlayer();
    HandleFirstTouch();
    HandleDeveloperKeys();
}

// Tries again each frame while the reference is empty, because the player comes with a scene that
// may still be loading.
void GameManager::FindPlayer() {
    if (playerManager) return;
    GameObject* player = GameObject::FindWithTag(Tag::PLAYER);
    if (player) playerManager = player->GetComponentInParent<PlayerManager>();
}

void GameManager::HandleFirstTouch() {
    if (firstTouch || !Input::GetMouseButtonDown(0) || Utility::IsPointerOverUIObject()) return;
    StartRunByTap();
}

void GameManager::StartRunByTap() {
    if (firstTouch || !UIManager::Instance || !playerManager || isWardrobeOpen) return;
    firstTouch = true;
    playerManager->OnLevelStart(level);
    UIManager::Instance->OnLevelStart(level);
    EventManager::Instance->OnLevelStart.Raise(level);
    gameActive = true;
    gameOver = false;
}

void GameManager::HandleDeveloperKeys() {
    // Space is a tap while the pause card is up or a button has keyboard focus.
    const EventSystem* events = engine().FindModule<EventSystem>();
    const bool spaceTaps = PauseManager::IsGamePaused() || (events && events->focusedButton());
    if (Input::GetKeyDown(KeyCode::Space) && !spaceTaps)
        Time::SetTimeScale(Time::timeScale() > 0.0f ? 0.0f : 1.0f);
    if (Input::GetKeyDown(KeyCode::N)) EndLevelByKey(true);
    if (Input::GetKeyDown(KeyCode::L)) EndLevelByKey(false);
}

void GameManager::EndLevelByKey(bool won) {
    if (gameOver) return;
    if (playerManager) playerManager->StopRun();
    // The game end, when it decided, wrote the result; before it the dollars count once.
    if (won && multipliedCoins == 0) multipliedCoins = accumulatedCoin;
    if (won) {
        GameWon("notSet");
    } else {
        GameLose("notSet");
    }
}

// Handlers run before the flags change, so they still see gameActive as it was during play. Once
// gameOver is set, further wins or losses are ignored until the next first touch clears it.
void GameManager::GameWon(const std::string& /*extraLevelFinishReason*/) {
    if (gameOver) return;
    EventManager::Instance->OnLevelWon.Raise(level);
    gameActive = false;
    gameOver = true;
}

void GameManager::GameLose(const std::string& /*hitObject*/) {
    if (gameOver) return;
    EventManager::Instance->OnLevelLose.Raise(level);
    gameActive = false;
    gameOver = true;
}

void GameManager::AdvanceLevel() {
    // A second click during the change would reload twice and, here, skip a level.
    if (levelChangeUnderWay) return;
    LoadLevel();
    EventManager::Instance->OnLevelAdvance.Raise();
    if (Orvane_Manager* analytics = Orvane_Manager::Instance) {
        switch (lastMoneyIncreaseReason) {
            case LastMoneyIncreaseReason::LevelComplete:
                analytics->CompleteTransaction(accumulatedCoin, TransactionSourceType::LevelCompleted);
                break;
            case LastMoneyIncreaseReason::Claim3x:
                analytics->CompleteTransaction(accumulatedCoin, TransactionSourceType::Claim3x);
                break;
            case LastMoneyIncreaseReason::ClaimMinigame:
                analytics->CompleteTransaction(accumulatedCoin, TransactionSourceType::ClaimMinigame);
                break;
            case LastMoneyIncreaseReason::Default:
                break;
        }
    }
    level = ScalarMath::SaturatedInt(std::int64_t{level} + 1);
    if (UIManager::Instance) UIManager::Instance->UpdateLevelText();
    firstTouch = false;
    coins = ScalarMath::SaturatedInt(std::int64_t{coins} + accumulatedCoin);
    accumulatedCoin = 0;
    multipliedCoins = 0;
}

// Unlike AdvanceLevel, this drops the level's coins instead of banking them and leaves the level
// number alone.
void GameManager::RetryLevel() {
    if (levelChangeUnderWay) return;
    LoadLevel();
    EventManager::Instance->OnLevelRestart.Raise();
    accumulatedCoin = 0;
    multipliedCoins = 0;
    firstTouch = false;
}

void GameManager::IncreaseAccumulatedCoinInGame(int amount) {
    accumulatedCoin = ScalarMath::SaturatedInt(std::int64_t{accumulatedCoin} + amount);
    if (UIManager::Instance) UIManager::Instance->UpdateCoinsAmount();
}

int GameManager::GetCurrentCoinAmount() const {
    return ScalarMath::SaturatedInt(std::int64_t{accumulatedCoin} + coins);
}

void GameManager::AsyncLoad(SceneNames sceneName) {
    StartCoroutine(SceneLoadRoutine(sceneName));
}

// The first open loads the scene directly; later changes go through the UI's CloseScene. With no
// UI after the first open nothing is loaded and the flag stays clear.
void GameManager::LoadLevel() {
    if (isFirstOpen) {
        levelChangeUnderWay = true;
        AsyncLoad(SceneNames::Dev);
    } else if (UIManager::Instance) {
        levelChangeUnderWay = true;
        UIManager::Instance->CloseScene();
    }
}

Coroutine GameManager::SceneLoadRoutine(SceneNames sceneName) {
    // One load at a time: a second request ends here without touching the flags of the first.
    if (loadingScene) co_return;
    loadingScene = true;
    UIManager* ui = UIManager::Instance;
    if (ui && isFirstOpen) {
        ui->OpenPanel(PanelNames::LoadingScreen, true);
    } else if (ui) {
        ui->CloseAllPanels();
    }
    const auto operation = engine().scenes().LoadSceneAsync(SceneName(sceneName));
    while (!operation->isDone) co_await NextFrame{};
    // The instance is read again because the UI may have been replaced or destroyed while the
    // routine waited.
    if ((ui = UIManager::Instance)) {
        ui->ClosePanel(PanelNames::LoadingScreen);
        ui->OpenPanel(PanelNames::MainMenu);
        if (!isFirstOpen) ui->OpenScene();
    }
    EventManager::Instance->OnLevelLoad.Raise();
    // Cleared after the event, so OnLevelLoad handlers can still tell the first load from later
    // ones.
    isFirstOpen = false;
    loadingScene = false;
    levelChangeUnderWay = false;
}

// RestorePlayer matches records by index, so the container is refreshed from ReturnToOriginalOrder
// before the save reads it.
void GameManager::SavePlayer() {
    if (ProgressionManager::Instance)
        progessObjectsContainer = ProgressionManager::Instance->ReturnToOriginalOrder();
    SaveSystem::SavePlayer(*this);
}

// Runs at each OnLevelLoad and asks when the level equals the configured one, or 2 without remote
// configuration. The review flow is launched only if the request returns code 0.
void GameManager::RequestReview() {
    const int reviewLevel =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetReviewShowLevel() : 2;
    if (reviewLevel != level) return;
    StoreReviewService& review = OutsideServices::StoreReview();
    review.RequestReviewFlow([&review](int errorCode, const ReviewInfo& info) {
        if (errorCode == 0) review.LaunchReviewFlow(info);
    });
}

// Saving on lost focus and on pause matters because a mobile system may end a background app
// without a quit call.
void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SavePlayer();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SavePlayer();
}

void GameManager::OnApplicationQuit() {
    SavePlayer();
}

bool GameManager::VibrationOn() {
    if (!KeyValueStore::HasKey(kVibrationKey)) {
        SetVibrationOn(true);
        return true;
    }
    return KeyValueStore::GetInt(kVibrationKey, 1) == 1;
}

void GameManager::SetVibrationOn(bool value) {
    StoreFlag(kVibrationKey, value);
    _vibrationOn = value;
    Haptics::SetEnabled(value);
}

bool GameManager::SoundOn() {
    if (!KeyValueStore::HasKey(kSoundKey)) {
        _soundOn = true;
        return true;
    }
    return KeyValueStore::GetInt(kSoundKey, 1) == 1;
}

void GameManager::SetSoundOn(bool value) {
    StoreFlag(kSoundKey, value);
    ApplySound(value);
}

// Applies the setting without storing it, so Start can use it on the value it has just read.
void GameManager::ApplySound(bool value) {
    _soundOn = value;
    engine().GetModule<Audio>().SetPaused(!value);
}

GirlType GameManager::LastGirlType() const {
    const int stored = KeyValueStore::GetInt(kGirlTypeKey, 0);
    // A value no type has (an edited or damaged settings store) would index past every per-type table.
    if (stored < 0 || static_cast<std::size_t>(stored) >= kGirlTypeCount) {
        Debug::LogWarning("Settings key \"GirlType\" holds " + std::to_string(stored) +
                          ", which is no girl type; using Princess");
        return GirlType::Princess;
    }
    return static_cast<GirlType>(stored);
}

void GameManager::SetLastGirlType(GirlType value) {
    KeyValueStore::SetInt(kGirlTypeKey, static_cast<int>(value));
    KeyValueStore::Save();
}

}  // namespace pelmora
