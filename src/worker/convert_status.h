#pragma once

// The status the worker reports to its owner: progress twice per page and one result per job.

#include <cstdint>
#include <functional>

enum ConvertState : int32_t {
    kStateDone = 0,
    kStateFailed = 1,
    kStateCancelled = 2,
    kStateProgress = 3,
};

struct ConvertStatus {
    int32_t fileId = 0;
    int32_t state = kStateDone;
    float progress = 0;  // 0..1 with kStateProgress, else 0
};

// Installed by the owner; called on the worker thread with no worker lock held.
using StatusCallback = std::function<void(ConvertStatus)>;
