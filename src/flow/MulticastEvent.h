// An ordered list of (object, method) handlers that a raiser calls in turn: the callback lists of the hub.
#pragma once

#include "platform/core/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelmora {

/// Handlers are identified by their object and member function, so the same pair removes itself again.
/// A raise works on the list as it stood when the raise began: handlers added or removed meanwhile only
/// change later raises.
template <class... Args>
class MulticastEvent {
  public:
    /// Appends object->method. Subscribers unsubscribe when destroyed; a scene object that forgets to is
    /// skipped once it is gone rather than called.
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> alive(object);
            handlers_.push_back({object, KeyOf(method), [alive, method](Args... args) {
                                     if (T* target = alive.Get()) (target->*method)(args...);
                                 }});
        } else {
            handlers_.push_back(
                {object, KeyOf(method), [object, method](Args... args) { (object->*method)(args...); }});
        }
    }
    /// Removes the first matching (object, method) pair; a pair that is not listed changes nothing.
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->object == object && it->key == key) {
                handlers_.erase(it);
                return;
            }
        }
    }
    /// Calls every handler in the order added; nothing happens when the list is empty.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h.call(args...);
    }
    bool empty() const { return handlers_.empty(); }
    int count() const { return static_cast<int>(handlers_.size()); }

  private:
    struct Probe {
        void Method() {}
    };
    using MethodKey = std::array<unsigned char, sizeof(&Probe::Method)>;

    // Member function pointers of single-inheritance classes share one size and compare by their bytes.
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey),
                      "handlers must be methods of single-inheritance classes");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Handler {
        const void* object;
        MethodKey key;
        std::function<void(Args...)> call;
    };
    std::vector<Handler> handlers_;
};

}  // namespace pelmora
