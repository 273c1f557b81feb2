// A text run that begins in the font and size of the run before it may stand apart from it (the
// next cell of a spreadsheet); one that changes font or size is a typesetter's formula ("σ,",
// "(θ)", "σ²"), whose italic corrections and script spaces part no word.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/text_collection.h"
#include "support/fake_measure.h"

using namespace nsPDFData;
using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

// The text of each word of `content` and whether it begins a run apart from the word before.
std::vector<std::pair<std::wstring, bool>> RunStarts(const std::string& content) {
    Engine engine;
    PdfSpec spec;
    spec.content = content;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture || !capture->ExtractText()) return {};
    CTextPage page;
    page.w = capture->bounds().x1;
    page.h = capture->bounds().y1;
    FontSubstitutionTable table;
    TextCollectionContext context;
    context.capture = &engine.state;
    context.fonts = &capture->fonts;
    context.fontTable = &table;
    context.measureText = testkit::FakeMeasure;
    std::vector<PageGraphicGroup*> candidates;
    CollectPageText(capture->text, candidates, context, page);
    std::vector<std::pair<std::wstring, bool>> words;
    for (CTextBase* block : page.items)
        for (CTextBase* para : static_cast<CTextLine*>(block)->members)
            for (CTextBase* line : static_cast<CTextLine*>(para)->members)
                for (CTextBase* w : static_cast<CTextLine*>(line)->children) {
                    const auto* word = static_cast<CTextWord*>(w);
                    words.emplace_back(word->text, word->startsRun);
                }
    return words;
}

}  // namespace

// "of" is 10.008 points wide at 12 points of Helvetica: each second run starts half a point
// after it.
TEST(RunFaces, OnlyARunInTheFontOfTheRunBeforeStartsApart) {
    const struct {
        const char* what;
        std::string content;
        bool startsRun;  // of the second word
    } cases[] = {
        {"the same font and size: the next cell",
         "BT /F1 12 Tf 100 700 Td (of) Tj ET BT /F1 12 Tf 110.508 700 Td (1) Tj ET", true},
        {"another font: a formula's letter, then its comma",
         "BT /F1 12 Tf 100 700 Td (of) Tj ET BT /F2 12 Tf 110.508 700 Td (1) Tj ET", false},
        {"a smaller size: an exponent",
         "BT /F1 12 Tf 100 700 Td (of) Tj ET BT /F1 8 Tf 110.508 704 Td (1) Tj ET", false},
        {"a font change within one text object",
         "BT /F1 12 Tf 100 700 Td (of) Tj /F2 12 Tf 10.508 0 Td (1) Tj ET", false},
        {"a blank within one run", "BT /F1 12 Tf 100 700 Td (of 1) Tj ET", false},
    };
    for (const auto& c : cases) {
        const auto words = RunStarts(c.content);
        ASSERT_EQ(words.size(), 2u) << c.what;
        EXPECT_EQ(words[0].first, L"of") << c.what;
        EXPECT_EQ(words[1].first, L"1") << c.what;
        EXPECT_EQ(words[1].second, c.startsRun) << c.what;
    }
}
