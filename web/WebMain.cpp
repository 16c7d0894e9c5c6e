// The game's entry point in the browser. The page turns its query string into command-line options,
// and pre.js has loaded the data folder from IndexedDB before main runs. Windowed, the frames are driven
// by the browser's frame callback; a headless run goes through to its end at once, as on the desktop.
#include "app/Application.h"
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/PersistentFiles.h"

#include <emscripten.h>

#include <exception>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<pelmora::Application> app;
std::string stateText;
float scaleBeforeHidden = 1.0f;
bool hidden = false;

void Notice(const std::string& text) {
    EM_ASM({ Module.pelmoraNotice(UTF8ToString($0)); }, text.c_str());
}

// The options one by one: one that does not parse (out of range, unknown) is shown as the command line
// would say it and left at its default, and the others still hold.
std::vector<std::string> UsableOptions(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size();) {
        size_t next = i + 1;
        while (next < args.size() && args[next].rfind("--", 0) != 0) ++next;
        const std::vector<std::string> option(args.begin() + static_cast<std::ptrdiff_t>(i),
                                              args.begin() + static_cast<std::ptrdiff_t>(next));
        const pelmora::ParseResult parsed = pelmora::CommandLine::Parse(option);
        if (parsed.exitCode && *parsed.exitCode != 0) {
            std::cerr << parsed.output;
            Notice(parsed.output);
        } else {
            kept.insert(kept.end(), option.begin(), option.end());
        }
        i = next;
    }
    return kept;
}

void Frame(void*) {
    const bool more = app->WindowedFrame(false);
    EM_ASM({ Module.pelmoraFrameDrawn(); });
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = app->Finish();
    EM_ASM({ Module.pelmoraEnded($0); }, code);
}

}  // namespace

/// The --state-out object of the running game, as JSON text (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* PelmoraWebStateJson() {
    nlohmann::json state;
    try {
        state = app ? app->State() : nlohmann::json::object();
        stateText = state.dump();
    } catch (const std::exception& e) {
        // The page asks between frames; a field that can't be written must not stop the game. The
        // state as it could be written shows which field it was.
        std::cerr << "pelmora: can't report the state (" << e.what()
                  << "): " << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        stateText = nlohmann::json{{"error", e.what()}}.dump();
    }
    return stateText.c_str();
}

/// The page was hidden or shown again: time stands still while nobody sees it.
extern "C" EMSCRIPTEN_KEEPALIVE void PelmoraWebSetHidden(int hide) {
    pelmora::Engine* engine = app ? app->engine() : nullptr;
    if (!engine || (hide != 0) == hidden) return;
    hidden = hide != 0;
    if (hidden) {
        scaleBeforeHidden = pelmora::Time::timeScale();
        pelmora::Time::SetTimeScale(0.0f);
    } else {
        pelmora::Time::SetTimeScale(scaleBeforeHidden);
    }
    engine->SendApplicationPause(hidden);
}

int main(int argc, char** argv) {
    const pelmora::ParseResult parsed = pelmora::CommandLine::Parse(UsableOptions({argv + 1, argv + argc}));
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return *parsed.exitCode;
    }
    // IndexedDB keeps the data folder only once the page copies it there.
    pelmora::PersistentFiles::SetDurableWriteHook([] { EM_ASM({ Module.pelmoraFlush(); }); });
    app = std::make_unique<pelmora::Application>(parsed.options);
    if (parsed.options.headless) {
        const int code = app->Run();
        EM_ASM({ Module.pelmoraEnded($0); }, code);
        return code;
    }
    if (!app->Start()) {
        EM_ASM({ Module.pelmoraEnded($0); }, app->exitCode());
        return app->exitCode();
    }
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}
