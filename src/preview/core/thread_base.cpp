/*
 * Gives a derived class's Run a thread whose pause and stop are cooperative. CheckPause turns a
 * request into kPaused, and WaitWhilePaused then holds Run until Resume sets kRunning or
 * StopThread sets the stop flag. State and flags are shared under mutex_.
 */
#include "preview/core/thread_base.h"

CThreadBase::~CThreadBase() {
    StopThread();
}

void CThreadBase::Resume() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Withdraws a request Run has not checked yet, so the thread goes on without pausing.
    pauseRequest_ = false;
    if (stop_) return;
    if (state_ == kCreated && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
    state_ = kRunning;
    wake_.notify_all();
}

void CThreadBase::RequestPause() {
    std::lock_guard<std::mutex> lock(mutex_);
    pauseRequest_ = true;
}

bool CThreadBase::PauseRequested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pauseRequest_;
}

bool CThreadBase::StopRequested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
}

CThreadBase::State CThreadBase::GetState() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void CThreadBase::Run() {
    WaitForStop();
}

void CThreadBase::WaitForStop() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stop_; });
}

bool CThreadBase::CheckPause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pauseRequest_) return false;
    state_ = kPaused;
    return true;
}

bool CThreadBase::WaitWhilePaused() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stop_ || state_ == kRunning; });
    return !stop_;
}

void CThreadBase::StopThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        wake_.notify_all();
    }
    // A thread cannot join itself, so a call from Run only sets the flag.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}
