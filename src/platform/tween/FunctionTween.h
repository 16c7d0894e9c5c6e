// A tween described by two functions: one that captures the start, one that shows an eased progress.
#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace pelmora {

/// For motions that are not a straight blend of one value (jumps, punches, Euler turns, look-at).
/// The start function runs once when the tween starts, gets the relative flag and returns the distance the
/// motion covers (used by speed-based tweens; return 0 when that has no meaning). The apply function gets
/// the eased progress, 0 at the start and 1 at the end.
class FunctionTween : public Tween {
  public:
    using StartFn = std::function<float(bool relative)>;
    using ApplyFn = std::function<void(float easedProgress)>;

    /// target guards both functions: once it is removed they are never called again.
    FunctionTween(Object* target, StartFn start, ApplyFn apply, float duration, Ease ease);

  protected:
    void Startup() override;
    void ApplyAt(float position, bool forward) override;

  private:
    StartFn start_;
    ApplyFn apply_;
};

}  // namespace pelmora
