// Base of everything the engine owns in a scene: a unique instance id and a liveness cell for Ref.
#pragma once

#include <memory>

namespace pelmora {

/// Game objects and components derive from this. The liveness cell outlives the object, so handles that
/// other code keeps (Ref) see the object vanish instead of dangling.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique per process, never reused; some gameplay code seeds the random generator with it.
    int GetInstanceID() const { return instanceId_; }
    /// Shared cell that points at this object while it lives and holds null afterwards.
    const std::shared_ptr<Object*>& LifeCell() const { return life_; }

  private:
    int instanceId_;
    std::shared_ptr<Object*> life_;
};

/// A handle that turns null when its object is removed. Cheap to copy; never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : cell_(object ? object->LifeCell() : nullptr) {}
    Ref(T& object) : cell_(object.LifeCell()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : cell_(other.Cell()) {}

    /// The object, or null once it was removed (or if the handle was never set).
    T* Get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    const std::shared_ptr<Object*>& Cell() const { return cell_; }

  private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace pelmora
