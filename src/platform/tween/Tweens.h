// The tweening library's front door: the generic value tween, transform tweens and new sequences.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/tween/FunctionTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"

#include <memory>

namespace pelmora {

class Object;
class Transform;

/// How DORotate turns from the start angles to the end angles (Euler degrees, about z, then x, then y).
enum class RotateMode {
    Fast,           ///< each angle takes its shorter way round (never more than 180 degrees per axis)
    FastBeyond360,  ///< the angles blend as plain numbers, so 360 more is a full spin
};

/// Every tween starts playing at once on the current engine's TweenManager, with its default ease, and
/// captures its start value when it actually starts (after its delay, or when its sequence reaches it).
/// Transform tweens are dropped quietly when the transform's object is removed. Durations are scaled seconds.
class Tweens {
  public:
    /// Generic value tween: moves getter()'s value to endValue, writing it with setter at every step. This is
    /// how any property is animated (material colours, interface positions, fills): give the object that owns
    /// the property as target, so the tween stops touching it once that object is removed. target may be
    /// null when the getter and setter are safe on their own (they capture only values or Refs).
    template <class T>
    static std::shared_ptr<Tweener<T>> To(Object* target, typename Tweener<T>::Getter getter,
                                          typename Tweener<T>::Setter setter, T endValue, float duration) {
        auto tween = std::make_shared<Tweener<T>>(target, std::move(getter), std::move(setter), endValue,
                                                  duration, TweenManager::Instance().defaultEase);
        TweenManager::Instance().Add(tween);
        return tween;
    }

    /// A motion given by a start and an apply function (see FunctionTween), for shapes To cannot express.
    static std::shared_ptr<FunctionTween> Custom(Object* target, FunctionTween::StartFn start,
                                                 FunctionTween::ApplyFn apply, float duration);

    /// A new, empty timeline; link (may be null) drops it when that object is removed.
    static SequencePtr Sequence(Object* link = nullptr);
    /// A tween that only waits delay seconds and then calls back.
    static TweenPtr DelayedCall(float delay, TweenCallback callback, Object* link = nullptr);

    /// World position to end.
    static TweenPtr DOMove(Transform& transform, const Vector3& end, float duration);
    static TweenPtr DOMoveX(Transform& transform, float end, float duration);
    static TweenPtr DOMoveY(Transform& transform, float end, float duration);
    /// Position in the parent's space to end.
    static TweenPtr DOLocalMove(Transform& transform, const Vector3& end, float duration);
    static TweenPtr DOLocalMoveX(Transform& transform, float end, float duration);
    static TweenPtr DOLocalMoveY(Transform& transform, float end, float duration);

    /// World rotation to the Euler angles end (degrees); relative tweens add end to the start angles.
    static TweenPtr DORotate(Transform& transform, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Fast);
    static TweenPtr DOLocalRotate(Transform& transform, const Vector3& end, float duration,
                                  RotateMode mode = RotateMode::Fast);
    /// World rotation to end along the shorter arc (speed-based: degrees per second).
    static TweenPtr DORotateQuaternion(Transform& transform, const Quaternion& end, float duration);
    /// Turns so that forward points at the world point towards (measured at the start), up kept near up.
    static TweenPtr DOLookAt(Transform& transform, const Vector3& towards, float duration,
                             const Vector3& up = Vector3(0, 1, 0));

    /// Local scale to end.
    static TweenPtr DOScale(Transform& transform, const Vector3& end, float duration);
    static TweenPtr DOScale(Transform& transform, float end, float duration);

    /// World position to end in numJumps hops of height power (a parabola each) over duration seconds.
    static TweenPtr DOJump(Transform& transform, const Vector3& end, float power, int numJumps,
                           float duration);

    /// Local scale kicked by punch and swinging back to its start: vibrato swings per second, elasticity
    /// 0..1 how far each swing goes past the start. Ends exactly where it started.
    static TweenPtr DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                                 float elasticity = 1.0f);
};

}  // namespace pelmora
