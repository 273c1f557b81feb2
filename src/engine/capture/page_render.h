#pragma once

// Drawing a recorded page into a pixmap through the capture device, and the raw RGB picture
// of such a pixmap that the JPEG cutter reads.

#include <memory>

#include <mupdf/fitz.h>

#include "engine/capture/capture_records.h"
#include "engine/capture/display_list.h"
#include "model/page_records.h"

// One rendering of a page: a white pixmap (samples 255, alpha included) of the page's box
// under a matrix and the capture device that drew the page into it, in the given mode (the
// capture pass, or plain drawing that records nothing). What the device recorded
// stays readable until the render dies; the render then closes and drops both. The pixmap's
// memory is the state's raster buffer when no other render holds it, so that page after page
// draws into the same memory.
class CPageRender {
public:
    CPageRender(fz_context* ctx, CaptureState& state, RenderMode mode)
        : ctx_(ctx), state_(state), mode_(mode) {}
    ~CPageRender();
    CPageRender(const CPageRender&) = delete;
    CPageRender& operator=(const CPageRender&) = delete;

    // area = fz_round_rect(bounds under matrix); the list is replayed under matrix with area
    // as scissor. `colorspace` is device RGB or BGR. False on an engine error, and for an area
    // beyond the pixel budget (pixel_budget.h), which callers avoid with FitDpiToBudget.
    bool Render(const CDisplayList& list, fz_rect bounds, fz_matrix matrix,
                fz_colorspace* colorspace);

    // For a render whose pixels may go unread: the raster is not cleared to white first and no
    // path, shading, picture or pattern tile is painted into it (no picture is decoded), so it may
    // hold what an earlier page drew. What the device records is the same either way. Call before
    // Render.
    void RecordOnly() { recordOnly_ = true; }

    // Paints the page into the pixmap of a RecordOnly render whose pixels are wanted after all,
    // as a render that is not RecordOnly would have (cleared to white first), recording nothing.
    // False when there is no pixmap or on an engine error (the pixels are then unusable); true
    // at once for a pixmap already painted.
    bool Repaint(const CDisplayList& list);
    // The pixmap holds the page as drawn.
    bool painted() const { return pixmap_ && !recordOnly_; }

    fz_pixmap* pixmap() const { return pixmap_; }
    fz_device* device() const { return device_; }
    CaptureRecords* records() const;

private:
    fz_context* ctx_;
    CaptureState& state_;
    RenderMode mode_;
    fz_pixmap* pixmap_ = nullptr;
    fz_device* device_ = nullptr;
    fz_irect area_{};
    fz_matrix matrix_{};
    bool recordOnly_ = false;
    bool borrowed_ = false;  // the pixmap's samples are the state's raster buffer
};

// The pixmap's first three samples of every pixel, rows top to bottom, as a raw RGB picture:
// pixelWidth and w hold the width, pixelHeight and h the height. Null without a pixmap.
std::unique_ptr<nsPDFData::PageImage> RgbImageFromPixmap(fz_context* ctx, fz_pixmap* pixmap);
