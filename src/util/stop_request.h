#pragma once

// The stop request of the job that runs on the calling thread, for the long loops of layers
// that take no job state: layout passes, the writers' finish, the ZIP packer. The job run
// points it at its job's request for the length of the job; on other threads nothing is ever
// asked to stop.

#include <atomic>

// True once the job running on this thread was asked to stop.
bool StopRequested();

// While it lives, StopRequested on this thread reads `request` (null: never).
class ScopedStopRequest {
public:
    explicit ScopedStopRequest(const std::atomic<bool>* request);
    ~ScopedStopRequest();
    ScopedStopRequest(const ScopedStopRequest&) = delete;
    ScopedStopRequest& operator=(const ScopedStopRequest&) = delete;

private:
    const std::atomic<bool>* previous_;
};
