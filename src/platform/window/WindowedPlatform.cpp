// The windowed backends (window, renderer, input, sound) behind one contract, in a library of their own.
#include "platform/window/WindowedPlatform.h"

#include "platform/audio/AudioBackend.h"
#include "platform/storage/Paths.h"

#include <filesystem>
#include <system_error>

#if !defined(PELMORA_WINDOW_STATIC)
#include <dlfcn.h>
#endif

namespace pelmora {

#if defined(PELMORA_WINDOW_STATIC)
// Linked into the binary where nothing can be opened at run time (the browser).
std::unique_ptr<WindowedPlatform> WindowedPlatform::Load(std::string& /*error*/) {
    return std::unique_ptr<WindowedPlatform>(PelmoraCreateWindowedPlatform());
}
#else
namespace {

// The build puts the backend library beside the game binary. An installed game has it in its own
// library folder, which the binary's run path names: a plain name is searched there.
std::filesystem::path LibraryPath() {
    const std::filesystem::path folder = Paths::executableFolder();
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_regular_file(folder / PELMORA_WINDOW_LIBRARY, ec))
        return folder / PELMORA_WINDOW_LIBRARY;
    return PELMORA_WINDOW_LIBRARY;
}

}  // namespace

std::unique_ptr<WindowedPlatform> WindowedPlatform::Load(std::string& error) {
    const std::filesystem::path path = LibraryPath();
    // Never closed: SDL and the GL driver keep threads and exit handlers that must outlive the platform.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = "can't load the window backend " + path.string() + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    using Create = WindowedPlatform* (*)();
    const auto create = reinterpret_cast<Create>(::dlsym(library, "PelmoraCreateWindowedPlatform"));
    if (!create) {
        error = "the window backend " + path.string() + " has no PelmoraCreateWindowedPlatform";
        return nullptr;
    }
    return std::unique_ptr<WindowedPlatform>(create());
}
#endif

}  // namespace pelmora
