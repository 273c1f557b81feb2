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

}  // namespace

bool RecordAndExtractText(CPdfConverter& converter, CPageCapture& capture, int pageNumber,
                          nsPDFData::CTextPage& page) {
    if (!converter.previewForm && !converter.fontTable)
        converter.fontTable = std::make_shared<FontSubstitutionTable>();
    if (capture.Record(pageNumber - 1) != PageRecordResult::kRecorded) return false;
    const fz_rect& bounds = capture.bounds();
    page.x = bounds.x0;
    page.y = bounds.y0;
    page.w = bounds.x1;
    page.h = bounds.y1;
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
