// The command-line options of the game binary.
#pragma once

#include "flow/GirlType.h"

#include <optional>
#include <string>
#include <vector>

namespace pelmora {

struct Options {
    bool headless = false;
    std::string dataDir;
    /// Headless only: when another copy holds the data folder, play anyway and save nothing.
    bool unsavedWhenLocked = false;
    std::string remoteConfig;
    std::optional<int> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    int fps = 60;
    std::string inputScript;
    bool autoplay = false;
    /// Developer option: every door of the fork makes her this type.
    std::optional<GirlType> girlType;
    std::string ads = "fill";  ///< what the ads stand-in answers: fill, nofill, fail or close
    std::string eventsOut;
    std::string stateOut;
    std::string stats;
    std::string screenshot;
    int screenshotFrame = 30;
    int windowWidth = 540;
    int windowHeight = 960;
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
};

}  // namespace pelmora
