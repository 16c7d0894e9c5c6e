// Exact equality of plain values, for caches that must hand back bit-identical results.
#pragma once

#include <cstring>
#include <type_traits>

namespace pelmora {

/// True when both values have the same bytes: unlike ==, tells -0 from +0 and matches a NaN with
/// itself, so a result cached under one key is exactly what recomputing it would give.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace pelmora
