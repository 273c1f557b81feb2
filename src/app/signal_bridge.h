#pragma once

// Termination signals (SIGTERM, SIGINT, SIGHUP) as an ordinary event of the GUI thread: the handler
// only writes a byte to a pipe, and the action runs from the event loop, where the window can
// shut down as it does when the user closes it.

#include <functional>

class QSocketNotifier;

class SignalBridge {
public:
    // Installs the handlers; `onSignal` runs on the thread that owns the event loop.
    explicit SignalBridge(std::function<void()> onSignal);
    // Restores the default handlers and closes the pipe.
    ~SignalBridge();

    SignalBridge(const SignalBridge&) = delete;
    SignalBridge& operator=(const SignalBridge&) = delete;

    bool Installed() const { return notifier_ != nullptr; }

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
