#pragma once

// The signals that end a program of ours cleanly: the launcher holds them before the window
// program loads, the window program and pgconvert catch them. Header only: the launcher links
// nothing of the program.

#include <csignal>

inline constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

inline sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kTerminationSignals) sigaddset(&set, signal);
    return set;
}
