// The windowed backends (window, renderer, input, sound) behind one contract, in a library of their own.
#pragma once

#include <memory>
#include <string>

namespace pelmora {

class AudioBackend;
class Engine;

/// Window, OpenGL renderer, SDL input and sound device. They live in a separate library that Load()
/// opens only when a window is wanted, so a headless run never loads SDL, OpenGL and the dozens of
/// libraries they pull in.
class WindowedPlatform {
  public:
    struct Settings {
        int width = 540;
        int height = 960;
        /// Draw without showing a window (screenshots and benchmarks).
        bool hidden = false;
        /// Install SDL mouse, touch and keys as the engine's input (off when a script supplies input).
        bool sdlInput = true;
    };

    virtual ~WindowedPlatform() = default;

    /// Opens the backend library beside the executable (it stays loaded until the process ends);
    /// null with the reason when it is missing or broken.
    static std::unique_ptr<WindowedPlatform> Load(std::string& error);

    /// True when a display server is reachable.
    virtual bool DisplayAvailable() const = 0;
    /// Chooses the off-screen video driver (screenshots without a display); call before Start.
    virtual void UseOffscreenDriver() = 0;
    /// Opens the window and installs the renderer and (per settings) the input into the engine; false
    /// with a reason, the engine then stays headless.
    virtual bool Start(Engine& engine, const Settings& settings, std::string& error) = 0;
    /// Handles window and input events; false once the window was closed (the engine was told to quit).
    virtual bool PumpEvents(Engine& engine) = 0;
    /// Completes the drawing of the frame (the renderer may still be working on it), so that Present
    /// only has to show it.
    virtual void Finish() = 0;
    /// Shows the frame just drawn.
    virtual void Present(Engine& engine) = 0;
    /// The window's size outside fullscreen, to be restored at the next start.
    virtual void GetWindowedSize(int& width, int& height) const = 0;
    /// Writes the frame just drawn (call before Present) as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) const = 0;
    /// The sound device, or silence when none opens. Never null.
    virtual std::unique_ptr<AudioBackend> CreateAudio() = 0;
};

}  // namespace pelmora

/// The backend library's one entry point: a new platform owned by the caller.
extern "C" pelmora::WindowedPlatform* PelmoraCreateWindowedPlatform();
