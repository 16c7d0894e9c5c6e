// Owns the player's progress during play: level number, banked and running coins, and the level's life.
#pragma once

#include "flow/GirlType.h"
#include "flow/LastMoneyIncreaseReason.h"
#include "flow/SceneNames.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "progression/ProgessObjectsContainer.h"

#include <optional>
#include <string>

namespace pelmora {

class PlayerManager;

/// Persistent. Restores the player at creation, loads "Dev" at its first update, starts each run on the
/// first touch off the interface, ends it once, advances or retries, saves on focus loss, pause and quit.
class GameManager : public Singleton<GameManager> {
  public:
    bool gameActive = false;
    bool gameOver = false;
    bool firstTouch = false;
    int coins = 0;
    int level = 1;
    int accumulatedCoin = 0;
    int multipliedCoins = 0;
    LastMoneyIncreaseReason lastMoneyIncreaseReason = LastMoneyIncreaseReason::Default;
    ProgessObjectsContainer progessObjectsContainer;
    bool isFirstOpen = true;
    bool isWardrobeOpen = false;
    bool _vibrationOn = true;
    bool _soundOn = true;
    bool loadingScene = false;
    /// From the start of a level change (curtain or first load) until its scene has loaded; retry and
    /// advance requests meanwhile are ignored.
    bool levelChangeUnderWay = false;
    Ref<PlayerManager> playerManager;

    bool GameOver() const { return gameOver; }
    void SetGameOver(bool value) { gameOver = value; }
    /// "VibrationOn": a missing key is stored as on. Writing stores, flushes and switches haptics.
    bool VibrationOn();
    void SetVibrationOn(bool value);
    /// "SoundOn": a missing key reads as on without storing. Writing stores, flushes and pauses or
    /// resumes the game's audio.
    bool SoundOn();
    void SetSoundOn(bool value);
    /// "GirlType": the girl type of the last run (Princess when none).
    GirlType LastGirlType() const;
    void SetLastGirlType(GirlType value);

    /// Ends the level as won unless it is already over.
    void GameWon(const std::string& extraLevelFinishReason);
    /// Ends the level as lost unless it is already over.
    void GameLose(const std::string& hitObject);
    /// Next level: scene transition, advance event, coin transaction, level + 1, coins banked.
    /// Ignored while a level change is under way.
    void AdvanceLevel();
    /// Replays the level, discarding its unbanked coins. Ignored during a level change, like AdvanceLevel.
    void RetryLevel();
    void IncreaseAccumulatedCoinInGame(int amount);
    /// Banked coins plus the level's coins.
    int GetCurrentCoinAmount() const;
    /// Starts the scene-load routine; a request while one runs is dropped.
    void AsyncLoad(SceneNames sceneName);
    /// At once on the first open, else through the interface's closing curtain.
    void LoadLevel();
    void SavePlayer();
    /// On every level load: asks the store for a review at the configured level.
    void RequestReview();
    /// Starts the run as the level's first tap off the interface does (a tap key calls it too); nothing
    /// once the run has started, or while the wardrobe is open.
    void StartRunByTap();
    /// Developer option: the next restore plays this level instead of the saved one (once).
    static void StartAtLevel(std::optional<int> level);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void RestorePlayer();
    /// Pauses or resumes the game's audio and updates the cache; stores nothing.
    void ApplySound(bool value);
    void FindPlayer();
    void HandleFirstTouch();
    void HandleDeveloperKeys();
    /// Ends a running level by a developer key: the run stops where she stands, as the game end would
    /// stop it; a win before the game end pays the collected dollars once over.
    void EndLevelByKey(bool won);
    Coroutine SceneLoadRoutine(SceneNames sceneName);

    static inline std::optional<int> startLevel_;
};

}  // namespace pelmora
