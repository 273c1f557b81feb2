/*
 * Renders one page to a temporary JPEG file and returns its path, cutting user image areas out on
 * the way when a page with such areas is given. The page is recorded first, then drawn at a
 * resolution fitted to the pixel budget. Without areas the pixmap's samples are compressed
 * directly; with them an RGB copy is made, the areas are turned to match the rotated page, cut
 * into new images and then blacked out in the copy. Boxes stay in points until a cut or a fill
 * scales them by dpi / 72, so both must get the fitted resolution, not the requested one.
 */
#include "engine/images/page_image_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "engine/capture/pixel_budget.h"
#include "engine/document/pdf_converter.h"
#include "engine/images/jpeg_writer.h"
#include "util/paths.h"
#include "util/safe_numbers.h"

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

using nsPDFData::TruncateToInt;

namespace {

// An area's edges in points on the turned page; the zero default is an empty box, which blacks out
// nothing.
struct TurnedBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Takes the turned page's width and height. For an angle other than 0, 90, 180 or 270 the box
// stays all zero.
TurnedBox TurnArea(const CMarkedArea& area, int rotation, float width, float height) {
    TurnedBox t;
    RotateRectForPage(area.x, area.y, area.w, area.h, rotation, width, height, t.left, t.top,
                      t.right, t.bottom);
    return t;
}

// Cuts each turned user image area out of the render into a new image of the page, stamped
// with its position; the image keeps the area's whole-point box, not the cut's.
void CutImageAreas(CTextPage& page, const PageImage& source, const std::vector<TurnedBox>& boxes,
                   float dpi) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TurnedBox& t = boxes[i];
        auto* image = new PageImage;
        const float x = static_cast<float>(TruncateToInt(t.left));
        const float y = static_cast<float>(TruncateToInt(t.top));
        // The size is truncated from the difference of the edges, not from truncated edges: left
        // 10.6 and right 30.4 give x 10 and width 19, not 20.
        const float w = static_cast<float>(TruncateToInt(t.right - t.left));
        const float h = static_cast<float>(TruncateToInt(t.bottom - t.top));
        image->x = x, image->y = y, image->w = w, image->h = h;
        image->stamp = static_cast<int32_t>(i);
        JpegNameBuffer memoryOnly;
        CropPixmapRegion(*image, memoryOnly, &source, dpi);
        // The cut overwrites the box with its own, so the whole-point box is put back here.
        image->x = x, image->y = y, image->w = w, image->h = h;
        page.images.push_back(image);
    }
}

// Paints each turned area black in the raw render.
void BlackOutAreas(PageImage& source, const std::vector<TurnedBox>& boxes, float dpi) {
    const double f = dpi / 72.0;
    const int width = static_cast<int>(source.pixelWidth);
    const int height = static_cast<int>(source.pixelHeight);
    for (const TurnedBox& box : boxes) {
        // Edges are scaled, truncated and clamped to the picture, with the right and bottom ones
        // exclusive. At 144 dpi the factor is 2, so left 10.3 and right 30.4 blacken columns 20 to
        // 59.
        const int x0 = std::max(0, TruncateToInt(box.left * f));
        const int y0 = std::max(0, TruncateToInt(box.top * f));
        const int x1 = std::min(width, TruncateToInt(box.right * f));
        const int y1 = std::min(height, TruncateToInt(box.bottom * f));
        // Testing x0 < x1 skips boxes wholly beside the picture, whose negative width would turn
        // into a huge size_t count. Rows are packed at 3 bytes a pixel, without padding.
        for (int y = y0; y < y1 && x0 < x1; ++y)
            std::memset(source.pixels.get() + (size_t(y) * width + x0) * 3, 0, size_t(x1 - x0) * 3);
    }
}

}  // namespace

