// A fast 64-bit hash of bytes, for telling contents apart (cache keys, checksums), not for security.
#include "platform/storage/ContentHash.h"

#include <cstring>

namespace pelmora {

// Four lanes over each 32 bytes, folded together at the end, then the last words and tail bytes. One
// lane's multiplies wait on each other; four keep the multiplier busy, which matters when every model
// file and cache entry is hashed at start-up.
std::uint64_t ContentHash::Of(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    const auto word = [&bytes](size_t at) {
        std::uint64_t value;
        std::memcpy(&value, bytes.data() + at, 8);
        return value;
    };
    std::uint64_t hash = seed;
    size_t i = 0;
    if (bytes.size() >= 32) {
        std::uint64_t lanes[4] = {hash, hash + 1, hash + 2, hash + 3};
        for (; i + 32 <= bytes.size(); i += 32) {
            for (size_t lane = 0; lane < 4; ++lane) lanes[lane] = (lanes[lane] ^ word(i + 8 * lane)) * kPrime;
        }
        hash = lanes[0];
        for (size_t lane = 1; lane < 4; ++lane) hash = (hash ^ lanes[lane]) * kPrime;
    }
    for (; i + 8 <= bytes.size(); i += 8) hash = (hash ^ word(i)) * kPrime;
    for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * kPrime;
    return hash;
}

}  // namespace pelmora
