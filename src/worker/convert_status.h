#pragma once

// The status the worker reports to its owner: progress twice per page and one result per job.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // With a job's result only: why it failed, in words for the user (empty when not known),
    // and the page warnings ("page N: ...") the job met on its way.
    std::string reason;
    std::vector<std::string> warnings;
    // With a done result: the output's path, which may carry a "(n)" the job's path did not
    // when the name was taken meanwhile.
    std::string outputPath;
};

// Installed by the owner; called on the worker thread with no worker lock held.
using StatusCallback = std::function<void(ConvertStatus)>;
