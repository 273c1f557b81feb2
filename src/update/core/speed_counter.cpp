/*
 * Counts bytes under a mutex and turns them into rates over milliseconds of a steady clock, which
 * clock changes don't disturb. Sampling restarts the current interval, while the total and the
 * start time serve the average.
 */
#include "update/core/speed_counter.h"

#include <chrono>

int64_t CCalculateSpeed::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// lastSample_ may read start_ because start_ is declared before it.
CCalculateSpeed::CCalculateSpeed() : start_(Now()), lastSample_(start_) {}

// The caller holds lock_. 50000 bytes in 250 ms give 200000 per second; an interval of 0 counts as
// 100 ms to avoid dividing by zero.
int64_t CCalculateSpeed::Rate(int64_t now) const {
    int64_t elapsed = now - lastSample_;
    if (elapsed <= 0) elapsed = 100;
    return sinceSample_ * 1000 / elapsed;
}

void CCalculateSpeed::AddBytes(int64_t count) {
    std::lock_guard<std::mutex> hold(lock_);
    total_ += count;
    sinceSample_ += count;
}

bool CCalculateSpeed::Sample() {
    std::lock_guard<std::mutex> hold(lock_);
    if (end_ != -1) return false;
    const int64_t now = Now();
    speed_ = Rate(now);
    lastSample_ = now;
    sinceSample_ = 0;
    return true;
}

void CCalculateSpeed::Finish() {
    std::lock_guard<std::mutex> hold(lock_);
    end_ = Now();
    if (speed_ == 0) speed_ = Rate(end_);
}

int64_t CCalculateSpeed::GetSpeed() {
    std::lock_guard<std::mutex> hold(lock_);
    return speed_;
}

int64_t CCalculateSpeed::GetTotal() {
    std::lock_guard<std::mutex> hold(lock_);
    return total_;
}

int64_t CCalculateSpeed::GetAverageSpeed() {
    std::lock_guard<std::mutex> hold(lock_);
    int64_t elapsed = (end_ != -1 ? end_ : Now()) - start_;
    if (elapsed <= 0) elapsed = 100;
    return total_ * 1000 / elapsed;
}
