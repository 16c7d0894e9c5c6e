// Hand-assembles binary record streams for tests, including forms our own writer never produces.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace pelmora::testing {

/// Appends little-endian fields and length-prefixed strings to a byte buffer.
struct NrbfStreamBuilder {
    std::vector<uint8_t> bytes;

    NrbfStreamBuilder& Byte(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfStreamBuilder& Bytes(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    NrbfStreamBuilder& Int32(int32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    NrbfStreamBuilder& String(std::string_view text) {
        uint32_t length = static_cast<uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) Byte(static_cast<uint8_t>(length | 0x80));
        Byte(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// Serialisation header naming the root object id.
    NrbfStreamBuilder& Header(int32_t rootId) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    NrbfStreamBuilder& Library(int32_t id, std::string_view name) { return Byte(12).Int32(id).String(name); }
    /// A class record with Int32 members only, values given, in library `libraryId`.
    NrbfStreamBuilder& Int32Class(int32_t id, std::string_view name,
                                  std::initializer_list<std::string_view> members,
                                  std::initializer_list<int32_t> values, int32_t libraryId) {
        Byte(5).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
        for (std::string_view member : members) String(member);
        for (size_t i = 0; i < members.size(); ++i) Byte(0);
        for (size_t i = 0; i < members.size(); ++i) Byte(8);
        Int32(libraryId);
        for (int32_t value : values) Int32(value);
        return *this;
    }
    NrbfStreamBuilder& Reference(int32_t id) { return Byte(9).Int32(id); }
    NrbfStreamBuilder& End() { return Byte(11); }
};

}  // namespace pelmora::testing
