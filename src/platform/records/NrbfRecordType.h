// The record type tags of a binary (MS-NRBF) stream that the save records use (RecordTypeEnumeration).
#pragma once

#include <cstdint>

namespace pelmora {

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleObject = 16,
};

/// BinaryArrayTypeEnumeration value of a plain single-dimensional array.
inline constexpr uint8_t kNrbfArraySingle = 0;

}  // namespace pelmora
