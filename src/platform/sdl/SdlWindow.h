// The desktop window: SDL2 video, an OpenGL 3.3 core context (or newer), events, frame swap, read-back.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace pelmora {

class Engine;
class SdlInput;

struct WindowConfig {
    std::string title = "Pelmora";
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Off-screen rendering (screenshots, benchmarks): the window is never shown.
    bool hidden = false;
};

/// One window per process. Create() initialises SDL video; the destructor shuts it down.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and its GL context; false with a reason that says how to fix it.
    bool Create(const WindowConfig& config, std::string& error);
    /// True when a display server is reachable through the environment (X11 or Wayland).
    static bool DisplayAvailable();
    /// Selects SDL's off-screen video driver (EGL, no display needed) unless a driver was chosen.
    static void UseOffscreenDriver();

    /// Follows the engine's fullscreen state, then handles the pending window events: focus, minimise
    /// and restore, close, resize; input events go to input when it is set. Returns false once the window
    /// was asked to close.
    bool PumpEvents(Engine& engine, SdlInput* input);
    /// Shows the drawn frame.
    void Swap();
    /// Blocks until every GL command issued so far has run (benchmarks).
    void Finish();
    /// 0 off, 1 on; applied only when it changes.
    void SetVSync(int interval);

    /// Covers the whole display (desktop fullscreen: the display keeps its mode) or goes back to the
    /// window's last size; the new drawable size goes to the engine.
    void SetFullScreen(Engine& engine, bool fullScreen);
    /// The window's size outside fullscreen (its size now, or the one it had before fullscreen).
    void GetWindowedSize(int& width, int& height) const;

    /// Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Reads the frame just drawn (before Swap) as top-down RGBA rows.
    std::vector<unsigned char> ReadPixels() const;
    /// Writes the frame just drawn (before Swap) as a PNG; false with a reason.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    /// Writes top-down RGBA rows as an opaque PNG (alpha is ignored); false with a reason.
    static bool SavePng(const std::string& path, int width, int height, std::vector<unsigned char> rgba,
                        std::string& error);
    /// GL renderer string, for logs ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int vsync_ = -1;
    bool fullScreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int windowedX_ = 0;
    int windowedY_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace pelmora
