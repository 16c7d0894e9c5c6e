// The curtain holder's stretch: one canvas width in its own units, followed at once through resizes.
#include "content/CanvasWidthScaler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelmora {
namespace {

TEST(CanvasWidthScaler, TheHolderSpansOneCanvasWidthAndFollowsEveryResizeAndCanvasSettingOnTheNextFrame) {
    UiTestScene scene;  // a 540 x 960 window under a 1080 x 1920 canvas matched halfway
    RectTransform& holder = scene.Element("Transition", {});
    holder.transform().SetLocalScale(Vector3(1.0f, 3.0f, 5.0f));
    holder.gameObject().AddComponent<CanvasWidthScaler>().unitsPerWidth = 540.0f;
    const struct {
        const char* name;
        std::function<void()> change;
        float scaleX;  // canvas width in canvas units over 540
    } steps[] = {
        {"the first frame", [] {}, 2.0f},
        {"a wider window", [&] { scene.engine.SetScreenSize(1080, 960); }, 2.0f * 1.41421356f},
        {"the canvas expands instead",
         [&] { scene.canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand; }, 4.0f},
        {"the first window again", [&] { scene.engine.SetScreenSize(540, 960); }, 2.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        scene.Step();
        EXPECT_NEAR(holder.transform().localScale().x, step.scaleX, 1e-4f);
        EXPECT_EQ(holder.transform().localScale().y, 3.0f);
        EXPECT_EQ(holder.transform().localScale().z, 5.0f);
    }
}

}  // namespace
}  // namespace pelmora
