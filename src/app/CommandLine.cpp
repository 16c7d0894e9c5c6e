#include "app/Options.h"

#include "app/BotSkill.h"

#include "flow/GirlType.h"
#include "platform/core/Debug.h"
#include "platform/storage/PersistentFiles.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

// Long enough for any batch run, and seconds x fps still counts frames in an int.
constexpr double kMaxSeconds = 1e6;
// As the upper bound of a CLI::Range this leaves only the lower bound to matter, since an int
// cannot exceed it.
constexpr int kMaxCount = std::numeric_limits<int>::max();

// CLI11's PositiveNumber lets NaN and infinity through and prints its bound as a 300-digit number.
CLI::Validator SecondsRange() {
    // A CLI11 validator accepts by returning an empty string; any other text becomes the error
    // message.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double seconds = 0.0;
            const bool number = CLI::detail::lexical_cast(text, seconds);
            // Both comparisons are needed: NaN fails seconds > 0.0 and infinity fails the upper
            // bound, so neither passes even though it parsed as a number.
            if (number && seconds > 0.0 && seconds <= kMaxSeconds) return {};
            return "Value " + text + " is not a number of seconds above 0 and up to 1000000";
        },
        "SECONDS");
}

// "Princess, Warrior, ... or HighFashion"
std::string GirlTypeNames() {
    std::string names;
    for (std::size_t i = 0; i < kAllGirlTypes.size(); ++i) {
        if (i > 0) names += i + 1 == kAllGirlTypes.size() ? " or " : ", ";
        names += GirlTypeName(kAllGirlTypes[i]);
    }
    return names;
}

CLI::Validator GirlTypeName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (GirlTypeFromName(text)) return {};
            return "unknown girl type '" + text + "' (" + GirlTypeNames() + ")";
        },
        "TYPE");
}

void AddOptions(CLI::App& app, Options& o, std::string& window, std::string& girlType) {
    auto* headless =
        app.add_flag("--headless", o.headless, "Run without a window (tests, CI, automated play)");
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (saves, settings, events)");
    app.add_flag("--unsaved-when-locked", o.unsavedWhenLocked,
                 "Headless: when another copy uses the data folder, play without saving instead of exiting")
        ->needs(headless);
    app.add_flag("--no-sync", o.noSync,
                 "Headless: never wait for the disk (for a throwaway data folder; a crash may lose progress)")
        ->needs(headless);
    app.add_option("--remote-config", o.remoteConfig, "JSON file of remote settings");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    auto* frames =
        app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(1, kMaxCount));
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(SecondsRange())
        ->excludes(frames);
    app.add_option("--fps", o.fps, "Frame rate (headless frame step, windowed cap)")
        ->check(CLI::Range(1, 1000));
    auto* script =
        app.add_option("--input-script", o.inputScript, "JSON Lines script of pointer and key events");
    auto* autoplay =
        app.add_flag("--autoplay", o.autoplay, "A bot plays: taps to start, steers, claims, buys upgrades")
            ->excludes(script);
    app.add_option("--bot-skill", o.botSkill, "How well the bot plays: best (default), good, average or poor")
        ->check(CLI::IsMember(std::vector<std::string>(BotSkill::kNames.begin(), BotSkill::kNames.end())))
        ->needs(autoplay);
    app.add_option("--start-level", o.startLevel, "Developer option: play from level N, not the saved level")
        ->check(CLI::Range(1, kMaxCount));
    app.add_option("--plays-out", o.playsOut,
                   "Write one JSON line per level decided: years, zone, men, dollars, coins, times");
    app.add_option("--stop-after-levels", o.stopAfterLevels, "Headless: stop once N levels are decided")
        ->check(CLI::Range(1, kMaxCount))
        ->needs(headless);
    app.add_option("--girl-type", girlType, "Developer option: every door of the fork gives this girl type")
        ->check(GirlTypeName());
    app.add_option("--ads", o.ads, "Ads stand-in: fill (default), nofill, fail or close")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "close"}));
    app.add_option("--events-out", o.eventsOut, "Analytics events file (JSON Lines)");
    app.add_option("--state-out", o.stateOut, "Write the game state as JSON at exit");
    app.add_option("--stats", o.stats, "Write frame times, start-up phases and peak memory as JSON at exit");
    auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of a frame and exit");
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame of the screenshot")
        ->check(CLI::Range(0, kMaxCount))
        ->needs(shot);
    app.add_option("--window", window, "Window size WxH (default 540x960, or the size of the last run)");
    app.add_flag("--fullscreen", o.fullScreen, "Start fullscreen (F11 or Alt+Enter switches)");
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
    app.add_flag("--version", o.version, "Print the version");
    // Each paragraph also becomes a section of the manual page, named by its first words.
    app.footer(
        "Files: progress is kept in $XDG_DATA_HOME/pelmora (else ~/.local/share/pelmora), or in the folder "
        "--data-dir names; decoded models are cached in $XDG_CACHE_HOME/pelmora (else ~/.cache/pelmora).\n\n"
        "Environment: PELMORA_DATA names the folder of the game's own data, read when the game was not "
        "installed with it.\n\n"
        "Exit status: 0 at a normal end, 1 after a fatal error or a last save that failed, 2 for bad "
        "arguments.");
}

