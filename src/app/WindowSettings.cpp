#include "app/WindowSettings.h"

#include "app/Options.h"
#include "platform/core/Debug.h"
#include "platform/storage/KeyValueStore.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

// The limits of --window.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

}  // namespace

void WindowSettings::Restore(Options& options) {
    if (!options.windowGiven && KeyValueStore::HasKey(SIZE_KEY)) {
        const std::string kept = KeyValueStore::GetString(SIZE_KEY);
        if (!CommandLine::ParseWindowSize(kept, options.windowWidth, options.windowHeight)) {
            const Options defaults;
            options.windowWidth = defaults.windowWidth;
            options.windowHeight = defaults.windowHeight;
            Debug::LogWarning("The kept window size \"" + kept + "\" (setting " + SIZE_KEY +
                              ") is not WxH within 64 to 8192: the window opens at " +
                              std::to_string(options.windowWidth) + "x" +
                              std::to_string(options.windowHeight));
        }
    }
    options.fullScreen = options.fullScreen || KeyValueStore::GetInt(FULLSCREEN_KEY, 0) == 1;
}

void WindowSettings::Store(int width, int height, bool fullScreen) {
    const auto side = [](int value) { return std::to_string(std::clamp(value, kMinSide, kMaxSide)); };
    KeyValueStore::SetString(SIZE_KEY, side(width) + "x" + side(height));
    KeyValueStore::SetInt(FULLSCREEN_KEY, fullScreen ? 1 : 0);
}

}  // namespace pelmora
