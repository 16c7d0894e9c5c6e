#include "platform/sdl/GlProgramCache.h"

#include "platform/core/Debug.h"
#include "platform/storage/ContentHash.h"
#include "platform/storage/Paths.h"

#include "platform/sdl/GlApi.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pelmora {
namespace fs = std::filesystem;

#if defined(PELMORA_GLES)
// WebGL has no program binaries.
fs::path GlProgramCache::EntryFor(std::string_view, std::string_view) {
    return {};
}
bool GlProgramCache::Load(unsigned, const fs::path&) {
    return false;
}
void GlProgramCache::PrepareLink(unsigned) {}
void GlProgramCache::Store(unsigned, const fs::path&) {}
#else
namespace {

constexpr char kMagic[4] = {'P', 'G', 'B', '1'};

// What precedes the driver's bytes in an entry.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t size;
    std::uint64_t hash;  // of the driver's bytes: a torn or damaged entry never reaches the driver
};

bool BinariesOffered() {
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

fs::path GlProgramCache::EntryFor(std::string_view vertexSource, std::string_view fragmentSource) {
    static const bool offered = BinariesOffered();
    const fs::path folder = Paths::UserCacheFolder();
    if (!offered || folder.empty()) return {};
    std::uint64_t key = ContentHash::Of(std::string_view(kMagic, sizeof kMagic));
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) key = ContentHash::Of(GlText(name), key);
    key = ContentHash::Of(fragmentSource, ContentHash::Of(vertexSource, key));
    char file[32];
    std::snprintf(file, sizeof file, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder / "programs" / file;
}

bool GlProgramCache::Load(unsigned program, const fs::path& entry) {
    std::ifstream in(entry, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header header{};
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::span<const std::uint8_t> binary(
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + sizeof header, bytes.size() - sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.size != binary.size() ||
        header.hash != ContentHash::Of(binary)) {
        Debug::LogDebug("The program cache entry " + entry.string() + " is damaged; building from source");
        return false;
    }
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) Debug::LogDebug("The driver refused " + entry.string() + "; building from source");
    return linked != 0;
}

void GlProgramCache::PrepareLink(unsigned program) {
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void GlProgramCache::Store(unsigned program, const fs::path& entry) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<std::uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    binary.resize(static_cast<size_t>(written));
    const Header header{
        {kMagic[0], kMagic[1], kMagic[2], kMagic[3]}, format, binary.size(), ContentHash::Of(binary)};
    std::error_code failed;
    fs::create_directories(entry.parent_path(), failed);
    // Written beside the entry and renamed over it: a reader never meets half an entry. No sync: a lost
    // entry is only built again.
    const fs::path partial = entry.string() + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
        if (!out) {
            Debug::LogDebug("The program cache entry " + entry.string() + " can't be written");
            fs::remove(partial, failed);
            return;
        }
    }
    fs::rename(partial, entry, failed);
    if (failed) fs::remove(partial, failed);
}
#endif

}  // namespace pelmora
