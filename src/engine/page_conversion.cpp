// Page conversion: one page of the open document becomes the converter's current page.
//
// A text page goes through these steps, in this order. Steps whose pass is not part of the
// program yet are named here and left out until they land:
//   1. record the page into our display list (fonts prepared first);
//   2. text: replay into our text device;
//   3. capture pass: replay into the draw device at 120 dpi, graphics and images into the
//      page (not yet: the draw-device capture);
//   4. line candidates (not yet), then text collection;
//   5. formats 1, 2, 3, 4, 7, 9, 10 and EPUB with table-as-image: text decorations (not yet),
//      tables when asked (not yet), then RemoveConsumedGraphics once tables can consume;
//   6. grouping: graphics, or EPUB images (not yet);
//   7. links of the page and the links that lead to it;
//   8. layout by format: flow (+ flow analysis), text boxes, or reflow (not yet);
//   9. image exports and the first-page step (not yet).
// OCR pages and JPEG page images render the page instead (not yet); until then they are
// empty pages.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>

#include "engine/font_mapping.h"
#include "engine/page_capture.h"
#include "engine/page_links.h"
#include "engine/pdf_converter.h"
#include "engine/text_collection.h"

using nsPDFData::CTextPage;
using nsPDFData::PageGraphicGroup;

namespace {

constexpr float kCaptureDpi = 120.0f;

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

TextCollectionContext CollectionContext(const CPdfConverter& converter,
                                        const CPageCapture& capture) {
    TextCollectionContext context;
    context.capture = &converter.capture;
    context.fonts = &capture.fonts;
    context.fontTable = converter.fontTable.get();
    context.userFont = converter.userFont;
    context.measureText = converter.measureText;
    return context;
}

// A page the engine cannot load or run stays an empty page, so the job goes on.
void ConvertTextPage(CPdfConverter& converter, int pageNumber, CTextPage& page) {
    if (!converter.context || !converter.document) return;
    if (!converter.previewForm && !converter.fontTable)
        converter.fontTable = std::make_shared<FontSubstitutionTable>();

    CPageCapture capture(converter.context, converter.document, converter.capture);
    if (capture.Record(pageNumber - 1) != PageRecordResult::kRecorded) return;
    const fz_rect& bounds = capture.bounds();
    page.x = bounds.x0;
    page.y = bounds.y0;
    page.w = bounds.x1;
    page.h = bounds.y1;

    capture.ExtractText();

    converter.capture.capturedRects.clear();
    converter.capture.clippedGlyphs.clear();

    std::vector<PageGraphicGroup*> boxCandidates;
    CollectPageText(capture.text, boxCandidates, CollectionContext(converter, capture), page);
    converter.capture.clippedGlyphs.clear();

    CollectPageLinks(converter.pageLinks, converter.linkCounter, converter.context,
                     &capture.page()->super, page);
    AddLinksToPage(converter, pageNumber, page);
}

}  // namespace

CTextPage* ConvertPage(CPdfConverter& converter, int pageNumber, bool, uint8_t, uint8_t) {
    converter.capture.renderDpi = kCaptureDpi;
    converter.capture.renderFlag = kRenderCapture;
    CTextPage* page = converter.StartNewPage();
    if (pageNumber < 1) return page;
    if (converter.ocr) {
        if (converter.renderSettings) converter.renderSettings->rotation = converter.rotation;
        converter.capture.renderFlag = kRenderPlain;
        return page;
    }
    if (converter.format == 8) {
        if (converter.renderSettings) converter.renderSettings->rotation = 0;
        converter.capture.renderFlag = kRenderPlain;
        return page;
    }
    ConvertTextPage(converter, pageNumber, *page);
    return page;
}
