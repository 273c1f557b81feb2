#include "pgconvert/interrupts.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <thread>

#include "util/signal_ending.h"
#include "util/termination_signals.h"

namespace {

std::atomic<int> firstSignal{0};
std::atomic<int> signalCount{0};
std::atomic<bool> stopRequest{false};

// Under way, a second signal ends the process at once; once the job has its result, it no
// longer does. Whichever comes first decides.
enum Phase { kUnderWay, kEndingAtOnce, kFinished };
std::atomic<int> phase{kUnderWay};
std::atomic<bool> ending{false};
// The process is answering the stop itself (its last line): the grace no longer runs.
std::atomic<bool> answering{false};
// Posted by the handler (sem_post may be called there), waited on by the watcher.
sem_t signalCame;

void OnInterrupt(int signal) {
    const int saved = errno;
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    ++signalCount;
    stopRequest = true;
    sem_post(&signalCame);
    errno = saved;
}

// How long a job may take to answer its cancel before the process ends as on a second signal:
// an ordinary stop takes a tenth of a second, and no call of the engine may hold one longer.
constexpr long kCancelGraceMs = 800;

// The time `ms` milliseconds from now on the monotonic clock.
timespec MonotonicIn(long ms) {
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    at.tv_sec += ms / 1000;
    at.tv_nsec += (ms % 1000) * 1000000L;
    if (at.tv_nsec >= 1000000000L) {
        at.tv_sec += 1;
        at.tv_nsec -= 1000000000L;
    }
    return at;
}

void WaitForSignal() {
    while (sem_wait(&signalCame) != 0) {
    }
}

// False when the grace after the first signal ran out before another signal came.
bool SignalWithinGrace() {
    const timespec until = MonotonicIn(kCancelGraceMs);
    for (;;) {
        if (sem_clockwait(&signalCame, CLOCK_MONOTONIC, &until) == 0) return true;
        if (errno == ETIMEDOUT) return false;
    }
}

void EndUnlessFinished() {
    int underWay = kUnderWay;
    if (phase.compare_exchange_strong(underWay, kEndingAtOnce)) EndBySignal(firstSignal);
}

// Whatever the other threads are busy with (the input's open, a page, a write nobody reads),
// a second signal, or a first one the job has not answered within the grace, ends the process
// from here.
void WatchForSecondSignal() {
    WaitForSignal();
    while (signalCount < 2 && SignalWithinGrace()) {
    }
    if (signalCount >= 2 || !answering) EndUnlessFinished();
    for (;;) {
        WaitForSignal();
        if (signalCount >= 2) EndUnlessFinished();
    }
}

}  // namespace

void InstallInterruptHandlers() {
    sem_init(&signalCame, 0, 0);
    // Before any handler: a signal may come at once.
    std::thread(WatchForSecondSignal).detach();
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    const auto install = [&action](int signal) {
        if (signal == SIGTERM || !StartedIgnored(signal)) sigaction(signal, &action, nullptr);
    };
    ForEachTerminationSignal(install);
    // Ctrl+\ ends the process as the user asked, but never leaves a staging entry behind: its
    // image would show a job already cleaned up, so none is dumped.
    install(SIGQUIT);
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

StopToken InterruptStop() {
    return StopToken(&stopRequest);
}

void MarkStopAnswered() {
    answering = true;
}

void KeepProcessOnSecondSignal() {
    int underWay = kUnderWay;
    if (!phase.compare_exchange_strong(underWay, kFinished)) EndBySignal(firstSignal);
}

void EndBySignal(int signal) {
    // One thread cleans up and ends the process; another that gets here waits for that end.
    if (ending.exchange(true)) {
        for (;;) pause();
    }
    CleanUpAndEndBy(signal);
}