// Reads a positive whole number of 2 to 5 digits; false when the text is anything else.
bool ParseDimension(std::string_view text, int& out) {
    // Five digits give at most 99999, so the sum below cannot overflow an int.
    if (text.size() < 2 || text.size() > 5) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // "540" builds up as 5, 54, 540.
        out = out * 10 + (c - '0');
    }
    return true;
}

// An empty value would quietly mean "not given": an empty --data-dir would play on the real player
// folder, an empty --state-out would write nothing.
constexpr const char* kTextOptions[] = {"--data-dir",  "--remote-config", "--input-script", "--events-out",
                                        "--state-out", "--plays-out",     "--screenshot",   "--window"};

// The checks CLI11 cannot express; returns the complaint, or an empty text when the options hold.
std::string CheckOptions(const CLI::App& app, const std::string& window, Options& o) {
    for (const char* name : kTextOptions) {
        if (app.count(name) > 0 && app.get_option(name)->as<std::string>().empty())
            return std::string(name) + " needs a value, not an empty text";
    }
    LogLevel level;
    if (!Debug::ParseLevel(o.logLevel, level)) return "unknown --log-level '" + o.logLevel + "'";
    if (!window.empty() && !CommandLine::ParseWindowSize(window, o.windowWidth, o.windowHeight))
        return "--window takes WxH, for example 540x960";
    o.windowGiven = !window.empty();
    if (o.seconds && *o.seconds * o.fps < 1.0 - 1e-9)
        return "--seconds " + app.get_option("--seconds")->as<std::string>() + " is under one frame at " +
               std::to_string(o.fps) + " frames a second";
    // A FIFO or device would block the game on its other end, or swallow what is written.
    for (const auto& [name, file] : {std::pair{"--input-script", &o.inputScript},
                                     {"--events-out", &o.eventsOut},
                                     {"--state-out", &o.stateOut},
                                     {"--plays-out", &o.playsOut},
                                     {"--stats", &o.stats},
                                     {"--remote-config", &o.remoteConfig}}) {
        if (file->empty()) continue;
        if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(*file))
            return std::string(name) + " " + *file + " is " + *kind + ", not a regular file";
    }
    if (o.headless && !o.screenshot.empty())
        return "--screenshot draws through the window renderer: drop --headless (without a display the "
               "picture is rendered off screen)";
    return {};
}

}  // namespace

bool CommandLine::ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseDimension(text.substr(0, x), w) ||
        !ParseDimension(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

std::string CommandLine::Usage() {
    CLI::App app("Pelmora: steer the girl through the gates", "pelmora");
    // These exist only for AddOptions to bind to; nothing is parsed into them.
    Options o;
    std::string window, girlType;
    AddOptions(app, o, window, girlType);
    return app.help();
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult result;
    CLI::App app("Pelmora: steer the girl through the gates", "pelmora");
    std::string window, girlType;
    AddOptions(app, result.options, window, girlType);
    // For example --fps 30 is handed over as 30, --fps. The copy is also needed because parse
    // changes the vector it gets.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 consumes from the back
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay ahead of the general one,
        // or --help would exit with 2.
        result.exitCode = 0;
        result.output = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.output = std::string("pelmora: ") + e.what() + "\n\n" + app.help();
        return result;
    }
    if (!girlType.empty()) result.options.girlType = GirlTypeFromName(girlType);
    // Complaints come before the version: --version with --window 10x10 exits with 2, since 10 is
    // below the smallest side of 64.
    if (const std::string complaint = CheckOptions(app, window, result.options); !complaint.empty()) {
        result.exitCode = 2;
        result.output = "pelmora: " + complaint + "\n\n" + app.help();
    } else if (result.options.version) {
        result.exitCode = 0;
        result.output = std::string("pelmora ") + PELMORA_VERSION + "\n";
    }
    return result;
}

}  // namespace pelmora
