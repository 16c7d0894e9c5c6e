// The interface controller: named panels, tween ids, heads-up texts, the scene curtain and the coin payout.
#pragma once

#include "flow/IncrementalType.h"
#include "flow/LastMoneyIncreaseReason.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UiDrawList.h"
#include "services/InterstitialPlacement.h"
#include "ui/UINeedleAndAdverts.h"
#include "ui/UIPanels.h"
#include "ui/UIPanelsAndHud.h"
#include "ui/UIPayout.h"
#include "ui/UIUpgradesAndSettings.h"
#include "ui/UIWonFlow.h"

#include <functional>
#include <string>
#include <vector>

namespace pelmora {

class Animator;
class Button;
class ClaimPackRenderManager;
class GameManager;
class GameObject;
class Image;
class ProgressObject;
class RectTransform;
class Reward;
class Text;
class Transform;

/// Persistent when isSingleton is set. Panels open while their root object is active; the tween sets
/// registered under the ids below are scene content that these operations restart. The operations are
/// done by five parts (panels and heads-up texts, payout, won flow, needle and adverts, upgrades and
/// settings), to which this class forwards.
class UIManager : public Singleton<UIManager> {
  public:
    static constexpr const char* GAME_WON_OPEN = "GameWonOpen";
    static constexpr const char* GAME_WON_CLOSE = "GameWonClose";
    static constexpr const char* GAME_LOSE_OPEN = "GameLoseOpen";
    static constexpr const char* GAME_LOSE_CLOSE = "GameLoseClose";
    static constexpr const char* SCENE_TRANSITION_OPEN = "TransitionOpen";
    static constexpr const char* SCENE_TRANSITION_CLOSE = "TransitionClose";
    static constexpr const char* PROGRESSION_OPEN = "ProgressionOpen";
    static constexpr const char* PROGRESSION_CLOSE = "ProgressionClose";
    static constexpr const char* UNLOCKED_OPEN = "UnlockedOpen";
    static constexpr const char* UNLOCKED_CLOSE = "UnlockedClose";
    static constexpr const char* LOCKED_OPEN = "LockedOpen";
    static constexpr const char* LOCKED_CLOSE = "LockedClose";
    /// Id of the coin counter's own effect, configured with the counter.
    static constexpr const char* COIN_INCREASE = "CoinIncrease";
    /// Anchored x of the curtain at rest, and the distance of each of its moves (interface units).
    static constexpr float kCurtainRestX = 660.0f;

    bool isSingleton = true;
    bool debug = false;
    Ref<Text> coinText;
    Ref<Text> rewardedCoins;
    Ref<Text> normalWonCoins;
    Ref<Text> levelText;
    std::string uiSpaceDollarTemplate;  ///< template name of one flying dollar
    Ref<RectTransform> gameWonCanvasRect;
    Ref<RectTransform> dollarTarget;
    /// The won panel's texts the payout dollars fly beside, never over.
    std::vector<Ref<RectTransform>> payoutClearOf;
    Ref<Animator> toastAnimator;  ///< its trigger "Toast" tells that no video is available
    Ref<Image> Vibration;
    Ref<Image> Sound;
    TextureRef VibrationOn, VibrationOff, SoundOn, SoundOff;
    Ref<RectTransform> sceneTransitionRect;
    UIPanels UIPanelsDictionary;
    bool gameWonOpen = false;
    bool gameLoseOpen = false;
    bool isNextButtonClicked = false;
    bool isProgressionButtonClicked = false;
    Ref<Image> progressionImage, progressionOutlineImage, progressionDisabledImage;
    Ref<Text> progressionText;
    bool progressionOpen = false;
    /// The pack the win flow is about; the packs live in ProgressionManager for the whole game.
    ProgressObject* currentProgressObject = nullptr;
    Ref<Image> claimImage, claimOutlineImage;
    Ref<Text> claimPackName;
    bool progressionClaimOpen = false;
    Ref<Text> incrementalYearLevelText, incrementalYearPriceText, incrementalYearName;
    Ref<Text> incrementalDudeIncomeLevelText, incrementalDudeIncomePriceText, incrementalIncomeText;
    Ref<Image> incrementalYearImage, incremental_Year_DollarImage, incremental_Year_PlayImage;
    Ref<Image> incrementalIncomeImage, incremental_Income_DollarImage, incremental_Income_PlayImage;
    Ref<Button> incrementalYearButton, incrementalDudeIncomeButton;
    Color grayScaleColor = Color::FromBytes(140, 140, 140);
    Color defaultColor = Color::White();
    bool isIncrementalButtonClicked = false;
    Ref<GameObject> UIMultiplier;
    Ref<GameObject> rewarded3XIndicator;
    Ref<RectTransform> uiMultiplierIndicator;
    float uiMultiplierIndicatorRighMostPosition = 100.0f;  ///< needle amplitude, interface units
    float uiMultiplierMoveSpeed = 3.0f;                    ///< needle angular speed, radians per second
    int UIMultiplyAmount = 3;
    bool canShowUIMultiplier = false;
    bool canMoveUIMultiplyIndicator = false;
    InterstitialPlacement interstitialPlacement = InterstitialPlacement::AfterCoins;
    Ref<ClaimPackRenderManager> claimPackRenderManager;  ///< the claim panel's turning character
    Ref<Button> rewardedClaimButton;  ///< the won panel's video claim, shown only for a result above 0

