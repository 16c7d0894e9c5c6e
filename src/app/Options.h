// The command-line options of the game binary.
#pragma once

#include "content/GameOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// The game's own options come first; the rest belong to the program around it.
struct Options : GameOptions {
    bool headless = false;
    std::string dataDir;
    /// Headless only: when another copy holds the data folder, play anyway and save nothing.
    bool unsavedWhenLocked = false;
    /// Headless only: a throwaway data folder, so no write waits for the disk.
    bool noSync = false;
    std::optional<int> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string inputScript;
    bool autoplay = false;
    std::string botSkill = "best";
    /// Levels decided after which a headless run stops; none: it runs its frames or seconds.
    std::optional<int> stopAfterLevels;
    std::string playsOut;
    std::string stateOut;
    std::string stats;
    std::string screenshot;
    int screenshotFrame = 30;
    int windowWidth = 540;
    int windowHeight = 960;
    /// --window was given (it wins over the size kept from the last run).
    bool windowGiven = false;
    bool fullScreen = false;
    std::string logLevel = "info";
    bool version = false;
    bool help = false;
};

/// Outcome of parsing: the options, or an exit code with the text to print (usage, version, error).
struct ParseResult {
    Options options;
    std::optional<int> exitCode;
    std::string output;  // for stdout when exitCode is 0, for stderr otherwise
};

class CommandLine {
  public:
    static ParseResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
    /// Reads "WxH" (each 64 to 8192) as --window takes it; false when the text is anything else.
    static bool ParseWindowSize(std::string_view text, int& width, int& height);
};

}  // namespace pelmora
