#include "pgdump/ending_signals.h"

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "util/paths.h"
#include "util/termination_signals.h"

namespace {

bool StartedIgnored(int signal) {
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

[[noreturn]] void EndBy(int signal) {
    RemoveTempRootForGood();
    // Nothing is left worth a core image (SIGXCPU).
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace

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
            EndBy(signal);
        }).detach();
    } catch (...) {
        // No watcher: the signals end the process as they would have, leaving the folder.
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    }
}
