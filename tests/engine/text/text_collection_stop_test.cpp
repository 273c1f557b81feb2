// Text collection stops for a cancel: a page asked to stop collects no more words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/text_collection.h"
#include "support/fake_measure.h"

using namespace nsPDFData;

namespace {

// Words collected from a recorded page; `stop` raises the stop request before collection.
size_t CollectedWords(const std::string& content, bool stop) {
    capture_test::Engine engine;
    capture_test::PdfSpec spec;
    spec.content = content;
    EXPECT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    // The explicit failure matters because the 0 returned here is just what the stopped case
    // expects, so a page that failed to record would otherwise pass there.
    if (!capture) {
        ADD_FAILURE() << "page not recorded";
        return 0;
    }
    capture->ExtractText();
    CTextPage page;
    page.w = capture->bounds().x1;
    page.h = capture->bounds().y1;
    // Raised only after recording and extraction, on the same state the context points to, so the
    // request is already standing when collection begins.
    if (stop) RequestPageStop(engine.state);
    TextCollectionContext context;
    context.capture = &engine.state;
    context.fonts = &capture->fonts;
    context.measureText = testkit::FakeMeasure;
    std::vector<PageGraphicGroup*> candidates;
    CollectPageText(capture->text, candidates, context, page);
    size_t words = 0;
    // Words sit four levels down, as the children of lines within paragraphs within blocks; turned
    // text boxes are not counted.
    for (CTextBase* block : page.items)
        for (CTextBase* para : static_cast<CTextLine*>(block)->members)
            for (CTextBase* line : static_cast<CTextLine*>(para)->members)
                words += static_cast<CTextLine*>(line)->children.size();
    return words;
}

TEST(TextCollectionStop, AStoppedPageCollectsNoMore) {
    std::string manyLines;
    // Baselines run from 750 down to 750 - 15 * 39 = 165, each line a text object of its own.
    for (int i = 0; i < 40; ++i)
        manyLines += "BT /F1 10 Tf 72 " + std::to_string(750 - 15 * i) + " Td (line of words " +
                     std::to_string(i) + ") Tj ET ";
    // Shows that this content does yield words; without it the zero below would prove nothing.
    EXPECT_GT(CollectedWords(manyLines, false), 0u);
    EXPECT_EQ(CollectedWords(manyLines, true), 0u);
}

}  // namespace
