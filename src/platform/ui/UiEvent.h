// A list of listeners that an interface element calls (button clicks, slider changes, page changes).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pelmora {

/// Multicast callback list. Listeners run in the order they were added; a listener may add or remove
/// listeners (even all of them) while the event runs: the current call still reaches everyone who was
/// listening when it began.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int AddListener(Listener listener) {
        entries_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    /// Removes the listener with the id returned by AddListener; unknown ids are ignored.
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    /// Calls every listener with the arguments.
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // A copy, because a listener may change the list while the event runs.
        std::vector<Entry> snapshot = entries_;
        for (Entry& e : snapshot) {
            if (e.listener) e.listener(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace pelmora