std::string RenderPageImages(const RenderSettings& settings, int pageNumber, int dpi,
                             fz_context* ctx, pdf_document* document, CaptureState& state,
                             int& outWidth, int& outHeight, CTextPage* page, float* outDpi,
                             const JobSignals& jobSignals) {
    if (!ctx || !document || pageNumber < 1 || dpi <= 0) return {};
    CPageCapture capture(ctx, document, state);
    // Callers count pages from 1, the capture from 0.
    if (capture.Record(pageNumber - 1) != PageRecordResult::kRecorded) return {};

    const float fitted = FitDpiToBudget(capture.bounds(), static_cast<float>(dpi));
    if (outDpi) *outDpi = fitted;
    const float zoom = fitted / 72.0f;
    const fz_matrix matrix =
        fz_concat(fz_scale(zoom, zoom), fz_rotate(static_cast<float>(settings.rotation)));
    CPageRender render(ctx, state, kRenderPlain);
    const bool rendered = render.Render(capture.list, capture.bounds(), matrix, fz_device_rgb(ctx));
    // Called before the result is tested, so that a failed render is reported too.
    capture.WarnOfRender(rendered, kLeftEmpty);
    if (!rendered) return {};
    fz_pixmap* pixmap = render.pixmap();
    const int width = fz_pixmap_width(ctx, pixmap);
    const int height = fz_pixmap_height(ctx, pixmap);
    const int components = fz_pixmap_components(ctx, pixmap);
    // These samples belong to the render's pixmap, so `render` has to stay alive until the file is
    // written.
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    if (width <= 0 || height <= 0 || components < 3 || components > 4 || !samples) return {};
    // Set before the file is made, so a caller may see a size even when the returned path is
    // empty.
    outWidth = width;
    outHeight = height;

    // Without areas to cut out, the render goes to the file as it is, with no copy of it.
    std::unique_ptr<PageImage> source;
    if (page && !page->imageAreas.empty()) {
        source = RgbImageFromPixmap(ctx, pixmap);
        if (!source) return {};
        const fz_rect& b = capture.bounds();
        // A quarter turn swaps the sides: a 612 x 792 page turned by 90 is 792 wide and 612 high,
        // the size the turned boxes are measured against.
        const bool swapped = settings.rotation == 90 || settings.rotation == 270;
        const float pageWidth = swapped ? b.y1 - b.y0 : b.x1 - b.x0;
        const float pageHeight = swapped ? b.x1 - b.x0 : b.y1 - b.y0;
        std::vector<TurnedBox> boxes;
        // A null area still gets an empty box, so each box index, and the stamp made from it,
        // matches the area's place in the list.
        for (const CMarkedArea* area : page->imageAreas)
            boxes.push_back(area ? TurnArea(*area, settings.rotation, pageWidth, pageHeight)
                                 : TurnedBox{});
        // Cutting has to come before blacking out, or the new images would be black. Both work on
        // raw RGB, so they also precede WriteJpegFile, which replaces the pixels with JPEG bytes.
        CutImageAreas(*page, *source, boxes, fitted);
        BlackOutAreas(*source, boxes, fitted);
    }

    // Made only once the picture is ready, so the earlier returns leave no temporary file behind.
    const std::string temporary = MakeTempFile("cpc", jobSignals);
    if (temporary.empty()) return {};
    JpegNameBuffer name;
    name.path = temporary;
    name.jobSignals = jobSignals;
    std::error_code error;
    // The direct path passes the pixmap's own stride and component count, as its rows may be
    // padded or carry a fourth byte.
    const bool written =
        source ? WriteJpegFile(name, *source)
               : WriteJpegRowsToFile(temporary, samples, width, height,
                                     static_cast<size_t>(fz_pixmap_stride(ctx, pixmap)), components,
                                     jobSignals);
    if (!written) {
        // A half-written page image is never handed on as the page.
        std::filesystem::remove(temporary, error);
        return {};
    }
    return NameTemporaryJpeg(temporary, jobSignals);
}
