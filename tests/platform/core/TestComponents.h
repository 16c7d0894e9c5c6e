// Small components for the engine core tests: they record the lifecycle calls they receive.
#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pelmora::test {

/// Appends "<name>.<Hook>" to a shared journal for every lifecycle call.
class Recorder : public Component {
  public:
    /// Records only the hooks listed in `only` (empty: all of them).
    Recorder(std::vector<std::string>& journal, std::string name, std::vector<std::string> only = {})
        : only(std::move(only)), journal_(journal), name_(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::vector<std::string> only;

  private:
    void Note(const std::string& hook) {
        if (!only.empty() && std::find(only.begin(), only.end(), hook) == only.end()) return;
        journal_.push_back(name_ + "." + hook);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace pelmora::test
