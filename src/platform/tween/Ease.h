// Easing curves of the tweening library: the standard Penner set under their usual names.
#pragma once

namespace pelmora {

/// Shape of a tween's progress over time. Back overshoots by 1.70158; Elastic uses period 0.3.
// clang-format off
// Kept in groups of three (In, Out, InOut) after Linear: EvaluateEase relies on this order.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Eased progress for a linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 (Back and Elastic overshoot
/// between).
float EvaluateEase(Ease ease, float t);

}  // namespace pelmora
