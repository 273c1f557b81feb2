#include "conversion/page_text_pass.h"

#include <memory>

#include "engine/document/pdf_converter.h"
#include "engine/text/font_mapping.h"
#include "engine/text/text_collection.h"
#include "layout/text_decorations.h"

namespace {

TextCollectionContext CollectionContext(const CPdfConverter& converter,
                                        const CPageCapture& capture) {
    TextCollectionContext context;
    context.capture = &converter.capture;
    context.fonts = &capture.fonts;
    context.fontTable = converter.fontTable.get();
    context.userFont = converter.options.userFont;
    context.measureText = converter.options.measureText;
    return context;
}

// The size the engine gives a page that names no box of its own (US Letter).
constexpr float kBoxlessWidth = 612;
constexpr float kBoxlessHeight = 792;

void SetPageBox(const fz_rect& bounds, nsPDFData::CTextPage& page) {
    page.x = bounds.x0;
    page.y = bounds.y0;
    page.w = bounds.x1;
    page.h = bounds.y1;
}

// A page of the document left empty is still a page of the output: it keeps the box read
// before its run failed, else the engine's size for a page without a box, which a reader of
// the PDF shows (a page of no size is no page to a word processor, and the pages after it move
// up). A page the document lacks stays without a size.
void SizeUnreadPage(const CPdfConverter& converter, int pageNumber, const fz_rect& bounds,
                    nsPDFData::CTextPage& page) {
    if (pageNumber < 1 || static_cast<size_t>(pageNumber) > converter.pageLinks.size()) return;
    if (bounds.x1 - bounds.x0 >= 1 && bounds.y1 - bounds.y0 >= 1)
        SetPageBox(bounds, page);
    else
        SetPageBox(fz_make_rect(0, 0, kBoxlessWidth, kBoxlessHeight), page);
}

}  // namespace

bool RecordAndExtractText(CPdfConverter& converter, CPageCapture& capture, int pageNumber,
                          nsPDFData::CTextPage& page) {
    if (!converter.previewForm && !converter.fontTable)
        converter.fontTable = std::make_shared<FontSubstitutionTable>();
    if (capture.Record(pageNumber - 1) != PageRecordResult::kRecorded) {
        SizeUnreadPage(converter, pageNumber, capture.bounds(), page);
        return false;
    }
    SetPageBox(capture.bounds(), page);
    capture.ExtractText();
    return true;
}

void CollectCandidatesAndText(CPdfConverter& converter, const CPageCapture& capture, bool skipBoxes,
                              nsPDFData::CTextPage& page, PageCandidates& candidates) {
    nsPDFData::CollectLineCandidates(page, candidates.lines, candidates.boxes, skipBoxes);
    CollectPageText(capture.text, candidates.boxes, CollectionContext(converter, capture), page);
    converter.capture.clippedGlyphs.clear();
    converter.capture.cutGlyphs.clear();
}
