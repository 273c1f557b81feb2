#include "app/signal_bridge.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "util/termination_signals.h"

namespace {

int pipeFds[2] = {-1, -1};
volatile sig_atomic_t requested = 0;

void OnSignal(int) {
    const int saved = errno;
    requested = 1;
    const char byte = 1;
    // Nothing to do when the pipe is full: a wake-up is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

// A write past a file-size limit (`ulimit -f`) then fails with EFBIG, and the job ends with its
// reason instead of the window.
void OnFileSizeLimit(int) {}

bool StartedIgnored(int signal) {
    if (signal == SIGTERM) return false;
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void CatchTerminationSignals() {
    if (pipeFds[0] >= 0) return;
    const sigset_t held = TerminationSignalSet();
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ForEachTerminationSignal([&action](int signal) {
            if (!StartedIgnored(signal)) sigaction(signal, &action, nullptr);
        });
    }
    struct sigaction limit = {};
    limit.sa_handler = OnFileSizeLimit;
    sigemptyset(&limit.sa_mask);
    limit.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &limit, nullptr);
    // The launcher (or the starting process) holds the signals until here: one held back
    // arrives now, in the handler, or is dropped where it is ignored. None stays held, so
    // the programs we start get them as usual.
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

bool TerminationRequested() {
    return requested != 0;
}

SignalBridge::SignalBridge(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    CatchTerminationSignals();
    if (pipeFds[0] < 0) return;
    // Bytes written before the event loop runs wake it as soon as it starts.
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
        }
        if (onSignal_) onSignal_();
    });
}

SignalBridge::~SignalBridge() {
    delete notifier_;
}
