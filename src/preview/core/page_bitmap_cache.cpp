/*
 * Lays a file's pages out in one vertical column, converts between view pixels and page points,
 * and draws the visible part. Page sizes and page coordinates are in points, scroll positions and
 * the column's extent in pixels, with zoom / 72 pixels to a point. Drawing takes bitmaps from the
 * shared store, shows absent ones white and asks the render thread for them, so a later draw finds
 * them. UpdateExtent derives the column's width from the zoom and the rotations, and has to run
 * again after either changes, because centring depends on it.
 */
#include "preview/core/page_bitmap_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "conversion/page_builds.h"

namespace {

// Store entries and render requests are keyed by this id, so two caches of the same file never
// share or drop each other's bitmaps.
int64_t NextCacheId() {
    static std::atomic<int64_t> next{1};
    return next++;
}

}  // namespace

CPageBitmapCache::CPageBitmapCache(OpenedPreview opened, std::vector<int32_t>& rotations,
                                   std::vector<int32_t>& pageOffsets, PageRendering& rendering)
    : id_(NextCacheId()), rotations_(rotations), pageOffsets_(pageOffsets), rendering_(rendering) {
    // An incomplete preview leaves the cache without pages and without a render document, which is
    // why later methods test for both.
    if (!opened.converter || opened.pageCount <= 0 ||
        opened.sizes.size() != size_t(opened.pageCount))
        return;
    pageCount_ = opened.pageCount;
    sizes_.reserve(opened.sizes.size());
    for (const PreviewPageSize& size : opened.sizes) sizes_.push_back({size.width, size.height});
    renderDocument_ = std::make_shared<RenderDocument>(id_, opened.path, opened.userPassword,
                                                       opened.ownerPassword);
    // The render thread is the converter's only user from here.
    renderDocument_->converter = std::move(opened.converter);
    // The store refuses bitmaps of a file whose zoom it does not know, so this comes before the
    // first request.
    rendering_.store.SetZoom(id_, zoom_);
}

CPageBitmapCache::~CPageBitmapCache() {
    rendering_.thread.Forget(id_);
    // This also erases the file's zoom, so a bitmap put after it is refused.
    rendering_.store.DropFile(id_);
}

int CPageBitmapCache::Rotation(int page) const {
    // The caller's list may be shorter than the file; pages beyond it count as unturned.
    if (!ValidPage(page) || size_t(page) > rotations_.size()) return 0;
    return rotations_[size_t(page - 1)];
}

PreviewSize CPageBitmapCache::GetShownPageSize(int page) {
    if (!ValidPage(page)) return {0, 0};
    const PreviewSize size = sizes_[size_t(page - 1)];
    const int rotation = Rotation(page);
    if (rotation == 90 || rotation == 270) return {size.height, size.width};
    return size;
}

std::shared_ptr<const PageBitmap> CPageBitmapCache::GetPageBitmap(int page) {
    if (!ValidPage(page)) return nullptr;
    std::shared_ptr<const PageBitmap> bitmap = rendering_.store.Find(id_, page);
    // The null result is returned at once; the caller has to ask again after the page is rendered.
    if (!bitmap) rendering_.thread.Want(renderDocument_, zoom_, {page});
    return bitmap;
}

void CPageBitmapCache::SetZoom(float dpi) {
    if (!SameZoom(dpi, zoom_) && renderDocument_) {
        rendering_.thread.Forget(id_);
        rendering_.store.SetZoom(id_, dpi);
    }
    zoom_ = dpi;
    UpdateExtent();
}

void CPageBitmapCache::UpdateExtent() {
    if (pageCount_ == 0) {
        columnWidth_ = columnHeight_ = 0;
        return;
    }
    float width = -255;
    float height = 0;
    for (int page = 1; page <= pageCount_; ++page) {
        const PreviewSize size = GetShownPageSize(page);
        width = std::max(width, size.width * zoom_ / 72);
        height += size.height * zoom_ / 72 + kPageGap;
    }
    columnWidth_ = width;
    // The loop added a gap under each page, and the last page has none.
    columnHeight_ = height - kPageGap;
}

PreviewPoint CPageBitmapCache::GetScrollInPoints() const {
    return {scrollX * 72 / zoom_, scrollY * 72 / zoom_};
}

// The zoom at which the widest page fills `width` pixels: 800 pixels for 612 points give about
// 94.1 dpi. Without pages the current zoom is kept.
float CPageBitmapCache::FitWidthZoom(float width) {
    float widest = -1;
    for (int page = 1; page <= pageCount_; ++page)
        widest = std::max(widest, GetShownPageSize(page).width);
    if (widest <= 0) return zoom_;
    return width / widest * 72;
}

