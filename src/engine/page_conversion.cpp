// Page conversion: one page of the open document becomes the converter's current page.
//
// A text page goes through these steps, in this order. Steps whose pass is not part of the
// program yet are named here and left out until they land:
//   1. record the page into our display list (fonts prepared first);
//   2. text: replay into our text device;
//   3. capture pass: replay into the draw device at 120 dpi, graphics and images into the
//      page;
//   4. line candidates (not yet), then text collection;
//   5. formats 1, 2, 3, 4, 7, 9, 10 and EPUB with table-as-image: text decorations (not yet),
//      tables when asked, then RemoveConsumedGraphics (DetectTextPageTables);
//   6. grouping: graphics, or EPUB images (not yet);
//   7. links of the page and the links that lead to it;
//   8. layout by format: flow (+ flow analysis), text boxes, or reflow (not yet);
//   9. image exports and the first-page step.
// JPEG page images render the page instead; OCR pages do too (not yet: recognition); until
// then they are empty pages.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>

#include "engine/capture_pass.h"
#include "engine/font_mapping.h"
#include "engine/page_capture.h"
#include "engine/page_links.h"
#include "engine/pdf_converter.h"
#include "engine/text_collection.h"
#include "layout/consumed_rulings.h"
#include "layout/table_detection.h"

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

// ---- Tables -------------------------------------------------------------------------------
// Formats 1, 2, 3, 4, 7, 9, 10, and EPUB when tables become pictures, get table detection and
// lose the rules their tables consumed. Runs after the text decorations, which mark the
// graphics they use.
bool FormatGetsTables(const CPdfConverter& converter) {
    switch (converter.format) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 9:
        case 10:
            return true;
        case 6:
            return converter.tableAsImage;
        default:
            return false;
    }
}

void DetectTextPageTables(CPdfConverter& converter, CTextPage& page,
                          std::vector<PageGraphicGroup*>& boxCandidates, bool tableFlag,
                          uint8_t detectOption1, uint8_t detectOption2) {
    if (tableFlag) {
        if (converter.useUserTableAreas) {
            nsPDFData::DetectTablesInAreas(converter.userTableAreas, page, boxCandidates, 0);
        } else {
            nsPDFData::DetectTables(page, boxCandidates, detectOption1 != 0, detectOption2 != 0);
        }
    }
    nsPDFData::RemoveConsumedGraphics(page.graphics);
}

// OCR pages: tables only in the user's areas, turned with the page.
void DetectOcrPageTables(CPdfConverter& converter, CTextPage& page, bool tableFlag) {
    if (!tableFlag || converter.userTableAreas.empty() || converter.format == 5 ||
        converter.format == 8)
        return;
    std::vector<PageGraphicGroup*> noBoxes;
    nsPDFData::DetectTablesInAreas(converter.userTableAreas, page, noBoxes, converter.rotation);
}
// ---- End of tables ------------------------------------------------------------------------

// A page the engine cannot load or run stays an empty page, so the job goes on.
void ConvertTextPage(CPdfConverter& converter, int pageNumber, CTextPage& page, bool tableFlag,
                     uint8_t detectOption1, uint8_t detectOption2) {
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

    // ---- Capture pass: graphics and images (draw-device capture) ----
    CPageRender render(converter.context, converter.capture);
    RunCapturePass(converter, capture, render, page);
    // ---- End of capture pass ----

    std::vector<PageGraphicGroup*> boxCandidates;
    CollectPageText(capture.text, boxCandidates, CollectionContext(converter, capture), page);
    converter.capture.clippedGlyphs.clear();
    if (FormatGetsTables(converter))
        DetectTextPageTables(converter, page, boxCandidates, tableFlag, detectOption1,
                             detectOption2);

    CollectPageLinks(converter.pageLinks, converter.linkCounter, converter.context,
                     &capture.page()->super, page);
    AddLinksToPage(converter, pageNumber, page);

    // ---- Pictures: image exports and the first-page step ----
    ExportTextPagePictures(converter, capture, render, page, pageNumber);
    // ---- End of pictures ----
}

}  // namespace

CTextPage* ConvertPage(CPdfConverter& converter, int pageNumber, bool tableFlag,
                       uint8_t detectOption1, uint8_t detectOption2) {
    converter.capture.renderDpi = kCaptureDpi;
    converter.capture.renderFlag = kRenderCapture;
    CTextPage* page = converter.StartNewPage();
    if (pageNumber < 1) return page;
    if (converter.ocr) {
        if (converter.renderSettings) converter.renderSettings->rotation = converter.rotation;
        converter.capture.renderFlag = kRenderPlain;
        DetectOcrPageTables(converter, *page, tableFlag);
        return page;
    }
    if (converter.format == 8) {
        RenderJpegPageImage(converter, pageNumber, *page);  // page images (JPEG format)
        return page;
    }
    ConvertTextPage(converter, pageNumber, *page, tableFlag, detectOption1, detectOption2);
    return page;
}
