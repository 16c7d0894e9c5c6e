// SDL2 window with an OpenGL core context; window events mapped to the engine's application events.
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupPhases.h"
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <SDL_image.h>
#include "platform/sdl/GlApi.h"

#include <cstdlib>
#include <cstring>

#if defined(PELMORA_X11)
#include <SDL_syswm.h>  // with SDL's X11 driver, Xlib's types and calls
#endif

namespace pelmora {
namespace {

#if defined(PELMORA_X11)
// A window manager announces itself on the root window.
bool HasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return status == Success && count > 0;
}
#endif

// On an X server without a window manager (Xvfb alone) nobody acts on SDL's fullscreen request, though
// SDL then reports the display's size: the window is laid over the display by hand instead.
void CoverDisplayWithoutWindowManager(SDL_Window* window) {
#if defined(PELMORA_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    SDL_Rect bounds;
    if (HasWindowManager(display) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0)
        return;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
#else
    (void)window;
#endif
}

SDL_Window* CreateGlWindow(const WindowConfig& config) {
#if defined(PELMORA_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
#if defined(PELMORA_GLES)
    // The canvas in device pixels (the page sets its size; a resizable window follows it).
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            config.width, config.height, flags);
}

}  // namespace

// Releases in reverse order of creation. Each step has its own check, so this also cleans up after
// a Create that failed halfway.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void SdlWindow::UseOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

bool SdlWindow::Create(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("can't start SDL video (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted_ = true;
    // Keeps the GL driver loaded until the process ends (SDL would unload it with the window), so
    // leak reports at exit can still name the driver's own allocations.
    SDL_GL_LoadLibrary(nullptr);
    window_ = CreateGlWindow(config);
    if (!window_) {
        error = std::string("can't open a window (") + SDL_GetError() + ")";
        return false;
    }
    StartupPhases::Mark("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("can't create an OpenGL 3.3 core context (") + SDL_GetError() +
                "); install Mesa (libgl1-mesa-dri) for software rendering";
        return false;
    }
#if !defined(PELMORA_GLES)
    if (epoxy_gl_version() < 33) {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " is too old: 3.3 core is needed";
        return false;
    }
#endif
    StartupPhases::Mark("GL context");
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SetVSync(0);
    Debug::LogDebug("OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                    rendererName() + " (" + SDL_GetCurrentVideoDriver() + ")");
    return true;
}

void SdlWindow::SetFullScreen(Engine& engine, bool fullScreen) {
    fullScreen_ = fullScreen;
    if (fullScreen) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("can't switch fullscreen (") + SDL_GetError() + ")");
        fullScreen_ = false;
        engine.SetFullScreen(false);
    } else if (fullScreen) {
        CoverDisplayWithoutWindowManager(window_);
    } else {
        // A window manager puts the window back itself; without one it would keep the display's size.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    engine.SetScreenSize(width_, height_);
}

void SdlWindow::GetWindowedSize(int& width, int& height) const {
    if (fullScreen_) {
        width = windowedWidth_;
        height = windowedHeight_;
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

bool SdlWindow::PumpEvents(Engine& engine, SdlInput* input) {
    if (engine.config().fullScreen != fullScreen_) SetFullScreen(engine, engine.config().fullScreen);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine.SendApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine.SendApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    open = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SDL_GL_GetDrawableSize(window_, &width_, &height_);
                    engine.SetScreenSize(width_, height_);
                    break;
                default:
                    break;
            }
        } else if (input) {
            input->HandleEvent(e);
        }
    }
    if (input) input->SetWindowSize(width_, height_);
    if (!open) engine.Quit();
    return open;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::Finish() {
    glFinish();
}

void SdlWindow::SetVSync(int interval) {
    if (interval == vsync_) return;
    vsync_ = interval;
    // Off-screen and some drivers refuse a swap interval; the frame cap still holds the rate.
    if (SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0) != 0)
        Debug::LogDebug("vertical sync not available here");
}

// Needs the context to be current. At 540 by 960 a row takes 2160 bytes and the whole picture
// 2073600.
std::vector<unsigned char> SdlWindow::ReadPixels() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height_));
    // Earlier drawing may have left another framebuffer bound for reading. The back buffer holds
    // the new frame only until Swap; after that its content is undefined.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding, as the offsets below assume. With an alignment
    // of 8, a row 541 pixels wide would grow from 2164 to 2168 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up; pictures run top down.
    std::vector<unsigned char> line(row);
    // Swaps rows pairwise from the outside in. With an odd height the middle row stays: for 5
    // rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        unsigned char* a = pixels.data() + static_cast<size_t>(y) * row;
        unsigned char* b = pixels.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) const {
    return SavePng(path, width_, height_, ReadPixels(), error);
}

bool SdlWindow::SavePng(const std::string& path, int width, int height, std::vector<unsigned char> pixels,
                        std::string& error) {
    // The frame is opaque on screen whatever alpha the drawing left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = std::string("can't write ") + path + " (" + IMG_GetError() + ")";
    SDL_FreeSurface(surface);
    return ok;
}

std::string SdlWindow::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when it fails, for example without a current context, and a
    // std::string must not be built from null.
    return name ? name : "unknown";
}

}  // namespace pelmora
