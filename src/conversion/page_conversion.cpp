// Page conversion: one page of the open document becomes the converter's current page.
//
// A text page goes through these steps, in this order:
//   1. record the page into our display list (fonts prepared first);
//   2. text: replay into our text device;
//   3. capture pass: replay into the draw device at 120 dpi, graphics and images into the
//      page;
//   4. decoration candidates from the graphics, then text collection (frames among them hide
//      the text they cover);
//   5. formats 1, 2, 3, 4, 7, 9, 10 and EPUB with table-as-image: text decorations, tables
//      when asked, then the graphics they used leave the page;
//   6. grouping: graphics, or for EPUB its images when it keeps them;
//   7. links of the page and the links that lead to it;
//   8. layout by format: flow for plain text and for Word, RTF and DOC in layout modes 1 and
//      2, text boxes for PowerPoint, Excel and CSV. Not part of the program yet, so left out:
//      the flow analysis that follows the flow pipeline for Word, RTF and DOC, and the reflow
//      ordering and blocks of EPUB and HTML;
//   9. image exports and the first-page step.
// JPEG page images render the page instead. OCR pages render the page image at 288 dpi (the
// user's image areas cut out as pictures and blacked out), read it with the OCR engine, then
// get tables in the user's table areas and the OCR layout pass.

#include "conversion/page_conversion.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <string>
#include <utility>

#include "conversion/capture_pass.h"
#include "conversion/page_format_passes.h"
#include "conversion/page_ocr.h"
#include "conversion/page_text_pass.h"
#include "engine/capture/page_capture.h"
#include "engine/document/parsed_objects.h"
#include "engine/images/page_image_render.h"
#include "engine/links/page_links.h"
#include "layout/run_gaps.h"
#include "model/output_format.h"

using nsPDFData::CTextPage;

namespace {

constexpr float kCaptureDpi = 120.0f;
constexpr int kOcrDpi = 288;  // four pixels per point

// A temporary file removed when its owner goes.
class ScopedFile {
public:
    explicit ScopedFile(std::string path) : path_(std::move(path)) {}
    ~ScopedFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

constexpr int kPagesBetweenObjectDrops = 16;

// Whole points of the OCR image (pixels / 4 at 288 dpi).
float PointsFromPixels(int pixels, float dpi) {
    return static_cast<float>(std::floor(pixels * 72.0 / dpi));
}

void AddLinksToPage(CPdfConverter& converter, int pageNumber, CTextPage& page) {
    const size_t lists = converter.pageLinks.size();
    if (pageNumber > 1 && static_cast<size_t>(pageNumber - 1) <= lists) {
        for (const auto& link : converter.pageLinks[pageNumber - 2])
            if (link->kind == nsPDFData::kLinkPage && link->targetPage == pageNumber)
                page.links.push_back(link.get());
    }
    if (static_cast<size_t>(pageNumber) <= lists) {
        for (const auto& link : converter.pageLinks[pageNumber - 1])
            page.links.push_back(link.get());
    }
}

// A page the engine cannot load or run stays an empty page, so the job goes on.
void ConvertTextPage(CPdfConverter& converter, int pageNumber, CTextPage& page,
                     const PageInputs& inputs) {
    if (!converter.context || !converter.document) return;
    CPageCapture capture(converter.context, converter.document, converter.capture);
    if (!RecordAndExtractText(converter, capture, pageNumber, page)) return;

    CPageRender render(converter.context, converter.capture, kRenderCapture);
    capture.WarnOfRender(RunCapturePass(converter, capture, render, page), "its text was kept");

    // A cancelled page goes no further than the pass under way: its job ends at the page.
    const std::atomic<bool>& cancelled = converter.capture.stopRequested;
    PageCandidates candidates;
    CollectCandidatesAndText(converter, capture, false, page, candidates);
    if (cancelled) return;
    if (FormatGetsDecorationsAndTables(converter.options))
        ApplyDecorationsAndTables(converter.options, inputs, page, candidates);
    if (cancelled) return;
    GroupTextPage(converter.options, page);
    if (cancelled) return;

    CollectPageLinks(converter.pageLinks, converter.linkCounter, converter.context,
                     &capture.page()->super, page, &converter.capture);
    AddLinksToPage(converter, pageNumber, page);
    if (cancelled) return;

    LayoutTextPage(converter.options, page);
    nsPDFData::PartRunsSetApart(page);
    if (cancelled) return;

    ExportTextPagePictures(converter, capture, render, page, pageNumber);
    // What the renders for the pictures left out (a pattern or path past a budget).
    capture.WarnOfRender(true, "its text was kept");
}

// Renders the page image, reads it and lays the result out; returns the page that holds the
// result, which is a fresh empty page when the image could not be read.
CTextPage* ConvertOcrPage(CPdfConverter& converter, int pageNumber, CTextPage& page,
                          const PageInputs& inputs) {
    if (converter.renderSettings) converter.renderSettings->rotation = inputs.rotation;
    converter.capture.renderFlag = kRenderPlain;
    CTextPage* result = &page;
    if (converter.context && converter.document) {
        RenderSettings settings =
            converter.renderSettings ? *converter.renderSettings : RenderSettings{};
        settings.rotation = inputs.rotation;
        int width = 0, height = 0;
        float dpi = kOcrDpi;
        // The page image belongs to this call alone and is removed on every way out of it. The
        // page does not name it: a page removes its named image when it dies, and by then the
        // name may belong to another file.
        const ScopedFile image(RenderPageImages(settings, pageNumber, kOcrDpi, converter.context,
                                                converter.document, converter.capture, width,
                                                height, &page, &dpi, converter.options.jobSignals));
        // Recognition reads the image's resolution here: a page too large for the pixel budget
        // has fewer than four pixels per point.
        converter.capture.renderDpi = dpi;
        page.x = 0;
        page.y = 0;
        page.w = PointsFromPixels(width, dpi);
        page.h = PointsFromPixels(height, dpi);
        // A page that did not render has no image to read and stays empty.
        if (!image.path().empty()) result = &RecognizePage(converter, page, image.path());
    }
    DetectOcrPageTables(converter.options, inputs, *result);
    LayoutOcrPage(converter.options, *result);
    return result;
}

}  // namespace

CTextPage* ConvertPage(CPdfConverter& converter, int pageNumber, const PageInputs& inputs) {
    converter.capture.renderDpi = kCaptureDpi;
    converter.capture.renderFlag = kRenderCapture;
    // OCR reads the page's pixels whatever the format.
    converter.capture.decodesPictures =
        converter.options.ocr || ReadsCapturePixels(converter.options.format);
    CTextPage* page = converter.StartNewPage(inputs.imageAreas);
    if (pageNumber < 1) return page;
    if (converter.options.ocr) {
        page = ConvertOcrPage(converter, pageNumber, *page, inputs);
    } else if (converter.options.format == kFormatPageImages) {
        RenderJpegPageImage(converter, pageNumber, *page);
    } else {
        ConvertTextPage(converter, pageNumber, *page, inputs);
    }
    // The engine objects of the pages done are not needed again: a long document must not keep
    // them all. Now and then only, as objects packed in a shared stream are parsed together and
    // would be parsed again for every page.
    if (pageNumber % kPagesBetweenObjectDrops == 0)
        DropUnheldObjects(converter.context, converter.document);
    return page;
}
