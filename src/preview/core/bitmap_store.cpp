/*
 * Holds rendered page bitmaps by file and page, with a running byte total and a counter that
 * stamps an entry on each find and put. A file needs SetZoom before Put accepts anything for it,
 * and DropFile ends that. Over the cap, the unpinned entry with the lowest stamp goes first, until
 * the total fits. The public methods here take the mutex, which is not recursive, so the private
 * helpers expect it to be held already.
 */
#include "preview/core/bitmap_store.h"

#include <cmath>

bool SameZoom(float a, float b) {
    return std::fabs(a - b) <= 0.1f;
}

bool CBitmapStore::SetZoom(int64_t file, float zoom) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto known = zooms_.find(file);
    // A near match leaves the recorded zoom as it was, so small steps add up: after 100, a call
    // with 100.08 keeps 100, and 100.16 then drops the bitmaps.
    if (known != zooms_.end() && SameZoom(known->second, zoom)) return true;
    const bool changed = known != zooms_.end();
    DropWhere(file);
    zooms_[file] = zoom;
    return !changed;
}

std::shared_ptr<const PageBitmap> CBitmapStore::Find(int64_t file, int page) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find({file, page});
    if (found == entries_.end()) return nullptr;
    found->second.lastDrawn = ++clock_;
    return found->second.bitmap;
}

bool CBitmapStore::Put(int64_t file, int page, float zoom,
                       std::shared_ptr<const PageBitmap> bitmap) {
    if (!bitmap) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    auto known = zooms_.find(file);
    if (known == zooms_.end() || !SameZoom(known->second, zoom)) return false;
    Entry& entry = entries_[{file, page}];
    // A new entry has no bitmap yet; a replaced one gives its bytes back first, or the total would
    // count the page twice.
    if (entry.bitmap) bytes_ -= entry.bitmap->Bytes();
    bytes_ += bitmap->Bytes();
    entry.bitmap = std::move(bitmap);
    entry.lastDrawn = ++clock_;
    TrimLocked();
    return true;
}

void CBitmapStore::Pin(int64_t file, std::set<int> pages) {
    std::lock_guard<std::mutex> lock(mutex_);
    pinned_[file] = std::move(pages);
    TrimLocked();
}

void CBitmapStore::DropFile(int64_t file) {
    std::lock_guard<std::mutex> lock(mutex_);
    DropWhere(file);
    zooms_.erase(file);
    pinned_.erase(file);
}

size_t CBitmapStore::Bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

size_t CBitmapStore::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void CBitmapStore::DropWhere(int64_t file) {
    // Keys sort by file, then page, so the file's entries are adjacent and start here.
    auto it = entries_.lower_bound({file, INT32_MIN});
    while (it != entries_.end() && it->first.first == file) {
        bytes_ -= it->second.bitmap->Bytes();
        it = entries_.erase(it);
    }
}

void CBitmapStore::TrimLocked() {
    while (bytes_ > cap_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            auto pins = pinned_.find(it->first.first);
            if (pins != pinned_.end() && pins->second.count(it->first.second)) continue;
            if (oldest == entries_.end() || it->second.lastDrawn < oldest->second.lastDrawn)
                oldest = it;
        }
        if (oldest == entries_.end()) return;  // only pinned pages left
        bytes_ -= oldest->second.bitmap->Bytes();
        entries_.erase(oldest);
    }
}
