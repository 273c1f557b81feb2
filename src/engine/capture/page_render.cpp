#include "engine/capture/page_render.h"

#include <cstring>

#include "engine/capture/capture_state.h"
#include "engine/capture/draw_capture.h"
#include "engine/capture/pixel_budget.h"

using nsPDFData::PageImage;

namespace {

// The page's pixel box under the matrix, or false for one beyond the pixel budget.
bool RenderArea(fz_rect bounds, fz_matrix matrix, fz_irect* area) {
    *area = fz_round_rect(fz_transform_rect(bounds, matrix));
    return AreaFitsPixelBudget(*area);
}

// The pixmap and device of one render, made and run in plain C data only. With `samples` the
// pixmap draws into that memory (large enough for the area with alpha), else into its own.
int RenderInto(fz_context* ctx, const CDisplayList* list, fz_irect area, fz_matrix matrix,
               fz_colorspace* colorspace, unsigned char* samples, int recordOnly,
               CaptureState* state, fz_pixmap** pixmap, fz_device** device) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        if (samples)
            *pixmap = fz_new_pixmap_with_bbox_and_data(ctx, colorspace, area, nullptr, 1, samples);
        else
            *pixmap = fz_new_pixmap_with_bbox(ctx, colorspace, area, nullptr, 1);
        if (!recordOnly) fz_clear_pixmap_with_value(ctx, *pixmap, 255);
        *device = NewCaptureDrawDevice(
            ctx, *pixmap, *state,
            recordOnly ? CaptureWork::kRecordOnly : CaptureWork::kRecordAndPaint);
        RunDisplayList(ctx, *list, *device, matrix, fz_rect_from_irect(area), *state);
        fz_close_device(ctx, *device);
    }
    fz_catch(ctx) {
        failed = 1;
        if (fz_caught(ctx) == FZ_ERROR_MEMORY) NoteEngineMemoryError(*state);
    }
    return failed;
}

// The page painted again into `pixmap`, cleared first, by a device that records nothing.
int PaintInto(fz_context* ctx, const CDisplayList* list, fz_irect area, fz_matrix matrix,
              fz_pixmap* pixmap, CaptureState* state) {
    fz_device* device = nullptr;
    int failed = 0;
    fz_var(device);
    fz_var(failed);
    fz_try(ctx) {
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        device = NewCaptureDrawDevice(ctx, pixmap, *state, CaptureWork::kPaintOnly);
        RunDisplayList(ctx, *list, device, matrix, fz_rect_from_irect(area), *state);
        fz_close_device(ctx, device);
    }
    fz_always(ctx) fz_drop_device(ctx, device);
    fz_catch(ctx) failed = 1;
    return failed;
}

}  // namespace

CPageRender::~CPageRender() {
    if (device_) {
        fz_try(ctx_) fz_close_device(ctx_, device_);
        fz_catch(ctx_) {
            // Closing only checks the draw stack; the device is dropped all the same.
        }
        fz_drop_device(ctx_, device_);
    }
    fz_drop_pixmap(ctx_, pixmap_);
    if (borrowed_) state_.raster.Return();
}

bool CPageRender::Render(const CDisplayList& list, fz_rect bounds, fz_matrix matrix,
                         fz_colorspace* colorspace) {
    state_.renderFlag = mode_;
    if (!ctx_ || pixmap_ || borrowed_) return false;
    fz_irect area{};
    // Callers fit their resolution to the budget; this is the backstop for any that did not.
    if (!RenderArea(bounds, matrix, &area)) return false;
    const size_t pixels = size_t(area.x1 - area.x0) * size_t(area.y1 - area.y0);
    const size_t components = size_t(fz_colorspace_n(ctx_, colorspace)) + 1;
    unsigned char* samples = state_.raster.Lend(pixels * components);
    borrowed_ = samples != nullptr;
    area_ = area;
    matrix_ = matrix;
    state_.pageBox = fz_transform_rect(bounds, matrix);
    // Where the pixels may go unread, not even memory just made is cleared: the draw device
    // blends into whatever is there, and no decision of it depends on the values. Pages of text
    // and lines then never touch the memory at all.
    return RenderInto(ctx_, &list, area, matrix, colorspace, samples, recordOnly_ ? 1 : 0, &state_,
                      &pixmap_, &device_) == 0;
}

bool CPageRender::Repaint(const CDisplayList& list) {
    if (!pixmap_) return false;
    if (!recordOnly_) return true;
    state_.renderFlag = mode_;
    if (PaintInto(ctx_, &list, area_, matrix_, pixmap_, &state_) != 0) return false;
    recordOnly_ = false;
    return true;
}

CaptureRecords* CPageRender::records() const {
    return CaptureDeviceRecords(device_);
}

std::unique_ptr<PageImage> RgbImageFromPixmap(fz_context* ctx, fz_pixmap* pixmap) {
    if (!ctx || !pixmap) return nullptr;
    const int width = fz_pixmap_width(ctx, pixmap);
    const int height = fz_pixmap_height(ctx, pixmap);
    const int n = fz_pixmap_components(ctx, pixmap);
    const ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    if (width <= 0 || height <= 0 || n < 3 || !samples) return nullptr;

    auto image = std::make_unique<PageImage>();
    const size_t bytes = size_t(width) * size_t(height) * 3;
    image->pixels.reset(new uint8_t[bytes]);
    image->byteCount = static_cast<int64_t>(bytes);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = samples + stride * y;
        uint8_t* to = image->pixels.get() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x, from += n, to += 3) std::memcpy(to, from, 3);
    }
    image->pixelWidth = image->w = static_cast<float>(width);
    image->pixelHeight = image->h = static_cast<float>(height);
    return image;
}
