#include "pgdump/ending_signals.h"

#include <pthread.h>

#include <csignal>
#include <thread>

#include "util/signal_ending.h"
#include "util/termination_signals.h"

void CleanUpOnEndingSignals() {
    sigset_t held;
    sigemptyset(&held);
    ForEachTerminationSignal([&held](int signal) {
        if (!StartedIgnored(signal)) sigaddset(&held, signal);
    });
    if (pthread_sigmask(SIG_BLOCK, &held, nullptr) != 0) return;
    try {
        std::thread([held] {
            int signal = 0;
            while (sigwait(&held, &signal) != 0) {
            }
            CleanUpAndEndBy(signal);
        }).detach();
    } catch (...) {
        // No watcher: the signals end the process as they would have, leaving the folder.
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    }
}
