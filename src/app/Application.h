// The game process: sets up the engine from the options, runs the main loop, writes the state file.
#pragma once

#include "app/Options.h"

namespace pelmora {

class Application {
  public:
    explicit Application(Options options) : options_(std::move(options)) {}
    /// Runs to the end; returns the process exit code (0 normal, 1 fatal, 2 bad arguments).
    int Run();

  private:
    Options options_;
};

}  // namespace pelmora
