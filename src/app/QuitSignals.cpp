#include "app/QuitSignals.h"

#include <csignal>

namespace pelmora {
namespace {

volatile std::sig_atomic_t received = 0;

// Async-signal-safe: a store to a sig_atomic_t and nothing else.
void NoteQuitSignal(int signal) {
    received = signal;
}

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep file writes of a save in progress from failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

int QuitSignals::Received() {
    return received;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace pelmora
