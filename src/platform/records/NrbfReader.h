// Reads a binary (MS-NRBF) stream into a record graph, accepting only allow-listed classes.
#pragma once

#include "platform/records/NrbfGraph.h"
#include "platform/records/RecordResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace pelmora {

/// What the reader accepts beyond the record grammar.
struct NrbfReadOptions {
    /// True for each class name that may be built; every other class refuses the whole stream.
    std::function<bool(std::string_view className)> isClassAllowed;
    /// Streams longer than this are refused before parsing (bytes).
    size_t maxInputBytes = 256 * 1024;
    /// How deeply objects may be written inline inside other objects' values.
    int maxNesting = 16;
};

/// Parses the records the save files use: header, libraries, class records with member names and types
/// (and back-references to them), single-dimensional object arrays, member references, every form of
/// null, message end. Every count and length is checked against the bytes that remain, so damaged,
/// truncated or foreign input yields an error and never a large allocation.
class NrbfReader {
  public:
    /// The graph of the stream, or an error naming the first fault and its byte offset.
    static RecordResult<NrbfGraph> Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options);
};

}  // namespace pelmora