    /// Opens one panel, closing all others first when asked; a missing name is logged.
    void OpenPanel(PanelNames panelName, bool closeOtherPanels);
    void OpenPanel(const std::vector<PanelNames>& names, bool closeOtherPanels);
    /// Opens the panel after `delay` seconds of game time.
    void OpenPanel(PanelNames name, bool closeOtherPanels, float delay);
    /// Opens the panel unless it is already open; closes nothing.
    void OpenPanel(PanelNames panelName);
    void ClosePanel(PanelNames panelName);
    void CloseAllPanels();
    /// Names of the panels open now, in dictionary order.
    std::vector<PanelNames> OpenPanels() const;

    void UpdateCoinsAmount();
    void UpdateLevelText();
    void SetupLoading();
    void CoinIncreaseAnimation();

    /// The curtain covers the screen in 1 s, then the game scene reloads.
    void CloseScene();
    /// The curtain leaves to the left in 1 s and returns to its rest place.
    void OpenScene();

    /// Counts the coin text up and flies max(2, amount) dollars to it; the callback runs when the last
    /// arrives.
    void GiveMoney(int amount, std::function<void()> dollarsGivenCallback, int defaultAccumulated);
    void CreateUISpaceDollars(int count, std::function<void()> dollarsGivenCallback);
    /// A transparent dollar near the screen centre under gameWonCanvasRect; null without a template.
    GameObject* CreateSingleSpaceDollar(int screenWidth, int screenHeight);

    void OnLevelStart(int level);
    /// Advances the current pack, then shows its bar and the claim or won panel.
    void OnLevelWon(int level);
    void OnLevelFail(int level);
    void OnLevelAdvanceRetry();
    void OnLevelLoad();
    void IncrementalPurchaseCallback(IncrementalType type);
    void CloseLevelWonAnimation();

    /// The first locked pack one step further, its bar filling over a second after a second's wait;
    /// no pack (currentProgressObject null) once every pack is unlocked.
    void OnProgression();
    void OpenProgression();
    void CloseProgression();
    /// The claim panel of currentProgressObject.
    void OpenProgressionClaimPanel();
    void CloseProgressionClaimPanel();
    void OnProgressionUnlocked();
    void OnProgressionStillLocked();
    /// The won panel alone, its opening tweens once per showing.
    void OpenGameWon();
    /// Fills the won panel's amounts and starts or hides the mini-game (setup list of GameWin).
    void SetupGameWon();
    void ShowUIMultiplier();
    void HideUIMultiplier();
    /// The claim multiplier of the needle at anchored x.
    static int MultiplierAt(float needleX);

    // Buttons.
    void UnlockedProgressNextButtonClicked();
    void UnlockedProgressSimpleNextButtonClicked();
    void NextLevelSimpleClicked();
    void NextLevelRewardedClicked();
    void IncrementalYearButtonPurchaseClicked();
    void IncrementalYearButtonRewardedClicked();
    void IncrementalIncomeButtonPurchaseClicked();
    void IncrementalIncomeButtonRewardedClicked();
    void ToggleVibration();
    void ToggleSound();

    /// Plays a rewarded video for the reward, or shows the toast and frees the buttons when none is
    /// available.
    void ShowRewarded(const Reward& reward);
    /// Created once and shared: advances the level.
    const std::function<void()>& GetGameWonUIAction();
    /// Texts, then the income button's mode, then the year button's.
    void UpdateIncrementalButtons();
    void UpdateIncrementalButtonTexts();
    void UpdateIncrementalIncomeFunctionality();
    void UpdateIncrementalYearFunctionality();
    void UpdateVibrationAndSoundIcons();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The five parts of the work; each works on the fields above.
    UIPanelsAndHud panels_{*this};
    UIPayout payout_{*this};
    UIWonFlow wonFlow_{*this};
    UINeedleAndAdverts needle_{*this};
    UIUpgradesAndSettings upgrades_{*this};
    bool subscribed_ = false;
};

}  // namespace pelmora