int CPageBitmapCache::PageAtViewCentre(float viewHeight) {
    const float y = scrollY + viewHeight * 0.5f;
    float top = 0;
    // The gap under a page counts as part of it. The last page is left out of the loop because it
    // is the answer whenever no earlier page matches; without pages that answer is 0.
    for (int page = 1; page < pageCount_; ++page) {
        const float height = zoom_ / 72 * GetShownPageSize(page).height;
        if (top < y && y < top + height + kPageGap) return page;
        top += height + kPageGap;
    }
    return pageCount_;
}

// The result is in points, although the gaps have a fixed pixel height: 720 / zoom is 10 pixels
// expressed in points, so 5 points at 144 dpi. An offset of 0 or more is already in points and
// needs no scaling.
float CPageBitmapCache::PageTop(int page, float previousZoom, float offset) {
    float top = 0;
    const int last = std::min(page, pageCount_ + 1);
    for (int earlier = 1; earlier < last; ++earlier)
        top += GetShownPageSize(earlier).height + 720 / zoom_;
    if (offset >= 0) return top + offset;
    return top + offset * zoom_ / previousZoom;
}

int CPageBitmapCache::PageFromPoint(float x, float y) {
    const float column = y + scrollY;
    float top = 0;
    for (int page = 1; page <= pageCount_; ++page) {
        const PreviewSize size = GetShownPageSize(page);
        const float width = size.width * zoom_ / 72;
        const float bottom = top + size.height * zoom_ / 72;
        if (column > bottom) {
            top = bottom + kPageGap;
            continue;
        }
        // The point lies past the previous page's bottom but above this page's top, so it is in
        // the gap.
        if (column < top) return 0;
        if (scrollX >= 0) return page;
        return (-scrollX < x && x < width - scrollX) ? page : 0;
    }
    return 0;
}

float CPageBitmapCache::TopOfPage(int page) {
    float top = 0;
    for (int earlier = 1; earlier < page; ++earlier)
        top += zoom_ / 72 * GetShownPageSize(earlier).height + kPageGap;
    return top;
}

// Half of the column's spare width, in points: at 96 dpi a column of 816 pixels is 612 points
// wide, so a page shown 412 wide gets 100.
float CPageBitmapCache::CentringAllowance(float shownWidth) const {
    const float column = columnWidth_ * 72 / zoom_;
    return column > shownWidth ? (column - shownWidth) * 0.5f : 0;
}

PreviewPoint CPageBitmapCache::ViewToPage(PreviewPoint view, int page) {
    if (!ValidPage(page)) return {0, 0};
    const float z = zoom_;
    const float x = (view.x + scrollX) * 72 / z;
    // TopOfPage is in pixels, so it is subtracted before the change to points.
    const float y = (view.y + scrollY - TopOfPage(page)) * 72 / z;
    const PreviewSize shown = GetShownPageSize(page);
    const float w = shown.width;
    const float h = shown.height;
    // The result is in the unturned page's coordinates, while w and h are the shown sizes. At 90
    // the shown height is the page's own width: with 792 x 612 shown, y 0 gives page x 612, the
    // page's right edge, as RotateBitmap places it.
    switch (Rotation(page)) {
        case 0:
            return {x - CentringAllowance(w), y};
        case 90:
            return {h - y, x};
        case 180:
            // Turned upside down, a narrow page is centred like an upright one.
            return {w - (x - CentringAllowance(w)), h - y};
        case 270:
            return {y, w - x};
        default:
            return {0, 0};
    }
}

// Each case undoes the same case of ViewToPage, so the two must change together. The casts cut
// toward zero, so a round trip can be off by a fraction of a pixel or more.
ViewPoint CPageBitmapCache::PageToView(PreviewPoint point, int page) {
    if (!ValidPage(page)) return {0, 0};
    const float z = zoom_;
    const float top = TopOfPage(page);
    const PreviewSize shown = GetShownPageSize(page);
    const float w = shown.width;
    const float h = shown.height;
    const float allowance = CentringAllowance(w);
    auto pixels = [z](float points) { return points * z / 72; };
    switch (Rotation(page)) {
        case 0:
            return {int(pixels(point.x + allowance) - scrollX),
                    int(pixels(point.y) + top - scrollY)};
        case 90:
            return {int(pixels(point.y) - scrollX), int(pixels(h - point.x) + top - scrollY)};
        case 180:
            return {int(pixels(w - point.x + allowance) - scrollX),
                    int(pixels(h - point.y) + top - scrollY)};
        case 270:
            return {int(pixels(w - point.y) - scrollX), int(pixels(point.x) + top - scrollY)};
        default:
            return {0, 0};
    }
}

