// Loaded models through the real OpenGL backend without a display: the skinned body is drawn where its
// bones are, with its outside facing the camera and lit like the primitives.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pelmora {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 200;

class ModelDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(platform.Start(engine, {kWidth, kHeight, true, false}, error)) << error;
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetPosition({0.0f, 0.9f, 3.0f});
        eye.transform().SetRotation(Quat::Euler(0, 180, 0));  // facing the character's front
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color::Black();
        camera.fieldOfView = 40.0f;
        sun = &GameObject::Create("Sun").AddComponent<Light>();
        model = Models::Load("Models/Humanoid");
        ASSERT_TRUE(model);
        girl = &ModelInstance::Instantiate(model);
    }
    // Brightness (0..765) at a pixel counted from the bottom left.
    int At(int x, int y) {
        engine.Step(1.0 / 60);
        const std::vector<unsigned char> pixels = platform.window().ReadPixels();
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
        return pixels[i] + pixels[i + 1] + pixels[i + 2];
    }

    Engine engine{EngineConfig{kWidth, kHeight}};
    SdlPlatform platform;
    Light* sun = nullptr;
    std::shared_ptr<const Model> model;
    ModelInstance* girl = nullptr;
};

TEST_F(ModelDrawingTest, TheBodyShowsItsLitOutsideToTheCamera) {
    const int chestX = kWidth / 2, chestY = kHeight * 62 / 100;
    sun->transform().SetRotation(Quat::Euler(0, 180, 0));  // travelling towards the character's front
    const int frontLit = At(chestX, chestY);
    sun->transform().SetRotation(Quat::Euler(0, 0, 0));  // towards her back
    const int backLit = At(chestX, chestY);
    EXPECT_GT(backLit, 0);  // drawn: the ambient light at least
    // Wrong winding would show the inside of her back, lit the other way round.
    EXPECT_GT(frontLit, backLit + 200);
}

TEST_F(ModelDrawingTest, TheBonesMoveTheDrawnBody) {
    // Above her right shoulder (on the screen's left, as she faces the camera) there is nothing...
    const int x = kWidth * 30 / 100, y = kHeight * 87 / 100;
    EXPECT_EQ(At(x, y), 0);
    // ...until the arm is raised.
    girl->FindNode("RightUpperArm")->SetLocalRotation(Quat::Euler(0, 0, 80));
    EXPECT_GT(At(x, y), 0);
}

}  // namespace
}  // namespace pelmora
