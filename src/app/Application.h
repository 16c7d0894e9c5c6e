// The game process: sets up the engine from the options, runs the main loop, writes the state file.
#pragma once

#include "app/Options.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace pelmora {

class Engine;
class FolderLock;

/// A run in three steps, so that a loop of the caller's own can drive its frames (the browser calls
/// WindowedFrame from its frame callback): Start, frames, Finish. Run does all three.
class Application {
  public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// What follows the last save.
    enum class Ending {
        TearDown,  ///< the engine, the renderer and the window are taken down one by one
        Exit,      ///< the process ends there with the exit code (QuickExit), where the build allows it
    };

    /// Runs to the end; returns the process exit code (0 normal, 1 fatal, 2 bad arguments), unless the
    /// ending ended the process.
    int Run(Ending ending = Ending::TearDown);

    /// Sets the run up; false when it ends before its first frame (exitCode says how).
    bool Start();
    /// One windowed frame; paced, it waits for the frame cap as the desktop's loop does. False once the
    /// run is over (the window closed, the frame limit, a screenshot taken).
    bool WindowedFrame(bool paced);
    /// Writes the state and stats files and shuts the engine down; returns the exit code.
    int Finish() { return Finish(Ending::TearDown); }

    /// The --state-out object of the game as it is now.
    nlohmann::json State() const;
    Engine* engine() const;
    int exitCode() const { return exitCode_; }

  private:
    struct Session;

    int Finish(Ending ending);

    Options options_;
    int exitCode_ = 0;
    std::unique_ptr<Session> session_;
    // Held from the start until the last save: a second copy on the folder would overwrite this one's
    // progress at quit.
    std::unique_ptr<FolderLock> folderLock_;
};

}  // namespace pelmora
