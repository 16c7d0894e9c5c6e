// The engine's haptics module: plays vibration presets through the chosen output, behind a global switch.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/haptics/HapticBackend.h"

#include <memory>

namespace pelmora {

class Engine;

/// engine.GetModule<Haptics>(); the static calls reach the current engine's module. Starts enabled, with
/// the desktop output.
class Haptics : public EngineModule {
  public:
    explicit Haptics(Engine& engine);
    ~Haptics() override;

    /// Plays the preset, or nothing at all while haptics are switched off.
    static void Play(HapticPreset preset);
    /// The global switch: while off, every preset is silent.
    static void SetEnabled(bool enabled);
    static bool enabled();

    /// Replaces the output (the app's choice).
    void SetBackend(std::unique_ptr<HapticBackend> backend);
    HapticBackend& backend() { return *backend_; }

  private:
    std::unique_ptr<HapticBackend> backend_;
    bool enabled_ = true;
};

}  // namespace pelmora
