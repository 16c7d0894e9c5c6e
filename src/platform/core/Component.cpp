#include "platform/core/Component.h"

#include "platform/core/Coroutine.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace pelmora {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Called after the flag changes, so the engine sees the new value.
    engine().RefreshActivation(*this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // enabled_ isn't consulted: a disabled component on an active object can still start routines.
    if (!gameObject_->activeInHierarchy() || pendingRemoval_) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject_->name() +
                        "' is inactive");
        return {};
    }
    return CoroutineHandle(engine().coroutines().Start(*this, std::move(routine)));
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    engine().coroutines().Stop(handle.state());
}

}  // namespace pelmora
