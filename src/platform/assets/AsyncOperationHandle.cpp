// One request's shared state: the work still to run, then its outcome and the handlers told of it.
#include "platform/assets/AsyncOperationHandle.h"

#include "platform/core/GameObject.h"

#include <utility>
#include <vector>

namespace pelmora {

struct AsyncOperationHandle::State {
    std::string key;
    std::function<GameObject*()> work;  // emptied when it has run, so it runs once
    AsyncOperationStatus status = AsyncOperationStatus::None;
    Ref<GameObject> result;
    std::vector<CompletedCallback> completed;
};

AsyncOperationHandle AsyncOperationHandle::Pending(std::string key, std::function<GameObject*()> work) {
    auto state = std::make_shared<State>();
    state->key = std::move(key);
    state->work = std::move(work);
    AsyncOperationHandle handle;
    handle.state_ = std::move(state);
    return handle;
}

bool AsyncOperationHandle::IsDone() const {
    return state_ && state_->status != AsyncOperationStatus::None;
}

AsyncOperationStatus AsyncOperationHandle::Status() const {
    return state_ ? state_->status : AsyncOperationStatus::None;
}

GameObject* AsyncOperationHandle::Result() const {
    return state_ ? state_->result.Get() : nullptr;
}

const std::string& AsyncOperationHandle::Key() const {
    static const std::string none;
    return state_ ? state_->key : none;
}

void AsyncOperationHandle::Completed(CompletedCallback callback) const {
    if (!state_ || !callback) return;
    if (IsDone()) {
        callback(*this);
        return;
    }
    state_->completed.push_back(std::move(callback));
}

GameObject* AsyncOperationHandle::WaitForCompletion() const {
    if (!state_) return nullptr;
    if (!state_->work) return Result();
    // Taken out first: a handler that waits on this handle again must not run the work twice.
    std::function<GameObject*()> work = std::move(state_->work);
    state_->work = nullptr;
    GameObject* instance = work();
    state_->result = Ref<GameObject>(instance);
    state_->status = instance ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    const std::vector<CompletedCallback> handlers = std::move(state_->completed);
    state_->completed.clear();
    for (const CompletedCallback& handler : handlers) handler(*this);
    return Result();
}

}  // namespace pelmora
