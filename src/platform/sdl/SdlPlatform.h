// The windowed backends in one place: window, OpenGL renderer and SDL input, installed into an engine.
#pragma once

#include "platform/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace pelmora {

class Engine;
class SdlInput;

class SdlPlatform {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        /// Draw without showing a window (screenshots and benchmarks).
        bool hidden = false;
        /// Install SDL mouse, touch and keys as the engine's input (off when a script supplies input).
        bool sdlInput = true;
    };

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
    bool SaveScreenshot(const std::string& path, std::string& error) const { return window_.SaveScreenshot(path, error); }
    SdlWindow& window() { return window_; }

private:
    SdlWindow window_;
    Engine* engine_ = nullptr;   // must outlive this platform
    SdlInput* input_ = nullptr;  // owned by the engine's Input
};

}  // namespace pelmora
