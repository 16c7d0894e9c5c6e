// The single-instance rule of the persistent managers.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace pelmora {

/// Base of a persistent manager T: `T::Instance` is the one live manager. In Awake, the first one
/// claims Instance and survives scene loads; a later one destroys its own object.
template <class T>
class Singleton : public Component {
  public:
    static inline T* Instance = nullptr;

  protected:
    /// Returns true when this object became the instance; false when it is a duplicate (now destroyed).
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (Instance == nullptr) {
            Instance = self;
            engine().DontDestroyOnLoad(gameObject());
            return true;
        }
        if (Instance != self) engine().Destroy(gameObject());
        return Instance == self;
    }
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace pelmora
