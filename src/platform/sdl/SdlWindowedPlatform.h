// The windowed contract on SDL and OpenGL: what the game binary reaches through the backend library.
#pragma once

#include "platform/sdl/SdlPlatform.h"
#include "platform/window/WindowedPlatform.h"

namespace pelmora {

/// Forwards the windowed contract to SdlPlatform, SdlWindow and SdlAudio.
class SdlWindowedPlatform final : public WindowedPlatform {
  public:
    bool DisplayAvailable() const override;
    void UseOffscreenDriver() override;
    bool Start(Engine& engine, const Settings& settings, std::string& error) override;
    bool PumpEvents(Engine& engine) override;
    void Finish() override;
    void Present(Engine& engine) override;
    void GetWindowedSize(int& width, int& height) const override;
    bool SaveScreenshot(const std::string& path, std::string& error) const override;
    std::unique_ptr<AudioBackend> CreateAudio() override;

  private:
    SdlPlatform platform_;
};

}  // namespace pelmora
