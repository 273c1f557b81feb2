#pragma once

// Termination signals (SIGTERM, SIGINT, SIGHUP) as an ordinary event of the GUI thread: the
// handler only notes the signal and writes a byte to a pipe, and the action runs from the event
// loop, where the window can shut down as it does when the user closes it.

#include <functional>

class QSocketNotifier;

// Catches the termination signals from here on, for the rest of the process, and lets through
// those the launcher or the starting process held back. Called before anything slow (the
// program's first step, before its libraries' initialisers), so a signal during start-up is
// noted instead of killing the program. A signal the program was started with ignored (SIGINT,
// SIGHUP: a background or nohup start) stays ignored. SIGXFSZ no longer ends the program: a
// write past a file-size limit fails with its reason instead.
void CatchTerminationSignals();

// True once a termination signal has come.
bool TerminationRequested();

class SignalBridge {
public:
    // Runs `onSignal` on the thread that owns the event loop for each signal caught since
    // CatchTerminationSignals (which it calls if nobody has yet), start-up ones included.
    explicit SignalBridge(std::function<void()> onSignal);
    // Stops the calls; the signals stay caught, so one that comes while the program winds down
    // does not cut that short.
    ~SignalBridge();

    SignalBridge(const SignalBridge&) = delete;
    SignalBridge& operator=(const SignalBridge&) = delete;

    bool Installed() const { return notifier_ != nullptr; }

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
