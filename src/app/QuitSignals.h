// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a closed terminal, a cancelled batch job) end the game through
// its normal quit path, so progress and the state file are written as on any other quit.
#pragma once

namespace pelmora {

class QuitSignals {
  public:
    /// Installs the handlers; they only note the signal, the main loop acts on it.
    static void Install();
    /// The signal that asked the game to quit, or 0 when none has arrived.
    static int Received();
    /// The signal's name for the log ("SIGTERM").
    static const char* Name(int signal);
};

}  // namespace pelmora
