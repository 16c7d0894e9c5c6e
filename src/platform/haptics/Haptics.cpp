// The haptics module.
#include "platform/haptics/Haptics.h"

#include "platform/core/Engine.h"
#include "platform/haptics/HapticDesktopBackend.h"

#include <cassert>

namespace pelmora {
namespace {
// Static calls look up the current engine's module here and act on its switch and output, so they
// need a current engine. SetBackend instead works on the instance it is called on.
Haptics& Current() {
    return Engine::Current().GetModule<Haptics>();
}
}  // namespace

Haptics::Haptics(Engine& /*engine*/) : backend_(std::make_unique<HapticDesktopBackend>()) {}

Haptics::~Haptics() = default;

void Haptics::Play(HapticPreset preset) {
    Haptics& haptics = Current();
    if (haptics.enabled_) haptics.backend_->Play(preset);
}

void Haptics::SetEnabled(bool enabled) {
    Current().enabled_ = enabled;
}

bool Haptics::enabled() {
    return Current().enabled_;
}

void Haptics::SetBackend(std::unique_ptr<HapticBackend> backend) {
    // Play dereferences backend_ without a null check, so an output must be present at all times.
    assert(backend && "Haptics::SetBackend needs an output; pass a HapticDesktopBackend for none");
    backend_ = std::move(backend);
}

}  // namespace pelmora
