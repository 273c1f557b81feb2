/*
 * Gives page sizes, bitmaps and analysed pages without running a full conversion. Sizes come from
 * bounding the page alone, while bitmaps and built pages first record it into a display list and
 * then replay that list through a renderer. The text and table entry points share BuildPage and
 * differ in what they run on its result. Builds and bitmaps write to the converter's one capture
 * state, so they must not overlap on the same converter. Failures come back as null or a zero
 * size.
 */
#include "conversion/page_builds.h"

#include <cstring>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "conversion/page_text_pass.h"
#include "engine/capture/graphics_records.h"
#include "engine/capture/page_box.h"
#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "engine/capture/pixel_budget.h"
#include "engine/document/engine_document.h"
#include "engine/document/pdf_converter.h"
#include "layout/table_detection.h"
#include "layout/text_decorations.h"

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

// At 72 dpi one pixel is one point, so a build's coordinates are in points unless the pixel budget
// lowers the resolution.
constexpr float kBuildDpi = 72.0f;

// Bounds and user unit of page `index` (from 0); false when it cannot be loaded or bounded.
bool BoundPage(fz_context* ctx, pdf_document* document, int index, fz_rect* bounds,
               float* userUnit) {
    pdf_page* page = nullptr;
    int ok = 0;
    // fz_try is built on setjmp: without fz_var, locals changed inside the block could hold stale
    // values after an error, and the page might not be dropped.
    fz_var(page);
    fz_var(ok);
    fz_try(ctx) {
        page = LoadEnginePage(ctx, document, index);
        *bounds = pdf_bound_page(ctx, page);
        // A page without the entry yields null, which is not a number, so the unit falls back to
        // 1.
        pdf_obj* unit = pdf_dict_get(ctx, page->obj, PDF_NAME(UserUnit));
        *userUnit = pdf_is_number(ctx, unit) ? pdf_to_real(ctx, unit) : 1.0f;
        ok = 1;
    }
    // Runs on success and on error alike; page is still null if the load itself failed.
    fz_always(ctx) fz_drop_page(ctx, page ? &page->super : nullptr);
    fz_catch(ctx) ok = 0;
    return ok != 0;
}

// The rows of a blue-green-red-alpha pixmap, bottom row first.
std::unique_ptr<PageImage> BottomUpBitmap(fz_context* ctx, fz_pixmap* pixmap) {
    const int width = fz_pixmap_width(ctx, pixmap);
    const int height = fz_pixmap_height(ctx, pixmap);
    const ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    const size_t row = size_t(width) * 4;
    // The copy below assumes four bytes per pixel, so any other component count is refused, as are
    // empty pixmaps and sizes past the budget.
    if (width <= 0 || height <= 0 || !samples || fz_pixmap_components(ctx, pixmap) != 4 ||
        !AreaFitsPixelBudget({0, 0, width, height}))
        return nullptr;
    auto image = std::make_unique<PageImage>();
    image->pixelWidth = static_cast<float>(width);
    image->pixelHeight = static_cast<float>(height);
    image->byteCount = static_cast<int64_t>(row * size_t(height));
    image->pixels.reset(new uint8_t[row * size_t(height)]);
    // Row 0 of the result takes source row height - 1. Only row bytes are copied from each line,
    // so padding in the stride is dropped: 100 x 50 pixels give 50 rows of 400 bytes.
    for (int i = 0; i < height; ++i)
        std::memcpy(image->pixels.get() + row * size_t(i), samples + stride * (height - 1 - i),
                    row);
    return image;
}

std::unique_ptr<CTextPage> BuildPage(CPdfConverter& converter, int pageNumber,
                                     const std::vector<CMarkedArea*>& imageAreas) {
    CaptureState& state = converter.capture;
    // Set ahead of the checks, so even a call that returns null leaves the converter with these
    // values.
    state.renderDpi = kBuildDpi;
    state.renderFlag = kRenderCapture;
    if (!converter.context || !converter.document || pageNumber < 1) return nullptr;

    auto page = std::make_unique<CTextPage>();
    page->measureText = converter.options.measureText;
    page->pageNumber = pageNumber;
    CPageCapture capture(converter.context, converter.document, state);
    // Recording comes first because the bounds and the list used below are taken from the capture.
    if (!RecordAndExtractText(converter, capture, pageNumber, *page)) return nullptr;

    // Each build starts from a clean capture state: boxes captured on another page must not
    // make a white fill here count as ink.
    state.capturedRects.clear();
    state.clippedGlyphs.clear();
    state.cutGlyphs.clear();
    state.renderDpi = FitDpiToBudget(capture.bounds(), kBuildDpi);
    // Stays 1 while the page fits the budget; a resolution cut to 36 dpi would give 0.5.
    const float scale = state.renderDpi / kBuildDpi;
    CPageRender render(converter.context, state, kRenderCapture);
    if (!render.Render(capture.list, capture.bounds(),
                       scale == 1 ? fz_identity : fz_scale(scale, scale),
                       fz_device_rgb(converter.context)))
        return nullptr;
    // Graphics and images are read from the device that the render has just filled, so both calls
    // must follow a successful Render.
    BuildPageGraphics(render.device(), *page);
    BuildPageImages(imageAreas, render.device(), *page);

    PageCandidates candidates;
    // Decoration candidates are drawn from the page's graphics, so these must already be built.
    // The lines and boxes found here then feed the decoration step.
    CollectCandidatesAndText(converter, capture, true, *page, candidates);
    nsPDFData::ApplyTextDecorations(*page, candidates.lines, candidates.boxes, true);
    return page;
}

}  // namespace

