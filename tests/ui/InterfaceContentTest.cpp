// What the player reads on the menu and the won panel: a title that stands out from the road behind it,
// and amounts that say what they are and show the coin they count.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

// Judges the interface by the draw list the UI system collects for a 540 by 960 screen, and by the
// label texts. SetUp brings the game to its menu; the won panel tests then set multipliedCoins
// before OpenGameWon, which fills the amounts. TextOf joins the runs of one item, since a label
// may be split into several.
std::string TextOf(const UiDrawItem& item) {
    std::string text;
    for (const TextRun& run : item.runs) text += run.text;
    return text;
}

// Shared edges count as covered, so a box covers itself.
bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

class InterfaceContent : public ::testing::Test {
  protected:
    void SetUp() override { scene.StartToMenu(); }
    const UiDrawList& Frame() { return scene.engine.GetModule<UiSystem>().CollectDrawList(540, 960); }
    GameTestScene scene;
};

TEST_F(InterfaceContent, TheMenuTitleIsDrawnOnAnOpaquePlate) {
    const UiDrawList& list = Frame();
    const ScreenRect title = GameObject::Find("Title")->GetComponent<RectTransform>()->GetScreenRect();
    bool plated = false;
    for (size_t i = 0; i < list.items.size(); ++i) {
        // Items are matched by place and not by wording: any text whose box covers the title's box
        // is a candidate.
        if (list.items[i].kind != UiDrawItem::Kind::Text || !Covers(list.items[i].rect, title)) continue;
        // Items earlier in the list are drawn first and so lie beneath the text; an image after it
        // would hide the title instead of backing it.
        for (size_t j = 0; j < i; ++j) {
            const UiDrawItem& under = list.items[j];
            if (under.kind == UiDrawItem::Kind::Image && under.color.a >= 1.0f &&
                Covers(under.rect, list.items[i].rect))
                plated = true;
        }
    }
    EXPECT_TRUE(plated);
}

TEST_F(InterfaceContent, WonAmountsHaveLabelsAndShowTheShippedCoinIcon) {
    LogCapture logs;
    GameManager::Instance->multipliedCoins = 1200;
    UIManager::Instance->OpenGameWon();
    int amountsWithCoin = 0;
    bool earned = false;
    for (const UiDrawItem& item : Frame().items) {
        earned = earned || TextOf(item) == "COINS EARNED";
        for (const TextRun& run : item.runs) {
            // A run naming an icon is not enough, as the picture must also exist among the
            // resources.
            if (!run.icon.empty() && Resources::Exists(run.icon.path, ResourceKind::Picture))
                ++amountsWithCoin;
        }
    }
    EXPECT_TRUE(earned);
    EXPECT_EQ(amountsWithCoin, 2);  // "1.2K" and "3.6K", each followed by its coin
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "has no icon"));
}

TEST_F(InterfaceContent, TheRewardedAmountOfTheLargestResultStaysInRange) {
    // Tripled, this is 3,000,000,000, above the int limit of 2,147,483,647, so the rewarded label
    // shows the limit as 2.147B instead of a wrapped negative number.
    GameManager::Instance->multipliedCoins = 1'000'000'000;  // three times that is no int
    UIManager::Instance->OpenGameWon();
    EXPECT_EQ(UIManager::Instance->normalWonCoins->text(), "1B <sprite index= 0>");
    EXPECT_EQ(UIManager::Instance->rewardedCoins->text(), "2.147B <sprite index= 0>");
}

}  // namespace
}  // namespace pelmora
