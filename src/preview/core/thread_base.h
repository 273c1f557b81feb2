#pragma once

// A worker thread owned by an object: it starts held, runs the object's Run once resumed, can
// be asked to pause (Run checks the request itself, nothing is suspended from outside) and is
// stopped by its flag and joined, never killed. Derived classes call StopThread in their own
// destructor, before the members Run uses are gone.

#include <condition_variable>
#include <mutex>
#include <thread>

class CThreadBase {
public:
    enum State { kCreated = 0, kRunning = 1, kPaused = 2 };

    CThreadBase() = default;
    virtual ~CThreadBase();

    CThreadBase(const CThreadBase&) = delete;
    CThreadBase& operator=(const CThreadBase&) = delete;

    // Clears the pause request and lets the thread run (starting it the first time).
    virtual void Resume();
    // The thread pauses at its next check.
    virtual void RequestPause();
    bool PauseRequested() const;
    bool StopRequested() const;
    State GetState() const;

protected:
    // The thread's body; the default one waits until it is stopped.
    virtual void Run();
    // From Run: true when a pause was requested; the state shows it until Resume.
    bool CheckPause();
    // From Run: holds while paused; false once the thread is to stop.
    bool WaitWhilePaused();
    // From Run: holds until the thread is to stop.
    void WaitForStop();
    // Sets the stop flag, wakes the thread and joins it. Safe to call more than once.
    void StopThread();

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    State state_ = kCreated;
    bool pauseRequest_ = false;
    bool stop_ = false;
};
