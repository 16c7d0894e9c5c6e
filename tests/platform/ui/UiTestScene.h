// A small headless interface scene for the toolkit tests: an engine, scripted pointer input, one canvas.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "TestFrames.h"

#include <memory>
#include <string>

namespace pelmora {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
};

class UiTestScene {
  public:
    explicit UiTestScene(int width = 540, int height = 960) : engine(EngineConfig{width, height}) {
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        engine.input().SetBackend(std::move(scripted));
        canvas = &GameObject::Create("Canvas").AddComponent<Canvas>();
    }

    /// An element with a RectTransform under parent (the canvas when null).
    RectTransform& Element(const std::string& name, const RectLayout& layout, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent ? parent : &canvas->transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(layout.anchorMin, layout.anchorMax);
        rt.SetPivot(layout.pivot);
        rt.SetSizeDelta(layout.size);
        rt.SetAnchoredPosition(layout.position);
        return rt;
    }
    /// An element with an image (a raycast target).
    Image& ImageElement(const std::string& name, const RectLayout& layout, Transform* parent = nullptr) {
        return Element(name, layout, parent).gameObject().AddComponent<Image>();
    }
    void Step(int frames = 1) { test::StepFrames(engine, frames); }
    /// Unscaled seconds at the start of the next frame.
    double NextFrameTime() { return engine.time().unscaledSeconds() + 1.0 / 60.0; }

    Engine engine;
    ScriptedInput* input = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace pelmora
