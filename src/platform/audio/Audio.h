// The engine's sound module: owns the sound output chosen by the app and the global pause.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineModule.h"

#include <memory>

namespace pelmora {

class Engine;

/// engine.GetModule<Audio>(). Starts with the silent headless output; the app may install a device
/// output before the first sound plays.
class Audio : public EngineModule {
  public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    /// Replaces the output; the pause state carries over. Voices of the old output end with it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// Holds every sound where it is (true) or resumes them (false).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void OnFrameBegin() override;

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
};

}  // namespace pelmora
