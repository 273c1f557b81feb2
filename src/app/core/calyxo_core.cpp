#include "app/core/calyxo_core.h"

#include <cstddef>

namespace {

// The page's slot in a per-page vector, or -1.
template <typename Vector>
ptrdiff_t PageSlot(const Vector& perPage, int page) {
    if (page < 1 || static_cast<size_t>(page) > perPage.size()) return -1;
    return page - 1;
}

}  // namespace

CCalyxoCore::CCalyxoCore(JobWriterSet writers)
    : rendering_(std::make_unique<PageRendering>()),
      fileList_(std::make_unique<CPdfFileList>()),
      worker_(std::make_unique<CConvertWorker>([this](ConvertStatus s) { PassOn(s); },
                                               std::move(writers))) {}

CCalyxoCore::~CCalyxoCore() {
    Shutdown();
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
        std::lock_guard<std::mutex> lock(listenerMutex_);
        shutDown_ = true;
        listener_ = nullptr;
    }
    worker_->Cancel();
    worker_->Stop();
    rendering_->thread.Stop();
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
        listener = listener_;
    }
    if (listener) listener(status);
}

MarkedAreaCopies CCalyxoCore::GetPageAreas(int page, int fileIndex) {
    MarkedAreaCopies copies;
    fileList_->WithItem(fileIndex + 1, [&](CPdfFileItem& item) {
        const ptrdiff_t slot = PageSlot(item.PageAreas, page);
        if (slot < 0) return;
        for (const nsPDFData::CMarkedArea* area : item.PageAreas[static_cast<size_t>(slot)]) {
            copies.emplace_back(nsPDFData::CMarkedArea::CopyFrom(*area));
        }
    });
    return copies;
}

int CCalyxoCore::GetPageRotation(int page, int fileIndex) {
    int rotation = 0;
    fileList_->WithItem(fileIndex + 1, [&](CPdfFileItem& item) {
        const ptrdiff_t slot = PageSlot(item.Rotations, page);
        if (slot >= 0) rotation = item.Rotations[static_cast<size_t>(slot)];
    });
    return rotation;
}

int CCalyxoCore::IsPageAutoDetect(int page, int fileIndex) {
    bool autoDetect = false;
    fileList_->WithItem(fileIndex + 1, [&](CPdfFileItem& item) {
        const ptrdiff_t slot = PageSlot(item.AutoDetect, page);
        if (slot >= 0) autoDetect = item.AutoDetect[static_cast<size_t>(slot)];
    });
    return autoDetect ? 1 : 0;
}
