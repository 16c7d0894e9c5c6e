// A tween of one value read and written through a getter and a setter: the generic building block.
#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTraits.h"

#include <functional>
#include <utility>

namespace pelmora {

/// Moves a value of type T (float, int, Vector2/3/4, Color, Quaternion, or any type with TweenTraits)
/// from the getter's value at the start to the end value. The setter runs at every step with the new value.
template <class T>
class Tweener : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    /// target guards the getter and setter: once it is removed they are never called again.
    Tweener(Object* target, Getter getter, Setter setter, T endValue, float duration, Ease ease)
        : Tween(target, duration, ease),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endInput_(endValue),
          start_(endValue),
          end_(endValue) {}

    /// The value reached at the end (with a relative tween, start plus the offset once started).
    const T& EndValue() const { return end_; }

  protected:
    void Startup() override {
        start_ = getter_();
        end_ = relative() ? TweenTraits<T>::Add(start_, endInput_) : endInput_;
        if (speedBased() && !nested()) {
            const float speed = Duration();
            SetDuration(speed > 0.0f ? TweenTraits<T>::Distance(start_, end_) / speed : 0.0f);
        }
    }

    void ApplyAt(float position, bool /*forward*/) override {
        const float t = Duration() > 0.0f ? position / Duration() : 1.0f;
        setter_(TweenTraits<T>::Lerp(start_, end_, EvaluateEase(GetEase(), t)));
    }

  private:
    Getter getter_;
    Setter setter_;
    T endInput_;
    T start_;
    T end_;
};

}  // namespace pelmora
