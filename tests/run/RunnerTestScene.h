// A headless player (root with touch input and runner, movee child) steered by a scripted finger.
#pragma once

#include "platform/core/Engine.h"
#include "platform/headless/ScriptedInput.h"
#include "run/RunnerPlayerController.h"
#include "run/TouchControlHelper.h"

#include "TestFrames.h"

#include <memory>

namespace pelmora::testing {

using test::kFrame;

struct RunnerScene {
    Engine engine;
    ScriptedInput* finger = nullptr;
    GameObject& root = GameObject::Create("Player");
    GameObject& movee = GameObject::Create("HorizontalMovee", &root.transform());
    TouchControlHelper& touch = root.AddComponent<TouchControlHelper>();
    RunnerPlayerController& runner = root.AddComponent<RunnerPlayerController>();

    RunnerScene() {
        auto input = std::make_unique<ScriptedInput>();
        finger = input.get();
        engine.input().SetBackend(std::move(input));
        runner.m_TouchControlHelper = Ref<TouchControlHelper>(touch);
        runner.m_HorizontalMovee = Ref<GameObject>(movee);
        runner.m_LeftLimit = -100.0f;
        runner.m_RightLimit = 100.0f;
        runner.m_PlayerSpeed = 0.0f;
    }
    /// Queues a pointer event for the next frame at pixel x (the middle of the screen's height).
    void Pointer(ScriptedEvent::Type type, float x) {
        ScriptedEvent event;
        event.t = 0.0;
        event.type = type;
        event.position = Vector2(x, 480.0f);
        finger->Push(event);
    }
    void Down(float x) { Pointer(ScriptedEvent::Type::Down, x); }
    void Move(float x) { Pointer(ScriptedEvent::Type::Move, x); }
    void Up() { Pointer(ScriptedEvent::Type::Up, 0.0f); }
    void Step(int frames = 1) { test::StepFrames(engine, frames); }
    float moveeX() const { return movee.transform().localPosition().x; }
    float screenWidth() const { return static_cast<float>(engine.config().screenWidth); }
};

}  // namespace pelmora::testing
