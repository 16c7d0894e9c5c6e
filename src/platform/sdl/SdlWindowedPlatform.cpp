// The windowed contract on SDL and OpenGL: what the game binary reaches through the backend library.
#include "platform/sdl/SdlWindowedPlatform.h"

#include "platform/audio/AudioBackend.h"
#include "platform/sdl/SdlAudio.h"

namespace pelmora {

bool SdlWindowedPlatform::DisplayAvailable() const {
    return SdlWindow::DisplayAvailable();
}

// Static driver setting that doesn't go through platform_, unlike the calls below that forward to
// it.
void SdlWindowedPlatform::UseOffscreenDriver() {
    SdlWindow::UseOffscreenDriver();
}

bool SdlWindowedPlatform::Start(Engine& engine, const Settings& settings, std::string& error) {
    return platform_.Start(engine, settings, error);
}

bool SdlWindowedPlatform::PumpEvents(Engine& engine) {
    return platform_.PumpEvents(engine);
}

void SdlWindowedPlatform::Finish() {
    platform_.window().Finish();
}

void SdlWindowedPlatform::Present(Engine& engine) {
    platform_.Present(engine);
}

void SdlWindowedPlatform::GetWindowedSize(int& width, int& height) const {
    platform_.window().GetWindowedSize(width, height);
}

bool SdlWindowedPlatform::SaveScreenshot(const std::string& path, std::string& error) const {
    return platform_.SaveScreenshot(path, error);
}

// Audio doesn't pass through platform_ either; the returned unique_ptr makes the caller its owner.
std::unique_ptr<AudioBackend> SdlWindowedPlatform::CreateAudio() {
    return SdlAudio::Create();
}

}  // namespace pelmora

// C linkage keeps the symbol name unmangled, so it can be looked up by its plain name. The object
// comes from new and nothing here keeps the pointer, so ownership passes to the caller.
extern "C" pelmora::WindowedPlatform* PelmoraCreateWindowedPlatform() {
    return new pelmora::SdlWindowedPlatform();
}
