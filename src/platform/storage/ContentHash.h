// A fast 64-bit hash of bytes, for telling contents apart (cache keys, checksums), not for security.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pelmora {

class ContentHash {
  public:
    static constexpr std::uint64_t kSeed = 14695981039346656037ull;

    /// FNV-1a over 8-byte words in four lanes; `seed` chains one hash into the next.
    static std::uint64_t Of(std::span<const std::uint8_t> bytes, std::uint64_t seed = kSeed);
    static std::uint64_t Of(std::string_view text, std::uint64_t seed = kSeed) {
        return Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), seed);
    }
};

}  // namespace pelmora
