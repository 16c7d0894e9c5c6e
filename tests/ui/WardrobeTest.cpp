// The wardrobe as the player meets it: opened from the menu, the available types first, an era slider,
// a strip of pages that snaps, and no run started by a touch while it is open.
#include "RenderTestScene.h"

#include "content/WardrobeContent.h"
#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "progression/PackAvailabilityController.h"
#include "ui/WardrobeUIManager.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using Shown = std::vector<std::pair<GirlType, int>>;
constexpr GirlType P = GirlType::Princess, W = GirlType::Warrior, Wi = GirlType::Witch, Br = GirlType::Bride,
                   S = GirlType::Singer, SH = GirlType::SuperHero, Ba = GirlType::Baddie,
                   HF = GirlType::HighFashion;

class Wardrobe : public ::testing::Test {
  protected:
    Wardrobe() : wardrobe(*scene.engine.FindObjectOfType<WardrobeUIManager>()) {}
    /// Taps the named element through the real pointer path, then lets the tweens settle.
    void Tap(const char* name) {
        ASSERT_TRUE(UiTestDriver::TapButton(*scene.input, name, scene.NextFrameTime())) << name;
        scene.StepSeconds(0.5);
    }
    void Open() { Tap(WardrobeContent::kOpenButton); }
    void Close() { Tap(WardrobeContent::kCloseButton); }
    void Swipe(float dx) {
        Vector2 c;
        ASSERT_TRUE(UiTestDriver::CenterOf("WardrobeScroll", c));
        UiTestDriver::Drag(*scene.input, c, c + Vector2(dx, 0), scene.NextFrameTime(), 0.1);
        scene.StepSeconds(0.6);
    }

    RenderTestScene scene;
    WardrobeUIManager& wardrobe;
};

TEST_F(Wardrobe, ListsTheAvailableTypesFirstAndDarkensTheOthers) {
    struct Case {
        GirlType claimed;  // Princess: nothing claimed
        std::vector<GirlType> order;
        size_t available;
    };
    const Case cases[] = {
        {P, {P, W, Wi, Br, S, SH, Ba, HF}, 2},
        {Ba, {P, W, Ba, Wi, Br, S, SH, HF}, 3},  // a claim shows at the next opening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GirlTypeName(c.claimed));
        if (c.claimed != P) PackAvailabilityController::Instance->SetPackAvailability(c.claimed, true);
        Open();
        ASSERT_EQ(wardrobe.wardrobeButtonList.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            const bool available = i < c.available;
            EXPECT_EQ(wardrobe.wardrobeButtonList[i].girlType_, c.order[i]) << i;
            EXPECT_EQ(wardrobe.wardrobeButtons[i]->interactable, available) << i;
            EXPECT_EQ(wardrobe.imageFills[i]->color, available ? Color::Clear() : Color::Black()) << i;
            const std::string icon = "ProgressMainSprites/" + std::string(GirlTypeName(c.order[i]));
            EXPECT_EQ(wardrobe.imageIcon[i]->picture.path, icon);
            // A locked type is its icon's dark silhouette, not a black square, and is named all the same.
            EXPECT_EQ(wardrobe.imageFills[i]->picture.path, icon) << i;
            EXPECT_EQ(wardrobe.buttonNames[i]->text(), Utility::SpacedUpperCase(GirlTypeName(c.order[i])));
        }
        Close();
    }
}

TEST_F(Wardrobe, TheSliderChoosesTheEraShownAndReportsIt) {
    Open();
    // The slider holds whole eras, so a value between two shows the nearer one.
    const std::pair<float, int> cases[] = {{7.4f, 7}, {0.4f, 0}, {11.0f, 11}};
    for (const auto& [value, era] : cases) {
        SCOPED_TRACE(value);
        wardrobe.eraSlider->SetValue(value);
        EXPECT_EQ(wardrobe.currentEra, era);
        EXPECT_EQ(scene.CountAction("wardrobe_slider_value_change_Princess_" + std::to_string(era)), 1);
    }
    EXPECT_EQ(scene.Shown(), (Shown{{P, 12}}));  // her final outfit is not won yet: shown locked
    // Dragged by the pointer from the right end back to just short of the middle (5.5).
    Vector2 c;
    ASSERT_TRUE(UiTestDriver::CenterOf("EraSlider", c));
    UiTestDriver::Drag(*scene.input, c + Vector2(200, 0), c - Vector2(20, 0), scene.NextFrameTime(), 0.1);
    scene.StepSeconds(0.3);
    EXPECT_EQ(wardrobe.currentEra, 5);
    EXPECT_EQ(scene.Shown(), (Shown{{P, 5}}));
}

