// Cost of one interface frame (layout, pointer handling, draw list) and its heap allocations.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

/// A canvas of rows, each a button image with a label (coin text with an icon) and an icon image.
/// Returns the first row.
RectTransform* BuildRows(int rows) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    RectTransform* first = nullptr;
    for (int i = 0; i < rows; ++i) {
        GameObject& row = GameObject::Create("Row" + std::to_string(i), &root.transform());
        RectTransform& rt = row.AddComponent<RectTransform>();
        if (!first) first = &rt;
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-40, 60});
        rt.SetAnchoredPosition({0, -20.0f - 70.0f * static_cast<float>(i)});
        Image& image = row.AddComponent<Image>();
        image.picture.path = "ProgressMainSprites/Princess";
        row.AddComponent<Button>();
        GameObject& label = GameObject::Create("Label", &row.transform());
        label.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
        Text& text = label.AddComponent<Text>();
        text.icons.push_back({"Icons/Dollar", -1});
        text.SetText("<b>12.3K</b> <sprite index= 0>");
        GameObject& icon = GameObject::Create("Icon", &row.transform());
        icon.AddComponent<RectTransform>().SetAnchors({1, 0.5f}, {1, 0.5f});
        icon.AddComponent<Image>().raycastTarget = false;
    }
    return first;
}

void BM_InterfaceFrame(benchmark::State& state) {
    Engine engine(EngineConfig{540, 960});
    BuildRows(static_cast<int>(state.range(0)));
    // Nothing here assigns the source, so it is fetched only once the canvas exists.
    UiDrawSource* source = engine.GetModule<UiDrawHub>().source;
    for (int i = 0; i < 3; ++i) {  // warm up: first parse, list capacity
        engine.Step(1.0 / 60.0);
        source->CollectDrawList(540, 960);
    }
    // Taken after the warm-up, so that first parses and growing lists are not counted.
    const long long before = bench::AllocationCount();
    size_t items = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        // No platform is started to draw the interface, so the loop asks for the draw list itself.
        // The count kept is that of the last frame.
        items = source->CollectDrawList(540, 960).items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    // Dividing as doubles keeps rare allocations visible: 3 in 1,000 frames give 0.003, not 0.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InterfaceFrame)->Arg(20)->Arg(200);

/// A frame in which one row changes its height (as a slider's fill or a growing bar does every frame),
/// laid out for the next hit test.
void BM_ResizedRowFrame(benchmark::State& state) {
    Engine engine(EngineConfig{540, 960});
    RectTransform* row = BuildRows(static_cast<int>(state.range(0)));
    engine.Step(1.0 / 60.0);
    UiSystem& ui = engine.GetModule<UiSystem>();
    float height = 60.0f;
    for (auto _ : state) {
        height = height == 60.0f ? 61.0f : 60.0f;
        row->SetSizeDelta({-40, height});
        engine.Step(1.0 / 60.0);
        ui.LayoutAll();
    }
}
BENCHMARK(BM_ResizedRowFrame)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
