#include "util/signal_ending.h"

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "util/output_file.h"
#include "util/paths.h"

bool StartedIgnored(int signal) {
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void CleanUpAndEndBy(int signal) {
    RemoveLiveStagingOutputs();
    RemoveTempRootForGood();
    // Everything is cleaned up: a signal whose default also dumps core (SIGXCPU) has nothing
    // left worth an image.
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
    // Only a signal that cannot end the process gets here.
    std::_Exit(128 + signal);
}
