// Small shared routines: the compact number format, the dollar flight, the pointer test, a delayed call,
// rounding to multiples of 5 and a random vector.
#pragma once

#include "platform/core/Coroutine.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class Transform;

class Utility {
  public:
    /// Compact text of a coin amount: plain up to 999, then K with one decimal, M with two, B with
    /// three; the last decimal rounded half away from zero, trailing zeros dropped ("1.6K", "2.147B").
    static std::string FormatBigNumbers(int num);
    /// Flies every node of `tr` to the interface element tagged `tag` (shrinking from delay + 0.5 s),
    /// then, when the last node arrives, calls onComplete and credits coinAmount to the level's coins.
    static void MoveDollarsTowardsUI(const std::vector<Transform*>& tr, std::string_view tag, float delay,
                                     std::function<void()> onComplete, int coinAmount);
    /// Dollars of MoveDollarsTowardsUI still flying (each leaves the count on arrival or when its
    /// flight is dropped with its object).
    static int DollarsInFlight();
    /// True when the pointer is over an interface element of the current engine.
    static bool IsPointerOverUIObject();
    /// A routine for the caller's component: calls back once `time` scaled seconds have been counted,
    /// the starting frame included (at once for a time of 0 or less).
    static Coroutine Delay(float time, std::function<void()> callback);
    /// A type or pack name as the interface shows it: a word break before every capital but the first,
    /// each word upper-cased and followed by one space ("SuperHero" reads "SUPER HERO ").
    static std::string SpacedUpperCase(std::string_view name);
    /// The nearest multiple of 5.
    static int RoundOff(int i);
    /// Each component uniform in its closed range, drawn x, then y, then z from the shared generator.
    static Vector3 RandomVector(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);
};

}  // namespace pelmora
