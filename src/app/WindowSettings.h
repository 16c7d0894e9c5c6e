// The window's size and fullscreen state, kept in the settings store from one windowed run to the next.
#pragma once

namespace pelmora {

struct Options;

class WindowSettings {
  public:
    static constexpr const char* SIZE_KEY = "WindowSize";              // "540x960", as --window takes it
    static constexpr const char* FULLSCREEN_KEY = "WindowFullScreen";  // 1 fullscreen, 0 windowed

    /// Fills in what the command line left open: the kept size unless --window gave one, fullscreen when
    /// kept so or asked with --fullscreen. A kept size that is not a valid --window value gives the
    /// default size, with a log line. The settings store must be open.
    static void Restore(Options& options);
    /// Keeps the window's size outside fullscreen (brought inside --window's limits) and its state.
    static void Store(int width, int height, bool fullScreen);
};

}  // namespace pelmora
