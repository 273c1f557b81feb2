// The preview's services of the main window: pages and points of the selected file, zoom,
// page turns and paging, and the view fitting they share.

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

#include "app/calyxo_dlg.h"
#include "controls/file_list_ctrl.h"
#include "preview/pdf_preview.h"

namespace {

// Looks up pages and points of the selected file and moves the preview over them. The lookups go
// through PreviewItem or PreviewCache and answer with a neutral value, such as 0, when there is no
// file or the page is out of range; pages count from 1, the vectors from 0. Zooming and turning
// make their change first and then call FitView, which places the view and its bars before
// drawing. Placing is worked out in points of 1/72 inch, while scrollX and scrollY hold pixels.
constexpr float kMinStepZoom = 36;
constexpr float kMaxStepZoom = 640;

bool Turned(int rotation) {
    return rotation == 90 || rotation == 270;
}

}  // namespace

int CCalyxoDlg::PageFromPoint(PreviewPoint view) {
    CPageBitmapCache* cache = PreviewCache();
    return cache ? cache->PageFromPoint(view.x, view.y) : 0;
}

int CCalyxoDlg::GetPageOffset(int page) {
    CPdfFileItem* item = PreviewItem();
    if (!item || page < 1 || page > item->PageCount || size_t(page) > item->PageOffsets.size())
        return 0;
    return item->PageOffsets[size_t(page - 1)];
}

PreviewPoint CCalyxoDlg::ViewToPage(PreviewPoint view, int page) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return {0, 0};
    // A page on its side is shifted by its offset. The shift comes off before the cache maps the
    // point, and PageToView adds it after mapping, so the two must change together.
    if (Turned(GetPageRotation(page))) view.x -= float(GetPageOffset(page));
    return cache->ViewToPage(view, page);
}

ViewPoint CCalyxoDlg::PageToView(PreviewPoint point, int page) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return {0, 0};
    ViewPoint view = cache->PageToView(point, page);
    if (Turned(GetPageRotation(page))) view.x += GetPageOffset(page);
    return view;
}

int CCalyxoDlg::GetPageRotation(int page, int listIndex) {
    CPdfFileItem* item = PreviewItem(listIndex);
    if (!item || page < 1 || size_t(page) > item->Rotations.size()) return 0;
    return item->Rotations[size_t(page - 1)];
}

const std::vector<nsPDFData::CMarkedArea*>& CCalyxoDlg::GetPageAreas(int page, int listIndex) {
    CPdfFileItem* item = PreviewItem(listIndex);
    // The reference leads into the item's own vector or to noAreas_, so it must not be kept past a
    // change of the item.
    if (!item || page < 1 || size_t(page) > item->PageAreas.size()) return noAreas_;
    return item->PageAreas[size_t(page - 1)];
}

bool CCalyxoDlg::IsPageAutoDetect(int page, int listIndex) {
    CPdfFileItem* item = PreviewItem(listIndex);
    if (!item || page < 1 || size_t(page) > item->AutoDetect.size()) return false;
    return item->AutoDetect[size_t(page - 1)];
}

int CCalyxoDlg::GetSelectedPageCount() {
    CPdfFileItem* item = PreviewItem();
    return item ? item->PageCount : 0;
}

bool CCalyxoDlg::IsSelectedFileOcr() {
    CPdfFileItem* item = PreviewItem();
    return item && item->OcrEnabled != 0;
}

void CCalyxoDlg::ZoomPreviewBy(float step) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    // Only stepping is held to 36 to 640: from 620 a step of 40 stops at 640, while a zoom given
    // straight to ZoomPreviewTo is not limited.
    ZoomPreviewTo(std::clamp(cache->Zoom() + step, kMinStepZoom, kMaxStepZoom));
}

void CCalyxoDlg::ZoomPreviewTo(float dpi) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache || !(dpi > 0)) return;
    // Read before SetZoom, since FitView converts these positions with the old zoom.
    const float oldZoom = cache->Zoom();
    const int anchorPage = cache->anchorPage;
    const float anchorScrollX = cache->anchorScrollX;
    const float anchorOffset = cache->anchorOffset;
    cache->SetZoom(dpi);
    FitView(true, oldZoom, anchorPage, anchorScrollX, anchorOffset, 0);
}

