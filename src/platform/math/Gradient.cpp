/*
 * Keeps colour keys sorted by time and walks them in order to find the pair around a given time,
 * so Evaluate depends on the sort done in SetKeys.
 */
#include "platform/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace pelmora {

Gradient::Gradient(std::vector<ColorKey> keys) {
    SetKeys(std::move(keys));
}

void Gradient::SetKeys(std::vector<ColorKey> keys) {
    keys_ = std::move(keys);
    // The sort is stable, so keys that share a time keep the order given, which decides the two
    // sides of a hard step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const ColorKey& next = keys_[i];
        if (time > next.time) continue;
        const ColorKey& previous = keys_[i - 1];
        const float span = next.time - previous.time;
        // Two keys at the same time make a hard step; the later one wins from there on.
        const float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
        return Color::LerpUnclamped(previous.color, next.color, t);
    }
    return keys_.back().color;
}

}  // namespace pelmora
