/*
 * Copies a file's per-page data into a JobSnapshot and answers page queries from that copy. Areas
 * are cloned twice, once when the snapshot is taken and again for each query, so the caller owns
 * what it gets and the snapshot can answer for the same page again.
 */
#include "app/core/job_snapshot.h"

#include "app/core/pdf_file_item.h"

namespace {

// The page's slot in a per-page vector, or -1.
template <typename Vector>
ptrdiff_t PageSlot(const Vector& perPage, int page) {
    // With 3 pages, page 3 gives slot 2, while pages 0 and 4 give -1.
    if (page < 1 || static_cast<size_t>(page) > perPage.size()) return -1;
    return page - 1;
}

// A copy with its grid lines and its table.
std::unique_ptr<nsPDFData::CMarkedArea> DeepCopy(const nsPDFData::CMarkedArea& area) {
    return std::unique_ptr<nsPDFData::CMarkedArea>(
        nsPDFData::CMarkedArea::CopyToPage(area, area.page));
}

}  // namespace

JobSnapshot TakeJobSnapshot(const CPdfFileItem& item) {
    JobSnapshot snapshot;
    snapshot.fileId = item.Id;
    snapshot.pageAreas.resize(item.PageAreas.size());
    for (size_t p = 0; p < item.PageAreas.size(); ++p) {
        for (const nsPDFData::CMarkedArea* area : item.PageAreas[p]) {
            // Null entries are dropped here, which lets CopySnapshotAreas dereference each stored
            // area without a test.
            if (area) snapshot.pageAreas[p].push_back(DeepCopy(*area));
        }
    }
    snapshot.rotations = item.Rotations;
    snapshot.autoDetect = item.AutoDetect;
    return snapshot;
}

MarkedAreaCopies CopySnapshotAreas(const JobSnapshot& snapshot, int page) {
    MarkedAreaCopies copies;
    const ptrdiff_t slot = PageSlot(snapshot.pageAreas, page);
    if (slot < 0) return copies;
    for (const auto& area : snapshot.pageAreas[static_cast<size_t>(slot)]) {
        copies.push_back(DeepCopy(*area));
    }
    return copies;
}

int SnapshotRotation(const JobSnapshot& snapshot, int page) {
    const ptrdiff_t slot = PageSlot(snapshot.rotations, page);
    // A page outside the snapshot counts as unrotated.
    return slot < 0 ? 0 : snapshot.rotations[static_cast<size_t>(slot)];
}

bool SnapshotAutoDetect(const JobSnapshot& snapshot, int page) {
    const ptrdiff_t slot = PageSlot(snapshot.autoDetect, page);
    return slot >= 0 && snapshot.autoDetect[static_cast<size_t>(slot)];
}
