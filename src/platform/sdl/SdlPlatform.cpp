// Windowed start-up: window and context, renderer backend, input backend; presents frames.
#include "platform/sdl/SdlPlatform.h"

#include "platform/core/Engine.h"
#include "platform/core/StartupPhases.h"
#include "platform/storage/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlInput.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace pelmora {

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() {
    // The GL objects of the backend must go while the context still exists.
    if (!engine_) return;
    engine_->GetModule<Renderer>().SetBackend(nullptr);
    if (dynamic_cast<SdlInput*>(engine_->input().backend())) engine_->input().SetBackend(nullptr);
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
        engine.input().SetBackend(std::move(input));
    }
    return true;
}

bool SdlPlatform::PumpEvents(Engine& engine) {
    // Asked each frame: a caller may have replaced the window's input (a bot, a script) since Start.
    return window_.PumpEvents(engine, dynamic_cast<SdlInput*>(engine.input().backend()));
}

void SdlPlatform::Present(Engine& engine) {
    window_.SetVSync(engine.GetModule<Renderer>().vSyncCount);
    window_.Swap();
    StartupPhases::Mark("first frame shown");
}

}  // namespace pelmora
