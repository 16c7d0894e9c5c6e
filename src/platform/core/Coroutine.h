// Routines that wait frames or seconds, written as C++20 coroutines returning Coroutine.
#pragma once

#include "platform/core/StdCompat.h"

#include <functional>
#include <memory>
#include <utility>

namespace pelmora {

struct CoroutineState;

/// The return type of a routine: `Coroutine Blink() { ...; co_await WaitForSeconds{0.5f}; ... }`.
/// Handed to Component::StartCoroutine, or awaited inside another routine (which then waits for it).
class Coroutine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent resumes once the child has finished.
    bool await_ready() const noexcept { return !handle_; }
    /// False when the child finished at once, so the parent goes on without waiting a frame.
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int waitFrame = 0;       // frame count when the wait began
        double waitUntil = 0.0;  // clock value at which a timed wait ends
        std::function<bool()> predicate;
        std::shared_ptr<CoroutineState> child;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

  private:
    Handle handle_;
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once the seconds of scaled time have passed (never while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once the seconds of real time have passed.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame after the call where the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// A started routine: stop it through its component, or ask whether it is still running.
class CoroutineHandle {
  public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> state) : state_(std::move(state)) {}
    bool valid() const { return state_ != nullptr; }
    bool running() const;
    const std::shared_ptr<CoroutineState>& state() const { return state_; }

  private:
    std::shared_ptr<CoroutineState> state_;
};

}  // namespace pelmora
