/*
 * Keeps a per-thread pointer to a stop flag, which nested scopes swap in and put back.
 */
#include "util/stop_request.h"

namespace {

thread_local const std::atomic<bool>* threadRequest = nullptr;

}  // namespace

bool StopRequested() {
    return threadRequest && threadRequest->load(std::memory_order_relaxed);
}

ScopedStopRequest::ScopedStopRequest(const std::atomic<bool>* request) : previous_(threadRequest) {
    // The flag is not owned: it must outlive this scope.
    threadRequest = request;
}

ScopedStopRequest::~ScopedStopRequest() {
    threadRequest = previous_;
}
