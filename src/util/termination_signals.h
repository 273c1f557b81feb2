#pragma once

// The signals that end a program of ours cleanly: the launcher holds them before the window
// program loads, the window program and pgconvert catch them. Header only: the launcher links
// nothing of the program.
//
// Every signal whose default action ends the process, as a kill, a limit or a timer sends it
// (signal(7)), the real-time ones too. Not those that tell of a fault in the process itself
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), whose state must stay as it is,
// nor SIGQUIT, sent to get the core image of the process as it is (pgconvert cleans up before
// it, on its own). SIGPIPE and SIGXFSZ are the failures of a write, which reports them itself:
// pgconvert ignores them, and the window program gives SIGXFSZ a handler that does nothing,
// which its own children do not inherit as they would an ignored signal.

#include <csignal>

inline constexpr int kTerminationSignals[] = {
    SIGTERM,   SIGINT,  SIGHUP, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGXCPU,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Calls `each` with every termination signal: the list above, then the real-time signals
// (their numbers are known only at run time).
template <typename Each>
void ForEachTerminationSignal(Each each) {
    for (const int signal : kTerminationSignals) each(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

inline sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    ForEachTerminationSignal([&set](int signal) { sigaddset(&set, signal); });
    return set;
}
