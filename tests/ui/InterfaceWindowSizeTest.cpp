// The interface at any window size, portrait or landscape: nothing overlaps or leaves the screen, the
// payout dollars land on the coin counter, and every number fits its box at the widest value it can take.
#include "TestWindowSize.h"
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/sdl/GlFontAtlas.h"
#include "platform/sdl/GlTextLayout.h"
#include "platform/storage/Paths.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestDriver.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "content/WardrobeContent.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::WindowSize;

// The ends of the supported range in both orientations, the default window, and phone and tablet shapes.
const WindowSize kWindows[] = {{360, 640}, {540, 960},   {1080, 1920}, {2160, 3840}, {960, 540},
                               {640, 360}, {3840, 2160}, {1080, 2400}, {1536, 2048}, {2048, 1536}};

// With a spanning 0 to 100, a box starting at 99.6 only touches it (99.6 + 0.5 is past 100), while
// one starting at 99 overlaps.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float kTouch = 0.5f;  // rects that only share an edge do not overlap
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

std::string Describe(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class InterfaceAtWindowSize : public ::testing::TestWithParam<WindowSize> {
  protected:
    // The size changes after the menu is up, so the running interface has to adapt to it, and two
    // steps pass before the first layout.
    void SetUp() override {
        scene.StartToMenu();
        scene.engine.SetScreenSize(size().width, size().height);
        scene.Step(2);
        Layout();
    }
    const WindowSize& size() const { return GetParam(); }
    UIManager& ui() { return *UIManager::Instance; }
    void Layout() { scene.engine.GetModule<UiSystem>().LayoutAll(); }

    // A missing object fails the test but yields an empty rectangle, so the remaining boxes are
    // still checked.
    ScreenRect RectOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<RectTransform>()->GetScreenRect() : ScreenRect{};
    }
    /// Where the girl and the year above her head are drawn.
    ScreenRect GirlOnScreen() {
        // Projects the corners of an upright rectangle, 1 unit wide and 3 high from her feet, and
        // takes the box around the results. Using minimum and maximum makes it independent of
        // which way screen y runs.
        const Vector3 feet = GameObject::FindWithTag(Tag::PLAYER)->transform().position();
        const Camera& camera = *Camera::main();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vector3 corner :
             {Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(-0.5f, 3.0f, 0), Vector3(0.5f, 3.0f, 0)}) {
            const Vector3 p = camera.WorldToScreenPoint(feet + corner);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    /// Every named box lies on the screen and no two of them overlap.
    void ExpectApartAndOnScreen(const std::vector<std::string>& names,
                                const std::vector<ScreenRect>& extra = {}) {
        std::vector<ScreenRect> rects;
        // Labels run parallel to rects, names first and extras after, so an index into one names
        // the box in the other.
        std::vector<std::string> labels = names;
        for (const std::string& name : names) rects.push_back(RectOf(name));
        for (const ScreenRect& r : extra) {
            rects.push_back(r);
            labels.push_back("the girl");
        }
        const float w = static_cast<float>(size().width), h = static_cast<float>(size().height);
        for (size_t i = 0; i < rects.size(); ++i) {
            const ScreenRect& r = rects[i];
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
                        r.y + r.height <= h + 0.5f)
                << labels[i] << " leaves the screen: " << Describe(r);
            // Starting at i + 1 compares each pair once and no box with itself.
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(r, rects[j])) << labels[i] << " " << Describe(r) << " overlaps "
                                                   << labels[j] << " " << Describe(rects[j]);
        }
    }

    GameTestScene scene;
};

TEST_P(InterfaceAtWindowSize, MenuHudAndGirlStayApartAndTheRestingCurtainIsOffScreen) {
    ExpectApartAndOnScreen(
        {"CoinPill", "LevelPill", "TitleBacking", "TapToPlay", "Hint", "IncrementalYearButton",
         "IncrementalDudeIncomeButton", "SoundButton", "VibrationButton"},
        {GirlOnScreen()});
    // The resting curtain stays out of the list above because it is meant to lie off the screen:
    // its left edge must be at or past the right border.
    EXPECT_GE(RectOf("Curtain").x, static_cast<float>(size().width));
}

