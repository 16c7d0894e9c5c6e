// What the engine knows of a component's concrete class: a number of its own and the per-frame hooks it
// overrides, so lookups by type and the frame's passes skip what cannot match.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace pelmora {

class Component;

/// The per-frame hooks a component class may override (a bit mask).
enum ComponentHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kEveryHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

/// Set on a component when it is added: its class number (0: unknown) and its hook mask.
struct ComponentClassInfo {
    std::uint32_t id = 0;
    std::uint8_t hooks = kEveryHook;
};

class ComponentClass {
  public:
    /// The class number and hooks of T, the exact class of a component being added.
    template <class T>
    static ComponentClassInfo Of();
    /// The component as a T, or null; as dynamic_cast, which runs once per (class, T) pair and is then
    /// remembered by class number.
    template <class T>
    static T* Cast(Component& component);

  private:
    static std::uint32_t NextId();
    static std::uint32_t IdOf(const Component& component);
    template <class T>
    static constexpr std::uint8_t HooksOf();
};

template <class T>
constexpr std::uint8_t ComponentClass::HooksOf() {
    // A hook is skipped only when the class plainly inherits the empty base one; anything the check cannot
    // see (an override it may not name) counts as overriding.
    using BaseHook = void (Component::*)();
    std::uint8_t hooks = 0;
    if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), BaseHook>; })
        hooks |= kFixedUpdateHook;
    if (!requires { requires std::is_same_v<decltype(&T::Update), BaseHook>; }) hooks |= kUpdateHook;
    if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), BaseHook>; }) hooks |= kLateUpdateHook;
    return hooks;
}

template <class T>
ComponentClassInfo ComponentClass::Of() {
    static const std::uint32_t id = NextId();
    return {id, HooksOf<T>()};
}

template <class T>
T* ComponentClass::Cast(Component& component) {
    enum Answer : std::int8_t { kUnknown, kYes, kNo };
    const std::uint32_t id = IdOf(component);
    if (id == 0) return dynamic_cast<T*>(&component);
    // Per thread, so engines on two threads never share a table being filled.
    thread_local std::vector<std::int8_t> answers;
    if (id >= answers.size()) answers.resize(id + 1, kUnknown);
    std::int8_t& answer = answers[id];
    if (answer == kUnknown) answer = dynamic_cast<T*>(&component) ? kYes : kNo;
    if (answer == kNo) return nullptr;
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        return static_cast<T*>(&component);
    } else {
        return dynamic_cast<T*>(&component);  // an interface beside Component
    }
}

}  // namespace pelmora
