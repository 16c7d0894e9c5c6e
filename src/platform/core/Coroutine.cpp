#include "platform/core/Coroutine.h"

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace pelmora {
namespace {

void BeginWait(Coroutine::Handle handle, Coroutine::WaitKind kind, double until = 0.0) {
    auto& promise = handle.promise();
    promise.wait = kind;
    promise.waitFrame = Engine::Current().time().frames();
    promise.waitUntil = until;
}

}  // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    // Null once Release has handed the frame over, so only a routine that was never started is
    // destroyed here.
    if (handle_) handle_.destroy();
}

bool Coroutine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto child = Engine::Current().coroutines().StartChild(Release());
    // A null child means none was started; returning false resumes the parent immediately.
    if (!child || child->finished) return false;
    BeginWait(parent, WaitKind::Child);
    // Kept in the promise so the scheduler can see the child finish, and stop it along with the
    // parent.
    parent.promise().child = std::move(child);
    return true;
}

void Coroutine::promise_type::unhandled_exception() {
    // Routines must not throw; an exception here ends the routine rather than the frame loop.
    Debug::LogError("A coroutine ended with an exception");
}

void NextFrame::await_suspend(Coroutine::Handle handle) const {
    BeginWait(handle, Coroutine::WaitKind::Frame);
}

void WaitForSeconds::await_suspend(Coroutine::Handle handle) const {
    BeginWait(handle, Coroutine::WaitKind::ScaledSeconds, Engine::Current().time().scaledSeconds() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle handle) const {
    BeginWait(handle, Coroutine::WaitKind::RealSeconds, Engine::Current().time().unscaledSeconds() + seconds);
}

void WaitUntil::await_suspend(Coroutine::Handle handle) const {
    BeginWait(handle, Coroutine::WaitKind::Until);
    handle.promise().predicate = condition;
}

bool CoroutineHandle::running() const {
    return state_ && !state_->finished;
}

}  // namespace pelmora
