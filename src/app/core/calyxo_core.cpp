/*
 * Owns the file list, the convert worker and the page rendering, and links the worker to the
 * window. Status reports pass from the worker through PassOn to the listener, while page areas,
 * rotations and auto-detect flags are answered from the snapshot of one job. listenerMutex_ guards
 * the listener and shutDown_, and snapshotMutex_ guards the snapshot.
 */
#include "app/core/calyxo_core.h"

CCalyxoCore::CCalyxoCore(JobWriterSet writers)
    : rendering_(std::make_unique<PageRendering>()),
      fileList_(std::make_unique<CPdfFileList>()),
      worker_(std::make_unique<CConvertWorker>([this](ConvertStatus s) { PassOn(s); },
                                               std::move(writers))) {}

CCalyxoCore::~CCalyxoCore() {
    Shutdown();
    // The worker goes first, as it holds a pointer to this object and reports through PassOn.
    worker_.reset();
    fileList_.reset();
    rendering_.reset();
}

void CCalyxoCore::Start(const std::string& programFolder) {
    if (IsShutDown()) return;
    worker_->Start(this, programFolder);
}

void CCalyxoCore::Shutdown() {
    {
        // Released before the worker is stopped: PassOn takes the same mutex, and a report waiting
        // for it could otherwise hold up Stop.
        std::lock_guard<std::mutex> lock(listenerMutex_);
        shutDown_ = true;
        listener_ = nullptr;
    }
    worker_->Cancel();
    worker_->Stop();
    rendering_->thread.Stop();
    // Nothing asks about the pages any more.
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    snapshot_.reset();
}

bool CCalyxoCore::IsShutDown() const {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    return shutDown_;
}

void CCalyxoCore::SetStatusListener(StatusCallback listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    if (!shutDown_) listener_ = std::move(listener);
}

void CCalyxoCore::PassOn(ConvertStatus status) {
    StatusCallback listener;
    {
        std::lock_guard<std::mutex> lock(listenerMutex_);
        // Copied so the call runs without the lock; a listener can then call IsShutDown without
        // locking the mutex twice.
        listener = listener_;
    }
    if (listener) listener(status);
}

bool CCalyxoCore::TakeJobSnapshot(int32_t fileId) {
    auto snapshot = std::make_unique<JobSnapshot>();
    const bool found = fileList_->WithItem(
        fileId, [&](CPdfFileItem& item) { *snapshot = ::TakeJobSnapshot(item); });
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    // A file that is not found also clears the previous snapshot.
    snapshot_ = found ? std::move(snapshot) : nullptr;
    return found;
}

void CCalyxoCore::ReleaseJobSnapshot(int32_t fileId) {
    // Declared before the lock, so the snapshot is destroyed after the mutex is released.
    std::unique_ptr<JobSnapshot> released;
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    if (snapshot_ && snapshot_->fileId == fileId) released = std::move(snapshot_);
}

bool CCalyxoCore::HasJobSnapshot() const {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    return snapshot_ != nullptr;
}

MarkedAreaCopies CCalyxoCore::GetPageAreas(int page, int fileIndex) {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    // Indexes count from 0 and file ids from 1, so index 2 matches file 3.
    if (!snapshot_ || snapshot_->fileId != fileIndex + 1) return {};
    return CopySnapshotAreas(*snapshot_, page);
}

int CCalyxoCore::GetPageRotation(int page, int fileIndex) {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    if (!snapshot_ || snapshot_->fileId != fileIndex + 1) return 0;
    return SnapshotRotation(*snapshot_, page);
}

int CCalyxoCore::IsPageAutoDetect(int page, int fileIndex) {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    if (!snapshot_ || snapshot_->fileId != fileIndex + 1) return 0;
    return SnapshotAutoDetect(*snapshot_, page) ? 1 : 0;
}
