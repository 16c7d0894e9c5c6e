// The windowed backends in one place: window, OpenGL renderer and SDL input, installed into an engine.
#pragma once

#include "platform/sdl/SdlWindow.h"
#include "platform/window/WindowedPlatform.h"

#include <memory>
#include <string>

namespace pelmora {

class Engine;

class SdlPlatform {
  public:
    using Settings = WindowedPlatform::Settings;

    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Opens the window, puts the GL renderer into engine's Renderer and the SDL input into its Input.
    /// False with a reason; the engine is then left headless.
    bool Start(Engine& engine, const Settings& settings, std::string& error);
    /// Handles window and input events; false once the window was closed (the engine was told to quit).
    bool PumpEvents(Engine& engine);
    /// Applies the vertical sync setting and shows the frame just drawn.
    void Present(Engine& engine);
    /// Writes the frame just drawn (call before Present) as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error) const {
        return window_.SaveScreenshot(path, error);
    }
    SdlWindow& window() { return window_; }
    const SdlWindow& window() const { return window_; }

  private:
    SdlWindow window_;
    Engine* engine_ = nullptr;  // must outlive this platform
};

}  // namespace pelmora