// In the menu the player reads the doors before the tap: both signs are opaque, large enough to read,
// apart from each other and clear of the title and the heads-up boxes.
TEST_P(InterfaceAtWindowSize, TheForksDoorSignsAreOpaqueReadableAndClearOfTheTitle) {
    std::vector<ScreenRect> signs;
    for (const auto& object : scene.engine.objects()) {
        if (!object->name().ends_with("DoorSign") || !object->activeInHierarchy()) continue;
        signs.push_back(object->GetComponent<RectTransform>()->GetScreenRect());
        EXPECT_EQ(object->GetComponent<CanvasGroup>()->alpha, 1.0f) << object->name();
        const ScreenRect picture =
            object->transform().Find("Picture")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_GE(picture.height, 0.075f * static_cast<float>(size().height)) << object->name();
    }
    ASSERT_EQ(signs.size(), 2u);
    ExpectApartAndOnScreen({"TitleBacking", "CoinPill", "LevelPill", "SoundButton", "VibrationButton"},
                           signs);
}

// The wardrobe's title keeps clear of its X, and the payout dollars fly beside the won panel's texts.
TEST_P(InterfaceAtWindowSize, TheWardrobeTitleClearsTheXAndPayoutDollarsFlyBesideTheWonTexts) {
    ASSERT_TRUE(UiTestDriver::ClickButton(WardrobeContent::kOpenButton));
    scene.StepSeconds(0.5);
    Layout();
    ExpectApartAndOnScreen({"WardrobeTitle", WardrobeContent::kCloseButton});
    ASSERT_TRUE(UiTestDriver::ClickButton(WardrobeContent::kCloseButton));
    scene.StepSeconds(0.5);
    ui().OpenGameWon();
    scene.StepSeconds(0.5);
    Layout();
    const std::vector<ScreenRect> texts = {RectOf("WinTitle"), RectOf("NormalWonLabel"),
                                           RectOf("NormalWonCoins")};
    ui().CreateUISpaceDollars(20, {});
    int seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        scene.Step();
        for (const auto& object : scene.engine.objects()) {
            if (object->name() != "UiSpaceDollar") continue;
            const ScreenRect dollar = object->GetComponent<RectTransform>()->GetScreenRect();
            ++seen;
            for (const ScreenRect& text : texts)
                ASSERT_FALSE(Overlap(dollar, text)) << "frame " << frame << ": a dollar at "
                                                    << Describe(dollar) << " covers " << Describe(text);
        }
    }
    EXPECT_GT(seen, 0);
}

TEST_P(InterfaceAtWindowSize, WonAndLostCardsKeepClearOfTheHud) {
    GameManager::Instance->multipliedCoins = 10;  // a result worth the video button
    ui().OpenGameWon();
    scene.StepSeconds(0.5);  // the card's opening pop has ended
    Layout();
    ExpectApartAndOnScreen({"CoinPill", "LevelPill", "WinCard"});
    ExpectApartAndOnScreen({"WinTitle", "NormalWonLabel", "NormalWonCoins", "Rewarded3XIndicator",
                            "NextLevelRewardedButton", "NextLevelSimpleButton"});
    ui().OnProgression();
    ui().OpenProgression();
    ui().OpenProgressionClaimPanel();
    scene.StepSeconds(0.5);
    Layout();
    ExpectApartAndOnScreen({"CoinPill", "LevelPill", "ProgressionBar", "ClaimCard"});
    ExpectApartAndOnScreen({"ClaimTitle", "ClaimImage", "ClaimPackRender", "ClaimPackName",
                            "UnlockedProgressNextButton", "UnlockedProgressSimpleNextButton"});
    ui().OnLevelFail(GameManager::Instance->level);
    scene.StepSeconds(0.5);
    Layout();
    ExpectApartAndOnScreen({"CoinPill", "LevelPill", "LoseCard"});
}

TEST_P(InterfaceAtWindowSize, TheCurtainCoversTheWholeScreenWhileTheLevelReloads) {
    GameManager::Instance->LoadLevel();
    scene.StepSeconds(0.98);  // all but closed: the reload starts once it is
    Layout();
    const ScreenRect covered = RectOf("Curtain");
    // Each side may reach beyond the screen but must not fall short by more than half a pixel.
    EXPECT_LE(covered.x, 0.5f);
    EXPECT_GE(covered.x + covered.width, static_cast<float>(size().width) - 0.5f);
    EXPECT_LE(covered.y, 0.5f);
    EXPECT_GE(covered.y + covered.height, static_cast<float>(size().height) - 0.5f);
}

// Records where a flying dollar was when its flight ended.
struct LandingProbe : Component {
    // Shared with the test, because each probe dies with its dollar while the positions are read
    // afterwards.
    std::shared_ptr<std::vector<Vector3>> landings;
    // The position has to be taken here, the last moment at which the object still has one.
    void OnDestroy() override { landings->push_back(transform().position()); }
};

