// Ending the process without taking its objects down one by one.
#pragma once

namespace pelmora {

/// After the last durable save nothing a process still holds needs its destructors: the system frees the
/// memory, closes the files, the window and the sound device, and lets go of the folder lock at once,
/// where the scene graph, the GPU objects, the driver's threads and the libraries' exit handlers take
/// tens of milliseconds to go one by one. Sanitizer builds always take the long way, so that leak checks
/// still see every object freed.
class QuickExit {
  public:
#if defined(PELMORA_SANITIZE) || defined(__SANITIZE_ADDRESS__)
    static constexpr bool kAvailable = false;
#else
    static constexpr bool kAvailable = true;
#endif

    /// Flushes the standard streams and ends the process with code, running no destructor or exit handler.
    [[noreturn]] static void Now(int code);
};

}  // namespace pelmora
