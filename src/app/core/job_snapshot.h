#pragma once

// What a running job may ask about its file's pages, copied on the GUI thread when the job is
// submitted: the marked areas (with their lines and tables), the rotations and the automatic
// detection bits. Edits the user makes meanwhile never reach the job.

#include <cstdint>
#include <vector>

#include "worker/convert_host.h"

class CPdfFileItem;

struct JobSnapshot {
    int32_t fileId = 0;
    std::vector<MarkedAreaCopies> pageAreas;  // per page, 1-based page p at p - 1
    std::vector<int32_t> rotations;
    std::vector<bool> autoDetect;
};

// Deep copies of the item's per-page data; the caller holds the file list's lock.
JobSnapshot TakeJobSnapshot(const CPdfFileItem& item);

// Copies of the snapshot's areas of a page (1-based) for one job page; none outside.
MarkedAreaCopies CopySnapshotAreas(const JobSnapshot& snapshot, int page);
int SnapshotRotation(const JobSnapshot& snapshot, int page);
bool SnapshotAutoDetect(const JobSnapshot& snapshot, int page);