void CCalyxoDlg::RotateCurrentPage(int left) {
    CPdfFileItem* item = PreviewItem();
    CPageBitmapCache* cache = item ? item->PageCache.get() : nullptr;
    if (!cache) return;
    const int page = cache->PageAtViewCentre(float(viewRect_.height()));
    if (page < 1 || size_t(page) > item->Rotations.size()) return;
    // The worker reads rotations under the list's lock.
    core_->FileList().WithItem(item->Id, [page, left](CPdfFileItem& file) {
        // Wraps into 0 to 270: 270 plus 90 gives 360 and becomes 0, while 0 minus 90 becomes 270.
        int rotation = file.Rotations[size_t(page - 1)] + (left ? 90 : -90);
        if (rotation >= 360) rotation -= 360;
        if (rotation < 0) rotation += 360;
        file.Rotations[size_t(page - 1)] = rotation;
    });
    // Must come before FitView, which reads the extent to place the view.
    cache->UpdateExtent();
    FitView(false, cache->Zoom(), page, 0, 0, page);
}

void CCalyxoDlg::FitView(bool zoomCommand, float oldZoom, int anchorPage, float anchorScrollX,
                         float anchorOffset, int turnedPage) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    const float z = cache->Zoom();
    const PreviewSize extent = cache->GetExtent();
    const float cw = extent.width;
    const float ch = extent.height;
    float w = float(previewArea_.width());
    float h = float(previewArea_.height());
    float x = 0;
    float y = 0;
    if (w > cw) {
        // A negative scroll centres the column. With a view of 800 pixels, a column of 600 and
        // zoom 144, x is -50 points, or -100 pixels, which leaves 100 on either side.
        x = -0.5f * (w - cw) * 72 / z;
    } else if (zoomCommand) {
        x = std::max(0.0f, anchorScrollX * 72 / oldZoom);
    }
    if (h > ch) {
        y = -0.5f * (h - ch) * 72 / z;
    } else {
        // A zoom returns to the anchor's place in its page, measured at the old zoom; a turn goes
        // to the top of the turned page.
        y = zoomCommand ? cache->PageTop(anchorPage, oldZoom, anchorOffset)
                        : cache->PageTop(turnedPage, z, 0);
        y = std::max(y, 0.0f);
    }
    cache->scrollX = x * z / 72;
    cache->scrollY = y * z / 72;
    UpdateScrollBars(cw, ch);
    // The first pass used previewArea_; this one takes viewRect_, read after UpdateScrollBars, and
    // centres or limits again for that size.
    w = float(viewRect_.width());
    h = float(viewRect_.height());
    // Cutting off the fraction lets a view of 600 pixels hold a column of 600.4, which is then
    // centred.
    if (w >= float(int(cw))) x = -0.5f * (w - cw) * 72 / z;
    if (h >= float(int(ch))) y = -0.5f * (h - ch) * 72 / z;
    if (x > 0 && x * z / 72 > cw - w) x = (cw - w) * 72 / z;
    if (y > 0 && y * z / 72 > ch - h) y = (ch - h) * 72 / z;
    cache->scrollX = x * z / 72;
    cache->scrollY = y * z / 72;
    // The thumbs follow the view itself, so the bars and the pages never disagree.
    MoveScrollThumbs(*cache);
    RenderPreview();
    update();
}

void CCalyxoDlg::GoToPage(int page) {
    CPdfFileItem* item = PreviewItem();
    CPageBitmapCache* cache = item ? item->PageCache.get() : nullptr;
    if (!cache || cache->PageCount() < 1) return;
    const float z = cache->Zoom();
    const float h = float(viewRect_.height());
    // -2 asks for the page before the one at the view's centre and -1 for the page after it. The
    // clamp below keeps both in range, so -2 on page 1 stays there.
    if (page == -2 || page == -1) {
        const int centre = cache->PageAtViewCentre(h);
        page = page == -2 ? centre - 1 : centre + 1;
    }
    page = std::clamp(page, 1, cache->PageCount());
    const float x = cache->GetScrollInPoints().x;
    float y = cache->PageTop(page, z, 0);
    const float ch = cache->GetExtent().height;
    // A column that fits the view stays centred.
    y = ch <= h ? cache->GetScrollInPoints().y : std::min(y, (ch - h) / (z / 72));
    cache->scrollX = x * z / 72;
    cache->scrollY = y * z / 72;
    auto* vertical = static_cast<QScrollBar*>(Control(1037));
    if (vertical->isVisible()) {
        // Blocked so that setValue emits no valueChanged: scrollY is already set, and the bar
        // holds whole numbers only.
        vertical->blockSignals(true);
        vertical->setValue(ScaleScrollPos(int(z * y / 72)));
        vertical->blockSignals(false);
    }
    RenderPreview();
    update();
}
