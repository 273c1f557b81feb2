#pragma once

// The pages of one file as the preview shows them: a column of all pages at the zoom, each
// turned by its rotation and centred in the column's width, 10 pixels apart, and a view of
// W x H pixels onto it at the scroll position. Converts between view pixels and page points.
// Page sizes were measured where the file was opened, off the GUI thread; bitmaps come from the
// render thread, which takes over the opened converter, and a page not rendered yet is drawn
// white at its size. GUI thread only: nothing here reads the file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preview/core/opened_preview.h"
#include "preview/core/page_bitmap.h"
#include "preview/core/page_render_thread.h"

struct PreviewPoint {
    float x = 0;
    float y = 0;
};

struct PreviewSize {
    float width = 0;
    float height = 0;
};

struct ViewPoint {
    int x = 0;
    int y = 0;
};

inline constexpr int kPageGap = 10;
inline constexpr uint32_t kPreviewGround = 0xff565656u;  // RGB(86, 86, 86)

class CPageBitmapCache {
public:
    // Takes a file opened for it; `rotations` and `pageOffsets` are the owning file's per-page
    // vectors (read and written on the GUI thread). A file that did not open has no pages.
    CPageBitmapCache(OpenedPreview opened, std::vector<int32_t>& rotations,
                     std::vector<int32_t>& pageOffsets, PageRendering& rendering);
    ~CPageBitmapCache();

    CPageBitmapCache(const CPageBitmapCache&) = delete;
    CPageBitmapCache& operator=(const CPageBitmapCache&) = delete;

    int PageCount() const { return pageCount_; }
    int64_t Id() const { return id_; }
    float Zoom() const { return zoom_; }

    // Points of the page as shown (turned); an unreadable page counts as 612 x 792.
    PreviewSize GetShownPageSize(int page);
    // The page's bitmap at the current zoom when rendered; otherwise null, and it is asked for.
    std::shared_ptr<const PageBitmap> GetPageBitmap(int page);
    // Drops the bitmaps when the zoom moves by more than 0.1 dpi; recomputes the extent.
    void SetZoom(float dpi);
    void UpdateExtent();
    PreviewSize GetExtent() const { return {columnWidth_, columnHeight_}; }
    PreviewPoint GetScrollInPoints() const;
    // The zoom at which the widest page fills `width` pixels.
    float FitWidthZoom(float width);
    int PageAtViewCentre(float viewHeight);
    float PageTop(int page, float previousZoom, float offset);
    int PageFromPoint(float x, float y);
    PreviewPoint ViewToPage(PreviewPoint view, int page);
    ViewPoint PageToView(PreviewPoint point, int page);
    // The visible part of the column; pages not rendered yet are white and asked for.
    std::unique_ptr<PageBitmap> RenderView(int width, int height);

    int Rotation(int page) const;

    float scrollX = 0;
    float scrollY = 0;
    int anchorPage = 1;
    float anchorScrollX = 0;
    float anchorOffset = 0;
    // Hears the page under the view's centre at each drawing.
    std::function<void(int page)> pageChanged;

private:
    bool ValidPage(int page) const { return page >= 1 && page <= pageCount_; }
    float TopOfPage(int page);
    // The allowance of a narrow page's centring, in points.
    float CentringAllowance(float shownWidth) const;

    const int64_t id_;
    std::vector<PreviewSize> sizes_;
    float columnWidth_ = 0;
    float columnHeight_ = 0;
    int pageCount_ = 0;
    float zoom_ = 72;
    std::vector<int32_t>& rotations_;
    std::vector<int32_t>& pageOffsets_;
    PageRendering& rendering_;
    std::shared_ptr<RenderDocument> renderDocument_;
};
