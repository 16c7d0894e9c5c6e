// The caller's side of one addressable request: its status, its instance and its completion event.
#pragma once

#include "platform/assets/AsyncOperationStatus.h"

#include <functional>
#include <memory>
#include <string>

namespace pelmora {

class GameObject;

/// Cheap to copy; every copy sees the same request. A default handle is invalid and never completes.
class AsyncOperationHandle {
  public:
    using CompletedCallback = std::function<void(const AsyncOperationHandle&)>;

    AsyncOperationHandle() = default;

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const;
    AsyncOperationStatus Status() const;
    /// The instance the request created; null until it succeeded, or once the instance was removed.
    GameObject* Result() const;
    /// The key that was asked for (for messages).
    const std::string& Key() const;
    /// Adds a handler run on the main thread when the request completes, succeeded or failed; on a
    /// request already done it runs at once.
    void Completed(CompletedCallback callback) const;
    /// Completes the request now if it is still waiting (its handlers run inside this call) and returns
    /// its instance, null when it failed.
    GameObject* WaitForCompletion() const;

  private:
    friend class AddressableAssets;
    struct State;
    /// A request that runs `work` when it is completed; work returns the instance, or null for a failure.
    static AsyncOperationHandle Pending(std::string key, std::function<GameObject*()> work);

    std::shared_ptr<State> state_;
};

}  // namespace pelmora
