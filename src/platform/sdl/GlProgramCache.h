// Linked shader programs kept as the driver's own binaries in the user's cache folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pelmora {

/// A start that finds every program in the cache links none from source, so the driver's shader
/// compiler never even starts (on a software renderer that is a good share of the first frame). An entry
/// is keyed by the driver (vendor, renderer, version) and the whole shader text; one the driver refuses
/// (an update it cannot read) or that arrives damaged is built from source again and replaced. Builds
/// for WebGL have no program binaries and keep nothing.
class GlProgramCache {
  public:
    /// The entry of a program built from these sources on the current context's driver; empty when there
    /// is no cache (no cache folder, no binary format, WebGL). The context must be current.
    static std::filesystem::path EntryFor(std::string_view vertexSource, std::string_view fragmentSource);
    /// Loads the entry into the program object; true when the driver accepted it as linked.
    static bool Load(unsigned program, const std::filesystem::path& entry);
    /// Asks the driver to keep the binary of the program about to be linked retrievable.
    static void PrepareLink(unsigned program);
    /// Keeps the binary of a linked program as the entry. A failed write only costs the next start a
    /// build from source.
    static void Store(unsigned program, const std::filesystem::path& entry);
};

}  // namespace pelmora