// The track's two ends are the first and the last era: a drag that stops just short of an end, as a
// finger does, reaches it.
TEST_F(Wardrobe, TheSlidersEndsReachTheFirstAndLastEras) {
    Open();
    GameObject* track = GameObject::Find("EraSlider");
    ASSERT_NE(track, nullptr);
    const ScreenRect r = track->GetComponent<RectTransform>()->GetScreenRect();
    const float y = r.y + r.height * 0.5f;
    const Vector2 nearLeft{r.x + r.width * 0.03f, y}, nearRight{r.x + r.width * 0.97f, y};
    UiTestDriver::Drag(*scene.input, nearLeft, nearRight, scene.NextFrameTime(), 0.1);
    scene.StepSeconds(0.3);
    EXPECT_EQ(wardrobe.currentEra, 11);
    UiTestDriver::Drag(*scene.input, nearRight, nearLeft, scene.NextFrameTime(), 0.1);
    scene.StepSeconds(0.3);
    EXPECT_EQ(wardrobe.currentEra, 0);
}

TEST_F(Wardrobe, ChoosingAnAvailableTypeShowsHerAndTheChoiceSurvivesClosing) {
    PackAvailabilityController::Instance->SetPackAvailability(HF, true);
    Open();
    wardrobe.eraSlider->SetValue(4.0f);
    Tap("WardrobeTypeButton2");  // HighFashion, listed third
    EXPECT_EQ(wardrobe.currentActiveGirltype, HF);
    EXPECT_EQ(wardrobe.packName->text(), "HIGH FASHION ");
    EXPECT_EQ(scene.CountAction("wardrobe_button_HighFashion"), 1);
    EXPECT_EQ(scene.Shown(), (Shown{{HF, 4}}));
    Tap("WardrobeTypeButton3");  // Witch: locked, nothing happens
    EXPECT_EQ(wardrobe.currentActiveGirltype, HF);
    EXPECT_EQ(scene.Shown(), (Shown{{HF, 4}}));
    Close();
    EXPECT_EQ(ClaimRenderHelper::Instance->claimGo.Get(), nullptr);
    wardrobe.wardrobeButtons[0]->onClick.Invoke();  // unbound at closing
    EXPECT_EQ(wardrobe.currentActiveGirltype, HF);
    Open();
    EXPECT_EQ(scene.Shown(), (Shown{{HF, 4}}));
    EXPECT_FLOAT_EQ(wardrobe.eraSlider->value(), 4.0f);
}

TEST_F(Wardrobe, WhileOpenATouchDoesNotStartTheRun) {
    Open();
    wardrobe.OpenWardrobeUI();  // a second opening changes nothing
    EXPECT_EQ(scene.CountAction("wardrobe_open_button"), 1);
    EXPECT_TRUE(GameManager::Instance->isWardrobeOpen);
    scene.Tap({270, 700});
    EXPECT_FALSE(GameManager::Instance->gameActive);
    Close();
    wardrobe.CloseWardrobeUI();
    EXPECT_EQ(scene.CountAction("wardrobe_close_button"), 1);
    EXPECT_FALSE(GameManager::Instance->isWardrobeOpen);
    EXPECT_FALSE(GameObject::Find("WardrobeScreen"));  // hidden once its close tween ends
    scene.Tap({270, 700});
    EXPECT_TRUE(GameManager::Instance->gameActive);
}

// A part-filled last page is still a page, so a type count that is no multiple of the page never loses
// its last types.
TEST_F(Wardrobe, EveryTypeHasAButtonOnAPageOfTheStrip) {
    const struct { int buttons, pages; } cases[] = {{1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    for (const auto& c : cases) EXPECT_EQ(WardrobeContent::PageCount(c.buttons), c.pages) << c.buttons;

    EXPECT_EQ(wardrobe.wardrobeButtons.size(), kGirlTypeCount);
    ASSERT_TRUE(wardrobe.pagedScrollView && wardrobe.pagedScrollView->content);
    EXPECT_EQ(wardrobe.pagedScrollView->content->transform().childCount(),
              WardrobeContent::PageCount(static_cast<int>(kGirlTypeCount)));
}

TEST_F(Wardrobe, TheStripSnapsToWholePagesAndReopensOnTheFirst) {
    Open();
    ScrollRect& strip = *wardrobe.pagedScrollView;
    EXPECT_EQ(strip.pageCount(), 2);
    Swipe(-350);  // most of a page to the left
    EXPECT_EQ(strip.currentPage(), 1);
    EXPECT_FLOAT_EQ(strip.pagePosition(), 1.0f);
    Vector2 locked;
    ASSERT_TRUE(UiTestDriver::CenterOf("WardrobeTypeButton4", locked));
    EXPECT_GT(locked.x, 0.0f);
    EXPECT_LT(locked.x, 540.0f);  // the second page's buttons are on the screen
    Swipe(100);                   // under half a page: back where it was
    EXPECT_EQ(strip.currentPage(), 1);
    LogCapture logs;
    strip.GoToPage(5);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Page 5 is out of range (2 pages)"));
    EXPECT_EQ(strip.currentPage(), 1);
    Close();
    Open();
    EXPECT_EQ(strip.currentPage(), 0);
    EXPECT_FLOAT_EQ(strip.pagePosition(), 0.0f);
}

}  // namespace
}  // namespace pelmora
