#pragma once

// The signals that end the program cleanly, shared by the launcher (which holds them before the
// window program loads) and the window program (which catches them). Header only: the launcher
// links nothing of the program.

#include <csignal>

inline constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

inline sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kTerminationSignals) sigaddset(&set, signal);
    return set;
}