std::unique_ptr<PageBitmap> CPageBitmapCache::RenderView(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto view = std::make_unique<PageBitmap>(width, height, kPreviewGround);
    const int top = int(scrollY);
    const int bottom = int(scrollY + float(height));
    float pageTop = 0;
    bool drawn = false;
    std::set<int> drawnPages;
    std::vector<int> missing;
    for (int page = 1; page <= pageCount_; ++page) {
        const PreviewSize shown = GetShownPageSize(page);
        const float pageHeight = zoom_ / 72 * shown.height;
        // Pages are stacked downwards, so the first one out of view after a drawn page ends the
        // loop.
        if (!(float(bottom) > pageTop && float(top) < pageTop + pageHeight)) {
            if (drawn) break;
            pageTop += pageHeight + kPageGap;
            continue;
        }
        // The shared pointer keeps the pixels alive during the copy even if the render thread's
        // Put pushes the entry out of the store.
        std::shared_ptr<const PageBitmap> bitmap = rendering_.store.Find(id_, page);
        const PageBitmap* source = bitmap.get();
        if (!source) missing.push_back(page);  // shown white until it is rendered
        PageBitmap turned;
        const int rotation = Rotation(page);
        // The store holds pages unturned, so the turn is made again on each draw and a new
        // rotation needs no new rendering.
        if (bitmap && rotation != 0) {
            turned = RotateBitmap(*bitmap, rotation);
            source = &turned;
        }
        const int bw = source ? source->width : int(shown.width * zoom_ / 72);
        const int bh = source ? source->height : int(pageHeight);
        const int pageRectTop = int(pageTop);
        const int hitTop = std::max(top, pageRectTop);
        const int hitBottom = std::min(bottom, pageRectTop + bh);
        const int hitHeight = std::max(0, hitBottom - hitTop);
        // The row tested is the view's middle moved down by half a gap. The page covering it is
        // reported on each draw, even when it is the same as before; a row inside a gap reports
        // nothing.
        const int centreY = top + (bottom - top + kPageGap) / 2;
        if (hitTop <= centreY && centreY < hitBottom && pageChanged) pageChanged(page);

        const float d = columnWidth_ - float(bw);
        // The left edge of the centred page in the view; a negative one turns into a source
        // offset. With a column of 1000, a page of 600 and scrollX 300, v is 200 - 300 = -100, so
        // copying starts at source column 100 and view column 0.
        const float v = d * 0.5f - scrollX;
        if (size_t(page) <= pageOffsets_.size())
            pageOffsets_[size_t(page - 1)] = int(0.5f * int(d));
        const int destinationX = v >= 0 ? int(v) : 0;
        const int sourceX = v >= 0 ? 0 : int(-v);
        // These widths may reach past the page or the view; the blit clips them.
        const int copyWidth = v >= 0 ? std::min(bw, int(scrollX + float(width))) : width;
        // Placed from the page's own top, so a gap at the view's top keeps its height.
        if (source) {
            BlitBitmap(*source, *view, destinationX, hitTop - top, copyWidth, hitHeight, sourceX,
                       hitTop - pageRectTop);
        } else {
            BlitSolid(bw, bh, kWhitePixel, *view, destinationX, hitTop - top, copyWidth, hitHeight,
                      sourceX, hitTop - pageRectTop);
        }
        drawnPages.insert(page);
        // The first visible page anchors the position. Its offset is stored in points so that it
        // holds at another zoom: 150 pixels at 108 dpi become 100 points.
        if (!drawn) {
            anchorPage = page;
            anchorScrollX = scrollX;
            const float offset = float(hitTop - pageRectTop);
            anchorOffset = offset > 0 ? offset * 72 / zoom_ : offset;
            drawn = true;
        }
        pageTop += pageHeight + kPageGap;
    }
    if (renderDocument_) {
        // Pinned before the request, so that bitmaps arriving for this view cannot push out its
        // other pages. The set includes the missing pages, which are therefore protected as soon
        // as they are stored.
        rendering_.store.Pin(id_, drawnPages);
        rendering_.thread.Want(renderDocument_, zoom_, missing);
    }
    return view;
}
