// The menu render's year: counts to the year of the era shown, from the shipped transformation table.
#include "age/CharacterYearManager.h"
#include "age/TransformationTable.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/render/TextMesh.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Members are built in the order they are declared, so the engine exists before the objects are
// created, and render exists before the text that is parented to it.
struct RenderYearScene {
    Engine engine;
    GameObject& render = GameObject::Create("CharacterRender");
    TextMesh& text = GameObject::Create("YearText", &render.transform()).AddComponent<TextMesh>();
    CharacterYearManager& years = render.AddComponent<CharacterYearManager>();

    RenderYearScene() {
        years.yearTextMesh = Ref<TextMesh>(text);
        years.transformationTable = TransformationTable::LoadResource("transformationThresholds");
    }
    void Show(int era) {
        years.ChangeYear(era);
        // 0.55 seconds is 33 frames, just past the half-second count, so the year has settled when
        // Show returns.
        test::StepSeconds(engine, 0.55);
    }
};

TEST(CharacterYear, TheShippedTableHasTwelveRisingSteps) {
    const auto table = TransformationTable::LoadResource("transformationThresholds");
    ASSERT_EQ(table->transformations.size(), 12u);
    // Starts at 1 because each step is compared with the one before it; two equal years would fail
    // as well.
    for (size_t i = 1; i < table->transformations.size(); ++i) {
        EXPECT_LT(table->transformations[i - 1].year, table->transformations[i].year);
    }
    EXPECT_EQ(table->GetLastTransformationData().year, table->transformations.back().year);
}

TEST(CharacterYear, EraTwelveShowsTheLastYearAndLaterErasWrapAroundTheTable) {
    RenderYearScene scene;
    const auto& entries = scene.years.transformationTable->transformations;
    // A plain 12 modulo 12 would pick entry 0, but era 12 has to show the last entry.
    scene.Show(12);
    EXPECT_EQ(scene.years.currentYear, entries.back().year);
    EXPECT_EQ(scene.text.text, std::to_string(entries.back().year));
    scene.Show(13);  // 13 modulo 12 is entry 1
    EXPECT_EQ(scene.text.text, std::to_string(entries[1].year));
    scene.Show(3);
    EXPECT_EQ(scene.years.currentYear, entries[3].year);
}

TEST(CharacterYear, TheYearCountsUpOverHalfASecondAndANewEraRestartsTheCount) {
    RenderYearScene scene;
    const int target = scene.years.transformationTable->GetLastTransformationData().year;
    scene.years.ChangeYear(12);
    // Fifteen frames in, the count is under way, so the year must lie strictly between 0 and the
    // target.
    test::StepSeconds(scene.engine, 0.25);
    EXPECT_GT(scene.years.currentYear, 0);
    EXPECT_LT(scene.years.currentYear, target);
    scene.years.ChangeYear(0);  // the running count stops; the new one heads for the first step
    test::StepSeconds(scene.engine, 0.55);
    // The first count would also have run out by now, so had it kept going it could have left the
    // last year here.
    EXPECT_EQ(scene.years.currentYear, scene.years.transformationTable->transformations[0].year);
}

TEST(CharacterYear, AMissingTableResourceGivesAnEmptyTableAndNoCount) {
    LogCapture logs;
    RenderYearScene scene;
    // An unknown name gives an empty table and not null, which is why the next line can look
    // inside it.
    scene.years.transformationTable = TransformationTable::LoadResource("noSuchTable");
    EXPECT_TRUE(scene.years.transformationTable->transformations.empty());
    scene.Show(12);
    EXPECT_EQ(scene.years.currentYear, 0);
}

}  // namespace
}  // namespace pelmora
