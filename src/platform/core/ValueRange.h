// The closed range a tuned number read from a file or remote settings must lie in.
#pragma once

#include "platform/core/Debug.h"
#include "platform/core/StdCompat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace pelmora {

/// Declared once beside the value's default; NaN and infinities are never inside.
template <class T>
struct ValueRange {
    T min;
    T max;

    bool Contains(T value) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) return false;
        }
        return value >= min && value <= max;
    }

    /// `value` when inside, else `fallback` with one warning naming `what` (a key, or "file: field").
    T Or(T value, T fallback, std::string_view what) const {
        if (Contains(value)) return value;
        Debug::LogWarning(std::string(what) + " is " + Text(value) + ", outside " + Text(min) + " to " +
                          Text(max) + "; using " + Text(fallback));
        return fallback;
    }

    /// Shortest text that reads back as the number (1e+39, 0.5, -3).
    static std::string Text(T value) {
        char buffer[32];
        const auto result = compat::ToChars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};

}  // namespace pelmora
