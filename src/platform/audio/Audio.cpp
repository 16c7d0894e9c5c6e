// The sound module.
#include "platform/audio/Audio.h"

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessAudio.h"

#include <cassert>

namespace pelmora {

// Owns one sound output and passes it the pause state and the unscaled frame time, with a silent
// output in place from construction.
Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<HeadlessAudio>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "Audio::SetBackend needs an output; pass a HeadlessAudio for silence");
    backend_ = std::move(backend);
    // The new output has not been told of the pause, so it must be set here.
    backend_->SetPaused(paused_);
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

void Audio::OnFrameBegin() {
    backend_->Update(engine_.time().unscaledFrameTime());
}

}  // namespace pelmora
