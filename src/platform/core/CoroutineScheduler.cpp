#include "platform/core/CoroutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace pelmora {
namespace {
// Waits are given in float seconds while the clocks add up frame steps in double; without a little
// slack, 0.1 s after six 1/60 s frames would still be a hair away.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& state : active_) {
        if (state->handle) state->handle.destroy();
        state->handle = {};
        state->finished = true;
    }
}

std::shared_ptr<CoroutineState> CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    auto state = std::make_shared<CoroutineState>();
    state->handle = routine.Release();
    state->owner = Ref<Component>(owner);
    state->ownerKey = &owner;
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    active_.push_back(state);
    RunUntilWait(*state);
    return state;
}

std::shared_ptr<CoroutineState> CoroutineScheduler::StartChild(Coroutine::Handle child) {
    CoroutineState* parent = running_;
    if (!parent || !parent->owner) {
        if (child) child.destroy();
        return nullptr;
    }
    Coroutine routine(child);
    auto state = Start(*parent->owner, std::move(routine));
    for (const auto& entry : active_) {
        if (entry.get() == parent) state->parent = entry;
    }
    return state;
}

void CoroutineScheduler::Stop(const std::shared_ptr<CoroutineState>& state) {
    if (!state || state->finished) return;
    state->stopRequested = true;
    if (!state->running) Finish(*state);
}

void CoroutineScheduler::StopAll(const Component& owner) {
    // By index: finishing a routine can never add entries, but keep it safe against it anyway.
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]->ownerKey == &owner) Stop(active_[i]);
    }
    if (!resuming_) Compact();
}

void CoroutineScheduler::ResumeAll() {
    resuming_ = true;
    // Entries added while resuming already ran up to their first wait this frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineState& state = *active_[i];
        if (state.finished) continue;
        Component* owner = state.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            Finish(state);
            continue;
        }
        if (WaitIsOver(state)) RunUntilWait(state);
    }
    resuming_ = false;
    Compact();
}

void CoroutineScheduler::RunUntilWait(CoroutineState& state) {
    CoroutineState* outer = running_;
    running_ = &state;
    state.running = true;
    state.handle.promise().wait = Coroutine::WaitKind::None;
    state.handle.promise().child.reset();
    state.handle.resume();
    state.running = false;
    running_ = outer;
    if (state.handle.done() || state.stopRequested) Finish(state);
}

bool CoroutineScheduler::WaitIsOver(const CoroutineState& state) const {
    const auto& promise = state.handle.promise();
    const Time& time = engine_.time();
    if (promise.wait == Coroutine::WaitKind::Child) return !promise.child || promise.child->finished;
    if (time.frames() <= promise.waitFrame) return false;
    switch (promise.wait) {
        case Coroutine::WaitKind::None:
        case Coroutine::WaitKind::Frame:
            return true;
        case Coroutine::WaitKind::ScaledSeconds:
            return time.scaledSeconds() + kTimeTolerance >= promise.waitUntil;
        case Coroutine::WaitKind::RealSeconds:
            return time.unscaledSeconds() + kTimeTolerance >= promise.waitUntil;
        case Coroutine::WaitKind::Until:
            return !promise.predicate || promise.predicate();
        case Coroutine::WaitKind::Child:
            break;
    }
    return true;
}

void CoroutineScheduler::Finish(CoroutineState& state) {
    if (state.finished) return;
    state.finished = true;
    std::shared_ptr<CoroutineState> child;
    if (state.handle) {
        child = std::move(state.handle.promise().child);
        state.handle.destroy();
        state.handle = {};
    }
    if (child) Stop(child);  // a stopped parent takes its child with it
    // A parent waiting for this routine goes on at once, as if the child had returned inline.
    if (auto parent = state.parent.lock(); parent && !parent->finished && !state.stopRequested) {
        if (parent->handle && parent->handle.promise().wait == Coroutine::WaitKind::Child && parent->owner &&
            !parent->running) {
            RunUntilWait(*parent);
        }
    }
}

void CoroutineScheduler::Compact() {
    std::erase_if(active_, [](const std::shared_ptr<CoroutineState>& s) { return s->finished; });
}

}  // namespace pelmora
