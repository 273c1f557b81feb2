#pragma once

// The page bitmaps of every open file, under one byte cap: when a new bitmap would pass the
// cap, the least recently drawn bitmaps go first, never those of the drawing under way. Each
// file keeps bitmaps of its current zoom only. Thread-safe: the render thread puts, the GUI
// thread finds, pins and drops.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "preview/core/page_bitmap.h"

class CBitmapStore {
public:
    // 256 MiB: a 100-page file at 300 dpi is about 3 GiB of bitmaps.
    static constexpr size_t kDefaultCap = size_t(256) << 20;

    explicit CBitmapStore(size_t byteCap = kDefaultCap) : cap_(byteCap) {}

    // The zoom whose bitmaps a file keeps: bitmaps more than 0.1 dpi away are dropped now and
    // refused later. False when the zoom changed by more than 0.1 dpi.
    bool SetZoom(int64_t file, float zoom);
    // The bitmap of the page at the file's zoom, or null; marks it as drawn.
    std::shared_ptr<const PageBitmap> Find(int64_t file, int page);
    // Stores a bitmap rendered at `zoom`; refused (false) when the file's zoom moved on or the
    // file is gone.
    bool Put(int64_t file, int page, float zoom, std::shared_ptr<const PageBitmap> bitmap);
    // The pages of the file's drawing under way: kept whatever the cap.
    void Pin(int64_t file, std::set<int> pages);
    // Forgets the file and its bitmaps.
    void DropFile(int64_t file);

    size_t Bytes() const;
    size_t Cap() const { return cap_; }
    size_t Count() const;

private:
    struct Entry {
        std::shared_ptr<const PageBitmap> bitmap;
        uint64_t lastDrawn = 0;
    };
    using Key = std::pair<int64_t, int>;

    void DropWhere(int64_t file);
    void TrimLocked();

    const size_t cap_;
    mutable std::mutex mutex_;
    std::map<Key, Entry> entries_;
    std::map<int64_t, float> zooms_;
    std::map<int64_t, std::set<int>> pinned_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
};

// Whether two zooms count as the same for the bitmaps: within 0.1 dpi.
bool SameZoom(float a, float b);
