/*
 * Runs a callback on a watcher thread when an armed guard is not destroyed within its grace time,
 * and holds the function that ends the process at once.
 */
#include "app/exit_guard.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "util/output_file.h"
#include "util/paths.h"

ExitGuard::ExitGuard(std::chrono::milliseconds grace, std::function<void()> overrun)
    : grace_(grace), overrun_(std::move(overrun)) {}

ExitGuard::~ExitGuard() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    disarmed_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

void ExitGuard::Arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (armed_ || done_) return;
    armed_ = true;
    try {
        watcher_ = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        // No thread to spare: the close goes on unguarded, as it did before.
        armed_ = false;
    }
}

bool ExitGuard::Overran() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return overran_;
}

void ExitGuard::Watch() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers a guard disarmed before the wait began, as well as spurious
        // wake-ups.
        if (disarmed_.wait_for(lock, grace_, [this] { return done_; })) return;
        overran_ = true;
    }
    // Called with the mutex released, so Overran and the destructor can still take it meanwhile.
    if (overrun_) overrun_();
}

void EndProgramNow(int exitCode) {
    // Both removals come first because _Exit runs no destructors or atexit handlers.
    RemoveLiveStagingOutputs();
    RemoveTempRootForGood();
    std::_Exit(exitCode);
}
