// Windowed start-up: window and context, renderer backend, input backend; presents frames.
#include "platform/sdl/SdlPlatform.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlInput.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace pelmora {
namespace {

const std::chrono::system_clock::time_point kLoaded = std::chrono::system_clock::now();

}  // namespace

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() {
    // The GL objects of the backend must go while the context still exists.
    if (!engine_) return;
    engine_->GetModule<Renderer>().SetBackend(nullptr);
    if (input_ && engine_->input().backend() == input_) engine_->input().SetBackend(nullptr);
}

double SdlPlatform::MillisecondsSinceLaunch() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    if (const char* launch = std::getenv("PELMORA_LAUNCH_NS"); launch && *launch) {
        const long long ns = std::strtoll(launch, nullptr, 10);
        if (ns > 0) return static_cast<double>(duration_cast<nanoseconds>(now.time_since_epoch()).count() - ns) / 1e6;
    }
    return duration<double, std::milli>(now - kLoaded).count();
}

bool SdlPlatform::Start(Engine& engine, const Settings& settings, std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL's EGL layer and the GL driver loaded here keep their allocations until the process ends
    // (the driver stays loaded, see SdlWindow::Create); they are not the game's leaks.
    __lsan::ScopedDisabler driverAllocations;
#endif
    WindowConfig config;
    config.width = settings.width;
    config.height = settings.height;
    config.hidden = settings.hidden;
    if (!window_.Create(config, error)) return false;
    engine_ = &engine;
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->Init(Paths::dataPath() / "fonts", error)) return false;
    engine.GetModule<Renderer>().SetBackend(std::move(backend));
    engine.SetScreenSize(window_.width(), window_.height());
    if (settings.sdlInput) {
        auto input = std::make_unique<SdlInput>();
        input->SetWindowSize(window_.width(), window_.height());
        input_ = input.get();
        engine.input().SetBackend(std::move(input));
    }
    return true;
}

bool SdlPlatform::PumpEvents(Engine& engine) { return window_.PumpEvents(engine, input_); }

void SdlPlatform::Present(Engine& engine) {
    window_.SetVSync(engine.GetModule<Renderer>().vSyncCount);
    window_.Swap();
    if (presented_) return;
    presented_ = true;
    char line[96];
    std::snprintf(line, sizeof line, "First frame shown %.1f ms after launch", MillisecondsSinceLaunch());
    Debug::LogDebug(line);
}

}  // namespace pelmora
