// Moments of the process start-up (window, GL context, first scene, first frame), for the --stats file
// and the cold-start script.
#pragma once

#include <span>

namespace pelmora {

/// One process, one start-up: the record is process-wide and keeps the first moment of each phase.
class StartupPhases {
  public:
    struct Phase {
        const char* name;
        double milliseconds;  // since launch
    };

    /// Milliseconds since launch: from $PELMORA_LAUNCH_NS (wall-clock nanoseconds, set by a launching
    /// script) when given, else from the moment the program's code was loaded.
    static double MillisecondsSinceLaunch();
    /// Records a phase (name: a string literal) at this moment and logs it at debug level; a phase already
    /// recorded keeps its first moment.
    static void Mark(const char* name);
    /// The recorded phases in the order they happened.
    static std::span<const Phase> phases();
};

}  // namespace pelmora
