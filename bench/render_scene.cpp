// Frame cost of a greybox scene under the OpenGL backend off-screen: 300 primitives, 40 3D labels and a
// full interface panel at 540 x 960. Reports frames per second and draw calls per frame.
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiDrawList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace pelmora {
namespace {

// A panel of the size the win screen has: backdrop, title, eight buttons with labels, a bar with fill.
class PanelSource : public UiDrawSource {
  public:
    // Fills the list once, backdrop first and bar fill last: 21 items in all, 16 of them from the
    // eight buttons and their labels.
    PanelSource() {
        Add({0, 0, 540, 960}, Color{0, 0, 0, 0.4f});
        Add({40, 160, 460, 640}, Color::FromBytes(250, 250, 252));
        Text({40, 700, 460, 90}, "LEVEL 12 COMPLETE", 44, Color::FromBytes(40, 40, 60));
        for (int i = 0; i < 8; ++i) {
            // Rows are 60 apart and 50 high, leaving gaps of 10. The last starts at 190 + 7 * 60 =
            // 610 and ends at 660, short of the bar at 680.
            const float y = 190.0f + static_cast<float>(i) * 60.0f;
            Add({80, y, 380, 50}, Color::FromBytes(80, 160, 255));
            Text({80, y, 380, 50}, "Claim x" + std::to_string(i + 2) + "  1,250", 28, Color::White());
        }
        Add({80, 680, 380, 14}, Color::FromBytes(220, 220, 230));
        // Built by hand because Add takes no fillAmount. It repeats the rect of the bar under it,
        // so the two must be changed together.
        UiDrawItem fill;
        fill.rect = {80, 680, 380, 14};
        fill.color = Color::FromBytes(255, 120, 160);
        fill.fillAmount = 0.6f;
        list_.items.push_back(fill);
    }
    // Ignores the size it is asked for and hands back the same list each time, so the timed frames
    // include no cost of building the panel. The reference is good only while the panel lives.
    const UiDrawList& CollectDrawList(int, int) override { return list_; }

  private:
    void Add(ScreenRect rect, Color color) {
        UiDrawItem item;
        item.rect = rect;
        item.color = color;
        list_.items.push_back(item);
    }
    void Text(ScreenRect rect, std::string text, float size, Color color) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Text;
        item.rect = rect;
        item.fontSize = size;
        item.runs.push_back({std::move(text), color, 1.0f, true, {}});
        list_.items.push_back(item);
    }
    UiDrawList list_;
};

void BuildScene(Engine& engine) {
    GameObject& view = engine.CreateGameObject("Main Camera");
    view.SetTag("MainCamera");
    view.transform().SetPosition({0, 6, -6});
    view.transform().SetEulerAngles({25, 0, 0});
    view.AddComponent<Camera>();
    engine.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});
    auto sky = Material::Create("Sky");
    sky->SetColor(Material::kTopColor, Color::FromBytes(92, 150, 235));
    sky->SetColor(Material::kBottomColor, Color::FromBytes(230, 238, 255));
    engine.GetModule<Renderer>().skybox = sky;
    const PrimitiveType types[] = {PrimitiveType::Box,      PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Box,    PrimitiveType::Quad};
    auto road = Material::Create("Road", Color::FromBytes(112, 120, 140));
    GameObject& ground = engine.CreateGameObject("Road");
    ground.transform().SetLocalScale({1, 1, 10});
    ground.transform().SetPosition({0, 0, 45});
    ground.AddComponent<MeshRenderer>(PrimitiveType::Plane, road);
    for (int i = 0; i < 299; ++i) {
        GameObject& go = engine.CreateGameObject("Prop");
        go.transform().SetPosition(
            {static_cast<float>(i % 5) * 1.2f - 2.4f, 0.5f, 2.0f + static_cast<float>(i / 5) * 1.5f});
        go.transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        auto material =
            Material::Create("Prop", Color{0.3f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.7f, 1});
        go.AddComponent<MeshRenderer>(types[i % 6], material);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& go = engine.CreateGameObject("Label");
        go.transform().SetPosition({(i % 2 == 0 ? -1.3f : 1.3f), 2.2f, 4.0f + static_cast<float>(i) * 2.0f});
        auto& text = go.AddComponent<TextMesh>();
        text.text = (i % 2 == 0 ? "+" : "x") + std::to_string(i + 1);
        text.fontSize = 8.0f;
    }
}

void BM_RenderScene(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine{EngineConfig{540, 960}};
    SdlPlatform platform;
    std::string error;
    if (!platform.Start(engine, {540, 960, true, false}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform.window().SetVSync(0);
    PanelSource panel;
    engine.GetModule<UiDrawHub>().source = &panel;
    BuildScene(engine);
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);  // warm the glyph atlas and the driver
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        platform.window().Finish();
    }
    const RenderStats stats = engine.GetModule<Renderer>().backend().stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["glyphs"] = stats.textGlyphs;
    state.counters["ui_items"] = stats.uiItems;
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
