/*
 * Gathers line and box candidates from the page's graphics first, because the word collection that
 * follows needs the boxes to find covered text.
 */
#include "engine/page_text_pass.h"

#include "engine/pdf_converter.h"
#include "engine/text_collection.h"
#include "layout/text_decorations.h"

namespace {

TextCollectionContext CollectionContext(const CPdfConverter& converter,
                                        const CPageCapture& capture) {
    // Holds borrowed pointers into the converter and the capture, so it must not outlive either.
    TextCollectionContext context;
    context.capture = &converter.capture;
    context.fonts = &capture.fonts;
    context.fontTable = converter.fontTable.get();
    context.userFont = converter.userFont;
    context.measureText = converter.measureText;
    return context;
}

}  // namespace

void CollectCandidatesAndText(CPdfConverter& converter, const CPageCapture& capture, bool skipBoxes,
                              nsPDFData::CTextPage& page, PageCandidates& candidates) {
    nsPDFData::CollectLineCandidates(page, candidates.lines, candidates.boxes, skipBoxes);
    CollectPageText(capture.text, candidates.boxes, CollectionContext(converter, capture), page);
    // Emptied only after the collection, which can reach it through context.capture.
    converter.capture.clippedGlyphs.clear();
}
