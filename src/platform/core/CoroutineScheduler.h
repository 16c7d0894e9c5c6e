// Runs the started routines once per frame, after Update, and drops those whose component is gone.
#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace pelmora {

class Component;
class Engine;

/// One started routine.
struct CoroutineState {
    Coroutine::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;   // identity for StopAll, valid only while owner lives
    std::weak_ptr<CoroutineState> parent;  // a routine waiting for this one
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

class CoroutineScheduler {
  public:
    explicit CoroutineScheduler(Engine& engine) : engine_(engine) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    /// Takes the routine, runs it up to its first wait and keeps it if it has not finished.
    std::shared_ptr<CoroutineState> Start(Component& owner, Coroutine routine);
    /// Starts a child of the routine that is running now; used when a routine awaits another.
    std::shared_ptr<CoroutineState> StartChild(Coroutine::Handle child);
    void Stop(const std::shared_ptr<CoroutineState>& state);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over. Called by the engine once per frame.
    void ResumeAll();
    size_t activeCount() const { return active_.size(); }

    /// The routine being resumed right now (null outside routines).
    CoroutineState* running() const { return running_; }

  private:
    void RunUntilWait(CoroutineState& state);
    bool WaitIsOver(const CoroutineState& state) const;
    void Finish(CoroutineState& state);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<CoroutineState>> active_;
    CoroutineState* running_ = nullptr;
    bool resuming_ = false;
};

}  // namespace pelmora
