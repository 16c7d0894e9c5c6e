// Transform tweens built on the generic value tween and on function tweens, plus the sequence factory.
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

// Start and end captured by a function tween's start function and read by its apply function.
struct Span {
    // Shared by two closures: start writes it once, apply reads it at every step, so apply has
    // nothing meaningful to read until start has run.
    Vector3 from{0.0f};
    Vector3 to{0.0f};
};

// Maps an angle to the range above -180 up to and including 180. fmod keeps the sign and leaves
// less than one turn, so a single correction is enough: 270 becomes -90, 540 becomes 180 and -180
// becomes 180.
float WrapDegrees(float angle) {
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle <= -180.0f) angle += 360.0f;
    return angle;
}

// Rotation whose forward (z) points along direction with its up as near up as possible.
Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
    // Needs a direction of non-zero length; DOLookAt checks this before calling.
    const Vector3 f = glm::normalize(direction);
    Vector3 r = glm::cross(up, f);
    // When up is parallel to f the cross product vanishes and could not be normalised, so the z
    // axis replaces up. Looking along (0, 1, 0) with that same up gives r = (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    // The columns are the images of x, y and z. The middle one is already of unit length because f
    // and r are perpendicular unit vectors.
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

TweenPtr Move(Transform& transform, const Vector3& end, float duration, bool local) {
    Transform* t = &transform;
    // The closures hold a bare pointer, so the game object is passed as target: Tweener stops
    // calling them once it is removed. The local flag must pick the same space in both, or the
    // start value would not match what is written.
    return Tweens::To<Vector3>(
        &transform.gameObject(), [t, local] { return local ? t->localPosition() : t->position(); },
        [t, local](const Vector3& v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); }, end, duration);
}

TweenPtr MoveAxis(Transform& transform, int axis, float end, float duration, bool local) {
    Transform* t = &transform;
    return Tweens::To<float>(
        &transform.gameObject(),
        [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
        [t, axis, local](const float& v) {
            // The whole position is read again at every step and one component replaced, so tweens
            // on the other axes can run at the same time without undoing each other.
            Vector3 p = local ? t->localPosition() : t->position();
            p[axis] = v;
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
        },
        end, duration);
}

TweenPtr RotateEuler(Transform& transform, const Vector3& end, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    auto span = std::make_shared<Span>();
    auto start = [t, span, end, mode, local](bool relative) {
        span->from = Quat::ToEuler(local ? t->localRotation() : t->rotation());
        // The change is worked out first because the mode acts on it and not on the end angles.
        // From y = 350 to 10 it is -340: Fast wraps that to 20 and ends at 370, while
        // FastBeyond360 keeps it and turns back the long way. A relative 360 is a full spin in
        // FastBeyond360 but no movement in Fast.
        Vector3 delta = (relative ? span->from + end : end) - span->from;
        if (mode == RotateMode::Fast)
            delta = Vector3(WrapDegrees(delta.x), WrapDegrees(delta.y), WrapDegrees(delta.z));
        span->to = span->from + delta;
        return glm::length(delta);
    };
    auto apply = [t, span, local](float e) {
        // Angles are blended before conversion, as a quaternion cannot hold more than one turn.
        // Nothing clamps e, so a value outside 0 to 1 carries on past the ends.
        const Quaternion q = Quat::Euler(span->from + (span->to - span->from) * e);
        local ? t->SetLocalRotation(q) : t->SetRotation(q);
    };
    return Tweens::Custom(&transform.gameObject(), std::move(start), std::move(apply), duration);
}

// Offset of a punch at progress e: n half swings, the first towards punch, each smaller than the last.
Vector3 PunchOffset(const Vector3& punch, float e, int swings, float elasticity) {
    // Both ends give exactly zero, so the last step lands on the captured start value without a
    // rounding remainder from the sine.
    if (e <= 0.0f || e >= 1.0f) return Vector3(0.0f);
    const float scaled = e * static_cast<float>(swings);
    // k is the current half swing, counted from 0, and scaled - k is the progress within it. With
    // 4 swings, elasticity 0.5 and e = 0.375, scaled is 1.5, k is 1, the amplitude 0.75 and the
    // sine 1, so the offset is -0.375 times punch.
    const int k = std::min(swings - 1, static_cast<int>(scaled));
    const float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
    // Elasticity scales only the odd swings, those away from punch; at 0 they stay flat at the
    // start value.
    const float direction = k % 2 == 0 ? 1.0f : -elasticity;
    return punch *
           (direction * amplitude * std::sin(std::numbers::pi_v<float> * (scaled - static_cast<float>(k))));
}

}  // namespace

std::shared_ptr<FunctionTween> Tweens::Custom(Object* target, FunctionTween::StartFn start,
                                              FunctionTween::ApplyFn apply, float duration) {
    TweenManager& manager = TweenManager::Instance();
    // The default ease is read now, so changing it later does not affect tweens already made.
    auto tween = std::make_shared<FunctionTween>(target, std::move(start), std::move(apply), duration,
                                                 manager.defaultEase);
    manager.Add(tween);
    return tween;
}

