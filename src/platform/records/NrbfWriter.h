// Writes a record graph as a binary (MS-NRBF) stream, byte for byte as the .NET binary serializer does.
#pragma once

#include "platform/records/NrbfGraph.h"

#include <cstdint>
#include <vector>

namespace pelmora {

/// Serialises graphs in the serializer's own order: header, then objects breadth first from the root,
/// each library announced just before its first use, a class's full layout at its first object and a
/// back-reference to that layout afterwards, runs of nulls in the shortest form.
class NrbfWriter {
  public:
    /// Replaces `out` with the stream for `graph`. The graph must be well formed (asserted).
    static void Write(const NrbfGraph& graph, std::vector<uint8_t>& out);
    /// Convenience form returning a fresh buffer.
    static std::vector<uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace pelmora
