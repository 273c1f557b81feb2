// The main window's preview: showing the selected file's pages, the scroll bars over its page
// column, zoom, page turns and paging, and the coordinate and page services of the preview.

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "app/calyxo_dlg.h"
#include "app/dialog_controls.h"
#include "app/format_choice.h"
#include "controls/skin_scroll_bar.h"
#include "preview/pdf_preview.h"

namespace {

// Where the preview area sits in the window: (468, 127) to (W - 6, H - 22).
constexpr int kAreaLeft = 468;
constexpr int kAreaTop = 127;
constexpr int kAreaRightMargin = 6;
constexpr int kAreaBottomMargin = 22;
constexpr int kBarUnits = 32767;
// Counted in bar units, which are pixels as long as BarScale gives 0; at a scale of 2 a line is 60
// pixels.
constexpr int kLineStep = 30;
// The page total's face shrinks no further: still readable.
constexpr int kSmallestTotalPixels = 9;

// s: how many pixels one bar unit stands for when the extent passes the bar's 32767 units.
int BarScale(int extent) {
    // 0 means that no scaling is needed. 32767 gives 0, 32768 gives 65534 / 32767 = 2, and 65535
    // gives 3, so 1 never comes out.
    return extent >= kBarUnits + 1 ? (extent + kBarUnits - 1) / kBarUnits : 0;
}

// Rounds up for a non-negative `a` and a positive `b`: 7 by 3 gives 9 / 3 = 3.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

CPDFPreview* CCalyxoDlg::Preview() const {
    return static_cast<CPDFPreview*>(Control(1039));
}

// The topmost selected row, or -1 without a selection. The smallest index is searched for because
// the order of selectedItems is not the order of the rows.
int CCalyxoDlg::SelectedRow() const {
    auto* list = static_cast<QTreeWidget*>(Control(999));
    int row = -1;
    for (QTreeWidgetItem* item : list->selectedItems()) {
        const int index = list->indexOfTopLevelItem(item);
        if (index >= 0 && (row < 0 || index < row)) row = index;
    }
    return row;
}

// A negative index means the selected row. Null comes back for no selection, for a row without an
// item, such as that of a file being read, and for a locked file.
CPdfFileItem* CCalyxoDlg::PreviewItem(int listIndex) {
    const int row = listIndex >= 0 ? listIndex : SelectedRow();
    if (row < 0) return nullptr;
    CPdfFileItem* item = core_->FileList().FindById(row + 1);
    return item && !item->IsLocked() ? item : nullptr;
}

CPageBitmapCache* CCalyxoDlg::PreviewCache() {
    CPdfFileItem* item = PreviewItem();
    return item ? item->PageCache.get() : nullptr;
}

void CCalyxoDlg::PreviewInit() {
    // QRect's corners are inclusive, hence the extra 1: a window 1000 wide gives a right edge of
    // 993 and an area of 526 pixels. Until this is set, OnSize leaves the preview alone.
    previewArea_ = QRect(QPoint(kAreaLeft, kAreaTop),
                         QPoint(width() - kAreaRightMargin - 1, height() - kAreaBottomMargin - 1));
    viewRect_ = previewArea_;
    CPDFPreview* preview = Preview();
    preview->setGeometry(previewArea_);
    preview->SetUiServices(&ui_);
    preview->onWheel = [this](int delta) { OnPreviewWheel(delta); };
    preview->onButtonDown = [this] { Control(999)->setFocus(); };
    core_->Rendering().thread.SetReadyListener([this](int64_t cacheId, int) {
        // On the render thread: the drawing happens on the window's thread.
        QMetaObject::invokeMethod(
            this, [this, cacheId] { OnRenderedPage(cacheId); }, Qt::QueuedConnection);
    });
    Control(999)->installEventFilter(this);
    ConnectPreviewCommands();
    ConnectAreaTools();
}

void CCalyxoDlg::ConnectPreviewCommands() {
    auto button = [this](int id) { return static_cast<QPushButton*>(Control(id)); };
    connect(button(1025), &QPushButton::clicked, this, [this] { GoToPage(-2); });
    connect(button(1026), &QPushButton::clicked, this, [this] { GoToPage(-1); });
    connect(button(1029), &QPushButton::clicked, this, [this] { ZoomPreviewBy(-12); });
    connect(button(1028), &QPushButton::clicked, this, [this] { ZoomPreviewBy(12); });
    connect(button(1113), &QPushButton::clicked, this, [this] { RotateCurrentPage(1); });
    connect(button(1114), &QPushButton::clicked, this, [this] { RotateCurrentPage(0); });
    auto* pageEdit = static_cast<QLineEdit*>(Control(1027));
    // Text that is not a number reaches GoToPage as 0, which is what toInt gives on failure.
    connect(pageEdit, &QLineEdit::editingFinished, this,
            [this, pageEdit] { GoToPage(pageEdit->text().trimmed().toInt()); });
    // The bars send the codes the window's scroll handlers take.
    static_cast<ScrollBarEx*>(Control(1037))->onScroll = [this](int code, int position) {
        OnVScroll(static_cast<ScrollCode>(code), position);
    };
    static_cast<ScrollBarEx*>(Control(1040))->onScroll = [this](int code, int position) {
        OnHScroll(static_cast<ScrollCode>(code), position);
    };
}

void CCalyxoDlg::OnRenderedPage(int64_t cacheId) {
    CPageBitmapCache* cache = PreviewCache();
    // The selection may have changed since the page was requested. Comparing ids and not pointers
    // also works when the cache that asked is already gone.
    if (cache && cache->Id() == cacheId) RenderPreview();
}

void CCalyxoDlg::ShowPageTotal(int pageCount) {
    auto* label = static_cast<QLabel*>(Control(1038));
    const QString text = QString::number(pageCount);
    // Starting from the full-size font each time lets a short total grow back after a long one.
    QFont font = boldFont16_;
    // Shrinks a pixel at a time until the number fits or the smallest size is reached, where a
    // number that is still too wide is accepted.
    while (font.pixelSize() > kSmallestTotalPixels &&
           QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->setText(text);
}

void CCalyxoDlg::ClearPageTexts() {
    static_cast<QLineEdit*>(Control(1027))->clear();
    static_cast<QLabel*>(Control(1038))->clear();
}

// Loads the file's format and page range into the controls, then fits the page to the width and
// starts at the top. An unknown id changes nothing, and a file without a cache just gets an empty
// layout.
void CCalyxoDlg::ShowFileInPreview(int id) {
    CPdfFileItem* item = core_->FileList().FindById(id);
    if (!item) return;
    static_cast<QComboBox*>(Control(1011))->setCurrentIndex(EntryOfFormatCode(item->Format));
    const bool allPages = item->PageRange == "All Pages";
    static_cast<QLineEdit*>(Control(1019))
        ->setText(allPages ? QString() : QString::fromStdString(item->PageRange));
    static_cast<QRadioButton*>(Control(allPages ? 1017 : 1018))->setChecked(true);
    Preview()->ResetAreaEditing();
    UpdateAreasEffective();
    ShowPageTotal(item->PageCount);
    // SetScrollRange keeps the bar's position, so without this the previous file's position would
    // carry over.
    static_cast<QScrollBar*>(Control(1037))->setValue(0);
    CPageBitmapCache* cache = item->IsLocked() ? nullptr : item->PageCache.get();
    if (!cache) {
        ResetPreviewLayout();
        if (item->IsLocked()) Preview()->ClearView();
        return;
    }
    float viewWidth = float(previewArea_.width());
    const float viewHeight = float(previewArea_.height());
    cache->SetZoom(cache->FitWidthZoom(viewWidth));
    PreviewSize extent = cache->GetExtent();
    if (viewHeight < extent.height) {
        // The vertical bar will take its strip.
        viewWidth -= float(Control(1037)->width());
        // The narrower width needs its own fit: with an area of 526 pixels and a bar of 16, the
        // page is fitted to 510. The extent is read again since the zoom changed it.
        cache->SetZoom(cache->FitWidthZoom(viewWidth));
        extent = cache->GetExtent();
        cache->scrollX = 0;
        cache->scrollY = 0;
    } else {
        cache->scrollX = 0;
        // A negative offset centres a page shorter than the view: 700 for the view and 500 for the
        // page give -100, so 100 pixels stay free above and below.
        cache->scrollY = -(viewHeight - extent.height) / 2;
    }
    UpdateScrollBars(extent.width, extent.height);
    RenderPreview();
    update();
}

void CCalyxoDlg::RenderPreview() {
    const int row = SelectedRow();
    CPdfFileItem* any = row >= 0 ? core_->FileList().FindById(row + 1) : nullptr;
    // PreviewCache gives null both for a locked file and for no file. The locked one is singled
    // out here, because its view is cleared while otherwise the last picture stays.
    if (any && any->IsLocked()) {
        Preview()->ClearView();
        return;
    }
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    cache->pageChanged = [this](int page) { OnPreviewPageChanged(page); };
    const int w = viewRect_.width();
    const int h = viewRect_.height();
    std::unique_ptr<PageBitmap> view = cache->RenderView(w, h);
    // Without a new bitmap the preview keeps the one it has.
    if (view) Preview()->SetViewBitmap(std::move(view), w, h);
}

// Decides which bars are needed, places them along the edges of previewArea_ and leaves the rest
// as viewRect_, which drawing and scrolling then measure by.
void CCalyxoDlg::UpdateScrollBars(float extentWidth, float extentHeight) {
    const int t = Control(1037)->width();
    const QRect area = previewArea_;
    bool needH = float(area.width()) < extentWidth;
    bool needV = float(area.height()) < extentHeight;
    // One bar can make the other necessary. In an area of 500 by 700 with bars of 16, an extent of
    // 520 by 690 needs the horizontal bar, which leaves 684 of height, so the vertical one is
    // needed too.
    if (needH && !needV) needV = float(area.height() - t) < extentHeight;
    if (needV && !needH) needH = float(area.width() - t) < extentWidth;
    QRect view = area;
    if (needV) view.setRight(view.right() - t);
    if (needH) view.setBottom(view.bottom() - t);
    auto* horizontal = static_cast<QScrollBar*>(Control(1040));
    auto* vertical = static_cast<QScrollBar*>(Control(1037));
    // bottom() is the last row inside the area, so 1 is added before stepping back by the bar's
    // thickness.
    horizontal->setGeometry(area.left(), area.bottom() + 1 - t, view.width(), t);
    vertical->setGeometry(area.right() + 1 - t, area.top(), t, view.height());
    horizontal->setVisible(needH);
    vertical->setVisible(needV);
    viewRect_ = view;
    Preview()->setGeometry(view);
    if (needH) SetScrollRange(horizontal, int(extentWidth), view.width());
    if (needV) SetScrollRange(vertical, int(extentHeight), view.height());
}

void CCalyxoDlg::SetScrollRange(QScrollBar* bar, int extent, int view) {
    const bool isVertical = bar == Control(1037);
    (isVertical ? vExtent_ : hExtent_) = float(extent);
    int maximum = extent;
    int page = view;
    // Long extents are scaled down to the bar's units: an extent of 40000 with a view of 700 gives
    // s = 2, a maximum of 20000 and a page of 350, so the bar runs from 0 to 19650.
    if (extent >= kBarUnits + 1) {
        const int s = CeilDiv(extent, kBarUnits);
        maximum = CeilDiv(extent, s);
        page = view / s;
    }
    (isVertical ? vBarMaximum_ : hBarMaximum_) = maximum;
    const int position = bar->value();
    // Setting up the bar is not scrolling, so its value must not be reported as a change; setValue
    // also brings the old position within the new range.
    bar->blockSignals(true);
    // A Qt bar's maximum is the last position the view can start at, so the page is taken off the
    // extent.
    bar->setRange(0, std::max(0, maximum - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(kLineStep);
    bar->setValue(position);
    bar->blockSignals(false);
}

// The whole extent in bar units, unlike the bar's own maximum(), from which a page has been taken
// off.
int CCalyxoDlg::ScrollBarMaximum(const QScrollBar* bar) const {
    return bar == Control(1037) ? vBarMaximum_ : hBarMaximum_;
}

// Turns vertical pixels into bar units, rounding down: at an extent of 40000, pixel 3001 becomes
// 1500.
int CCalyxoDlg::ScaleScrollPos(int position) const {
    const int s = BarScale(int(vExtent_));
    return s ? position / s : position;
}

void CCalyxoDlg::ResetPreviewLayout() {
    Control(1037)->hide();
    Control(1040)->hide();
    viewRect_ = previewArea_;
    Preview()->setGeometry(previewArea_);
    Preview()->SetViewBitmap(nullptr, previewArea_.width(), previewArea_.height());
    Preview()->ResetAreaEditing();
}

// Works out the new bar position in bar units, turns it into pixels and stores it in the cache
// before drawing. The scale is derived from vExtent_, so UpdateScrollBars must have run for the
// current extent.
void CCalyxoDlg::OnVScroll(ScrollCode code, int position) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    auto* bar = static_cast<QScrollBar*>(Control(1037));
    const int e = int(vExtent_);
    const int s = BarScale(e);
    const int m = s ? CeilDiv(e, s) : e;
    const int v = viewRect_.height();
    const int step = s ? v / s : v;
    // The last position that still fills the view: an extent of 40000 and a view of 700 give 20000
    // - 350 = 19650.
    const int last = std::max(0, m - step);
    int target = bar->value();
    switch (code) {
        case kLineUp:
            target -= kLineStep;
            break;
        case kLineDown:
            target = std::min(target + kLineStep, last);
            break;
        case kPageUp:
            target -= step;
            break;
        case kPageDown:
            target = std::min(target + step, last);
            break;
        case kThumbTrack:
            target = std::min(position, last);
            break;
        case kOtherScroll:
            return;
    }
    // The upward steps are not limited in the switch, so they are caught here.
    target = std::max(target, 0);
    bar->setSliderPosition(target);
    int pixels = target;
    // At s = 2, position 100 becomes pixel 200 for an extent of 40000, but 2 * 99 - 1 = 197 for
    // 40001. Position 0 would give -3 in the second case, which the next step raises to 0.
    if (s) pixels = e % s ? s * (target - 1) - 1 : s * target;
    // Zoom is in pixels per inch and a point is 1/72 inch: at a zoom of 96, 96 pixels are 72
    // points.
    const float points = std::max(0.0f, float(pixels) * 72 / cache->Zoom());
    const PreviewPoint scroll = cache->GetScrollInPoints();
    cache->scrollX = scroll.x * cache->Zoom() / 72;
    cache->scrollY = points * cache->Zoom() / 72;
    RenderPreview();
}

// The bar's position is used as pixels directly, without the scaling of OnVScroll, and the
// vertical offset is carried over.
void CCalyxoDlg::OnHScroll(ScrollCode code, int position) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    auto* bar = static_cast<QScrollBar*>(Control(1040));
    const int last = std::max(0, int(hExtent_) - viewRect_.width());
    int target = bar->value();
    switch (code) {
        case kLineUp:
            target = std::max(0, target - kLineStep);
            break;
        case kLineDown:
            target = std::min(target + kLineStep, last);
            break;
        case kPageUp:
            // A page is the view's width (the bar's page messages carry no position).
            target = std::max(0, target - viewRect_.width());
            break;
        case kPageDown:
            target = std::min(target + viewRect_.width(), last);
            break;
        case kThumbTrack:
            target = std::min(position, last);
            break;
        case kOtherScroll:
            return;
    }
    bar->setSliderPosition(target);
    const PreviewPoint scroll = cache->GetScrollInPoints();
    cache->scrollX = float(target);
    cache->scrollY = scroll.y * cache->Zoom() / 72;
    RenderPreview();
}

void CCalyxoDlg::OnPreviewWheel(int delta) {
    CPageBitmapCache* cache = PreviewCache();
    if (!cache) return;
    const float zoom = cache->Zoom();
    const float e = cache->GetExtent().height;
    const float view = float(viewRect_.height());
    // A page that fits stays centred. This also keeps the upper limit of the clamp below above
    // zero.
    if (!(e > view)) return;
    PreviewPoint scroll = cache->GetScrollInPoints();
    // A quarter of the delta is the distance in pixels, and a positive delta moves towards the
    // top: 120 is 30 pixels, or 22.5 points at a zoom of 96.
    scroll.y -= float(delta) * 72 / (zoom * 4);
    scroll.y = std::clamp(scroll.y, 0.0f, (e - view) * 72 / zoom);
    cache->scrollX = scroll.x * zoom / 72;
    cache->scrollY = scroll.y * zoom / 72;
    auto* bar = static_cast<QScrollBar*>(Control(1037));
    // The cache already holds the new offset, so the thumb follows without setting off another
    // scroll.
    bar->blockSignals(true);
    bar->setValue(ScaleScrollPos(int(std::min(e, cache->scrollY))));
    bar->blockSignals(false);
    RenderPreview();
    // A drag under way follows the scrolled page.
    if (QApplication::mouseButtons() & Qt::LeftButton) {
        if (Preview()->Editor().UpdateDragAtCursor(Preview())) Preview()->update();
    }
}

void CCalyxoDlg::OnPreviewScrollStep(int down) {
    // 30 pixels, as one wheel notch.
    OnPreviewWheel(down ? -120 : 120);
}

void CCalyxoDlg::OnPreviewPageChanged(int page) {
    static_cast<QLineEdit*>(Control(1027))->setText(QString::number(page));
}

void CCalyxoDlg::SetAdvertisePicture(const std::string& path) {
    Preview()->SetAdvertPicture(LoadPictureFile(path));
}

// While the list has the focus, the up and down keys scroll the preview if the pointer is outside
// the list; over the list they keep moving the selection.
bool CCalyxoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Control(999) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = Control(999);
        const bool pointerOutside = !list->rect().contains(list->mapFromGlobal(QCursor::pos()));
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && pointerOutside) {
            OnPreviewScrollStep(key == Qt::Key_Down ? 1 : 0);
            // Returning true swallows the key, which would otherwise change the selected row as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CCalyxoDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize(width(), height());
}

// The zoom stays as it is; the bars are worked out anew and the offsets brought back within the
// new view.
void CCalyxoDlg::OnPreviewSize() {
    previewArea_.setRight(width() - kAreaRightMargin - 1);
    previewArea_.setBottom(height() - kAreaBottomMargin - 1);
    // The full area is the starting point, and it remains the view when there is no cache;
    // otherwise UpdateScrollBars takes the bars' strips off it.
    viewRect_ = previewArea_;
    Preview()->setGeometry(previewArea_);
    CPageBitmapCache* cache = PreviewCache();
    if (cache) {
        const PreviewSize extent = cache->GetExtent();
        UpdateScrollBars(extent.width, extent.height);
        const float w = float(viewRect_.width());
        const float h = float(viewRect_.height());
        // With a view of 600, an extent of 500 gives -50 and is centred, while an extent of 900
        // limits an offset of 400 to 300.
        cache->scrollX = extent.width < w ? -(w - extent.width) / 2
                                          : std::clamp(cache->scrollX, 0.0f, extent.width - w);
        cache->scrollY = extent.height < h ? -(h - extent.height) / 2
                                           : std::clamp(cache->scrollY, 0.0f, extent.height - h);
        // Comes after UpdateScrollBars, because a bar cuts a value down to the range it has at
        // that moment.
        MoveScrollThumbs(*cache);
    }
    RenderPreview();
}

void CCalyxoDlg::MoveScrollThumbs(CPageBitmapCache& cache) {
    auto* horizontal = static_cast<QScrollBar*>(Control(1040));
    auto* vertical = static_cast<QScrollBar*>(Control(1037));
    horizontal->blockSignals(true);
    vertical->blockSignals(true);
    // A centred page has a negative offset, which the bar shows as 0.
    horizontal->setValue(std::max(0, int(cache.scrollX)));
    vertical->setValue(ScaleScrollPos(std::max(0, int(cache.scrollY))));
    horizontal->blockSignals(false);
    vertical->blockSignals(false);
}