// Records nothing and leaves the capture state alone. Page numbers count from 1, the engine's
// index from 0.
std::pair<float, float> GetPageSize(CPdfConverter& converter, int pageNumber) {
    fz_rect bounds{};
    float userUnit = 1;
    if (!converter.context || !converter.document || pageNumber < 1 ||
        !BoundPage(converter.context, converter.document, pageNumber - 1, &bounds, &userUnit))
        return {0.0f, 0.0f};
    // The size the page converts at: cut like a conversion cuts it, 0 x 0 when unusable.
    const PageBoxCheck box = CheckPageBox(bounds, userUnit);
    if (box.verdict == PageBoxVerdict::kUnusable) return {0.0f, 0.0f};
    // The differences make the size independent of the box's origin: x from 10 to 605 gives a
    // width of 595.
    return {box.box.x1 - box.box.x0, box.box.y1 - box.box.y0};
}

std::unique_ptr<PageImage> RenderPageBitmap(CPdfConverter& converter, int pageNumber, float zoom) {
    CaptureState& state = converter.capture;
    state.renderFlag = kRenderPlain;
    // Written as a negated comparison so that a NaN zoom is refused along with zero and negative
    // ones.
    if (!converter.context || !converter.document || pageNumber < 1 || !(zoom > 0)) return nullptr;
    CPageCapture capture(converter.context, converter.document, state);
    if (capture.Record(pageNumber - 1) != PageRecordResult::kRecorded) return nullptr;
    // A page too large for the budget comes back smaller than the zoom asks.
    const float scale = FitDpiToBudget(capture.bounds(), zoom) / 72.0f;
    // A zoom of 144 gives a scale of 2, two pixels per point, if the budget allows it.
    CPageRender render(converter.context, state, kRenderPlain);
    if (!render.Render(capture.list, capture.bounds(), fz_scale(scale, scale),
                       fz_device_bgr(converter.context)))
        return nullptr;
    // The rows are copied out, so the bitmap outlives the render, which is destroyed on return.
    return BottomUpBitmap(converter.context, render.pixmap());
}

void DeletePageImage(PageImage* image) {
    // Matches the make_unique in BottomUpBitmap; a null pointer is accepted and does nothing.
    delete image;
}

std::unique_ptr<CTextPage> BuildPageText(CPdfConverter& converter, int pageNumber,
                                         const std::vector<CMarkedArea*>& imageAreas) {
    return BuildPage(converter, pageNumber, imageAreas);
}

std::unique_ptr<CTextPage> DetectPageTables(CPdfConverter& converter, int pageNumber,
                                            const std::vector<CMarkedArea*>& imageAreas) {
    std::unique_ptr<CTextPage> page = BuildPage(converter, pageNumber, imageAreas);
    // Detection needs a built page, so a failed build passes through as null.
    if (page) nsPDFData::DetectTableAreas(*page);
    return page;
}

std::unique_ptr<CTextPage> AnalyzeTableAreas(CPdfConverter& converter, int pageNumber,
                                             const std::vector<CMarkedArea*>& areas,
                                             bool structureFlag, bool individualFlag) {
    // No image areas are passed, so none of the page's image regions is left out on their account.
    std::unique_ptr<CTextPage> page = BuildPage(converter, pageNumber, {});
    if (!page) return nullptr;
    // The results go into the caller's own areas, in list order. Each pointer is dereferenced
    // unchecked, so the list must hold no null.
    for (CMarkedArea* area : areas)
        nsPDFData::DetectTableInArea(*area, *page, structureFlag, individualFlag);
    return page;
}