SequencePtr Tweens::Sequence(Object* link) {
    // The name is qualified because inside Tweens a plain Sequence means this factory method and
    // not the class.
    auto sequence = std::make_shared<pelmora::Sequence>(link);
    TweenManager::Instance().Add(sequence);
    return sequence;
}

TweenPtr Tweens::DelayedCall(float delay, TweenCallback callback, Object* link) {
    // The motion itself is empty and lasts no time: the whole wait lies in the delay, and the
    // callback hangs on completion.
    return Custom(link, nullptr, nullptr, 0.0f)->SetDelay(delay)->OnComplete(std::move(callback));
}

TweenPtr Tweens::DOMove(Transform& t, const Vector3& end, float duration) {
    return Move(t, end, duration, false);
}
TweenPtr Tweens::DOMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration, false);
}
TweenPtr Tweens::DOMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, false);
}
TweenPtr Tweens::DOLocalMove(Transform& t, const Vector3& end, float duration) {
    return Move(t, end, duration, true);
}
TweenPtr Tweens::DOLocalMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration, true);
}
TweenPtr Tweens::DOLocalMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, true);
}

TweenPtr Tweens::DORotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    return RotateEuler(t, end, duration, mode, false);
}

TweenPtr Tweens::DOLocalRotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    return RotateEuler(t, end, duration, mode, true);
}

TweenPtr Tweens::DORotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
    Transform* t = &transform;
    return To<Quaternion>(
        &transform.gameObject(), [t] { return t->rotation(); },
        [t](const Quaternion& q) { t->SetRotation(q); }, end, duration);
}

TweenPtr Tweens::DOLookAt(Transform& transform, const Vector3& towards, float duration, const Vector3& up) {
    Transform* t = &transform;
    auto from = std::make_shared<std::pair<Quaternion, Quaternion>>();
    auto start = [t, from, towards, up](bool) {
        // Both ends begin as the current rotation, so a point that coincides with the object gives
        // no turn instead of normalising a zero vector.
        from->first = from->second = t->rotation();
        const Vector3 direction = towards - t->position();
        if (glm::length(direction) > 1e-6f) from->second = LookRotation(direction, up);
        // The angle between the two rotations, in degrees.
        return TweenTraits<Quaternion>::Distance(from->first, from->second);
    };
    auto apply = [t, from](float e) { t->SetRotation(glm::slerp(from->first, from->second, e)); };
    return Custom(&transform.gameObject(), std::move(start), std::move(apply), duration);
}

TweenPtr Tweens::DOScale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return To<Vector3>(
        &transform.gameObject(), [t] { return t->localScale(); },
        [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration);
}

TweenPtr Tweens::DOScale(Transform& t, float end, float duration) {
    // One number fills all three components, giving a uniform scale.
    return DOScale(t, Vector3(end), duration);
}

TweenPtr Tweens::DOJump(Transform& transform, const Vector3& end, float power, int numJumps, float duration) {
    Transform* t = &transform;
    auto span = std::make_shared<Span>();
    // Zero or negative counts become a single hop.
    const int jumps = std::max(1, numJumps);
    auto start = [t, span, end](bool relative) {
        span->from = t->position();
        span->to = relative ? span->from + end : end;
        // The straight-line distance; the height of the hops is not counted.
        return glm::length(span->to - span->from);
    };
    auto apply = [t, span, power, jumps](float e) {
        Vector3 p = span->from + (span->to - span->from) * e;
        // Outside this range only the straight line applies; without the test, an e of 1.1 with
        // one jump would add a stray lift of 0.36 times power.
        if (e > 0.0f && e < 1.0f) {
            // The fraction of the current hop: with 2 jumps and e = 0.25 it is 0.5, so the lift is
            // the full power, added on top of the line from start to end.
            const float hop = e * static_cast<float>(jumps) - std::floor(e * static_cast<float>(jumps));
            p.y += power * 4.0f * hop * (1.0f - hop);  // a parabola per hop, peak power at its middle
        }
        t->SetPosition(p);
    };
    return Custom(&transform.gameObject(), std::move(start), std::move(apply), duration);
}

TweenPtr Tweens::DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
    Transform* t = &transform;
    auto from = std::make_shared<Vector3>();
    const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    const float bounce = std::clamp(elasticity, 0.0f, 1.0f);
    auto start = [t, from](bool) {
        *from = t->localScale();
        return 0.0f;
    };
    auto apply = [t, from, punch, swings, bounce](float e) {
        t->SetLocalScale(*from + PunchOffset(punch, e, swings, bounce));
    };
    return Custom(&transform.gameObject(), std::move(start), std::move(apply), duration);
}

}  // namespace pelmora