TEST_P(InterfaceAtWindowSize, PayoutDollarsLandOnTheCoinCounter) {
    ui().OpenGameWon();
    scene.Step(1);
    auto landings = std::make_shared<std::vector<Vector3>>();
    ui().CreateUISpaceDollars(4, {});
    // The probes go on right after the dollars are created, before any step can end a flight.
    for (const auto& object : scene.engine.objects()) {
        if (object->name() == "UiSpaceDollar") object->AddComponent<LandingProbe>().landings = landings;
    }
    scene.StepSeconds(1.0);
    Layout();
    const ScreenRect counter = RectOf("CoinIcon");
    // Without this check the loop below would pass on an empty list, for instance if the dollars
    // were still flying.
    ASSERT_EQ(landings->size(), 4u);
    for (const Vector3& p : *landings)
        EXPECT_TRUE(counter.Contains({p.x, p.y}))
            << "landed at " << p.x << ", " << p.y << ", counter at " << Describe(counter);
}

/// Lays the frame's texts out with the font and layout code that draws them.
class DrawnTexts {
  public:
    DrawnTexts() {
        std::string error;
        ready_ = atlas_.Init(Paths::dataPath() / "fonts", error);
        EXPECT_TRUE(ready_) << error;
    }
    /// Names the first text of the list whose glyphs leave its box, or returns empty.
    std::string FirstOverflow(const UiDrawList& list) {
        for (const UiDrawItem& item : list.items) {
            // Without a font nothing can be measured and the result is empty; the constructor has
            // already failed the test in that case.
            if (item.kind != UiDrawItem::Kind::Text || !ready_) continue;
            std::vector<GlTextPiece> pieces;
            std::string text;
            for (const TextRun& run : item.runs) {
                // A piece points at the run's text instead of copying it, so the draw list must
                // outlive the layout. An icon run passes 0 and a plain one -1, so icons take up
                // room in the line too.
                pieces.push_back({&run.text, run.color, item.fontSize * run.sizeScale, run.bold,
                                  run.icon.empty() ? -1 : 0});
                text += run.icon.empty() ? run.text : "[icon]";
            }
            const GlTextLayout::Box box{{item.rect.x, item.rect.y}, {item.rect.width, item.rect.height}};
            for (const GlLaidQuad& q : layout_.Layout(atlas_, pieces, box, GlAlign::Center, GlAlign::Center,
                                                      GlAlign::Center, item.wrap, item.shrinkToFit)) {
                constexpr float kSlack = 1.0f;  // a pixel of antialiased edge
                // One glyph past any of the four sides is enough, and the returned text with its
                // box becomes the failure message.
                if (q.min.x < box.origin.x - kSlack || q.max.x > box.origin.x + box.size.x + kSlack ||
                    q.min.y < box.origin.y - kSlack || q.max.y > box.origin.y + box.size.y + kSlack)
                    return "\"" + text + "\" in " + Describe(item.rect);
            }
        }
        return {};
    }

  private:
    GlFontAtlas atlas_;
    GlTextLayout layout_;
    bool ready_ = false;
};

TEST_P(InterfaceAtWindowSize, EveryTextFitsItsBoxAtTheWidestValues) {
    GameManager& game = *GameManager::Instance;
    DrawnTexts drawn;
    UiSystem& system = scene.engine.GetModule<UiSystem>();
    // The longest texts each counter can show: "-999.99M", "-2.147B", "999.9K", "Level 2147483647".
    for (const auto& [coins, level] : std::vector<std::pair<int, int>>{
             {-999'994'999, INT_MAX}, {INT_MIN, 10000}, {999'949, 99999}, {123'456, 1}, {987'654'321, 1}}) {
        game.coins = coins;
        // A third is stored because the rewarded label shows three times the amount: 123456
        // becomes 41152 and is shown tripled as 123456 again. INT_MIN / 3 tripled also still fits
        // an int.
        game.multipliedCoins = coins / 3;
        game.level = level;
        // The counters are refreshed by hand, as the fields were set directly.
        ui().UpdateCoinsAmount();
        ui().UpdateLevelText();
        ui().OpenGameWon();
        EXPECT_EQ(drawn.FirstOverflow(system.CollectDrawList(size().width, size().height)), "");
        ui().OnLevelFail(level);
        EXPECT_EQ(drawn.FirstOverflow(system.CollectDrawList(size().width, size().height)), "");
        // Returns to the menu so that every pair of values opens its panels from the same state.
        ui().OpenPanel(PanelNames::MainMenu, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InterfaceAtWindowSize, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x between the numbers.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pelmora
