// A subsystem that the engine calls at fixed points of the frame (physics, tweens, animation, drawing).
#pragma once

namespace pelmora {

class Component;
class GameObject;

/// Hooks in frame order. Every hook has an empty default so a module overrides only what it needs.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    /// After input was read, before the fixed steps.
    virtual void OnFrameBegin() {}
    /// Once per fixed step, after every FixedUpdate; dt is the fixed step in scaled seconds.
    virtual void OnPhysicsStep(float /*dt*/) {}
    /// After Update and the coroutines.
    virtual void OnTweenStep() {}
    /// After the tweens, before LateUpdate.
    virtual void OnAnimate() {}
    /// After every LateUpdate (camera rigs settle here).
    virtual void OnLateUpdate() {}
    virtual void OnDraw() {}
    /// After the frame's removals.
    virtual void OnFrameEnd() {}
    /// Just before a component is deleted (OnDestroy has run).
    virtual void OnComponentRemoved(Component& /*component*/) {}
    /// Just before an object is deleted (its components were removed first).
    virtual void OnObjectRemoved(GameObject& /*object*/) {}
};

}  // namespace pelmora
