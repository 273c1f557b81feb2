#include "pgconvert/interrupts.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "util/output_file.h"
#include "util/paths.h"
#include "util/termination_signals.h"

namespace {

std::atomic<int> firstSignal{0};
std::atomic<int> signalCount{0};

void OnInterrupt(int signal) {
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    ++signalCount;
}

bool StartedIgnored(int signal) {
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallInterruptHandlers() {
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kTerminationSignals) {
        if (signal == SIGTERM || !StartedIgnored(signal)) sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Past a file-size limit a write fails with EFBIG, and the job ends with its reason.
    std::signal(SIGXFSZ, SIG_IGN);
}

int FirstInterrupt() {
    return firstSignal;
}

int InterruptCount() {
    return signalCount;
}

void EndBySignal(int signal) {
    RemoveLiveStagingOutputs();
    RemoveTempRootForGood();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    // Only a signal that cannot end the process gets here.
    std::_Exit(128 + signal);
}
