#pragma once

// The program's promise that closing its window ends it within a second: once armed, a guard
// whose owner has not disarmed it within the grace runs its overrun on a thread of its own.
// The program's overrun removes what a job wrote and ends the process, whatever its other
// threads are busy with (a damaged file read through in the engine, a page that will not stop).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ExitGuard {
public:
    ExitGuard(std::chrono::milliseconds grace, std::function<void()> overrun);
    // Disarms the guard and waits for an overrun under way.
    ~ExitGuard();

    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;

    // Starts the grace; later calls change nothing.
    void Arm();
    // Whether the overrun ran (or is running).
    bool Overran() const;

private:
    void Watch();

    const std::chrono::milliseconds grace_;
    std::function<void()> overrun_;
    mutable std::mutex mutex_;
    std::condition_variable disarmed_;
    bool armed_ = false;
    bool done_ = false;
    bool overran_ = false;
    std::thread watcher_;
};

// The program's overrun: removes the staging outputs of a job under way and the private
// temporary folder, then ends the process with `exitCode` without running anything more.
[[noreturn]] void EndProgramNow(int exitCode);
