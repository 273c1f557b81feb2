// A font prepared on one page and met again on a later one: its codes read from glyph names and
// its facts hold on every page, also when the engine let the loaded font go in between.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "support/pdf_assembly.h"

using capture_test::Engine;

namespace {

// Two pages, each showing "ABC" in font 7, whose glyph names the glyph list does not know: only
// the names read as codes give the letters. Page 2 also shows "AB" in font 8 (the same names,
// a font of its own).
std::string TwoPagePdf() {
    const std::string names = "/Encoding << /Differences [65 /g065 /g066 /g067] >>";
    return testkit::AssemblePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 7 0 R >> >> >>",
        testkit::PdfStream("<< ", "BT /F1 12 Tf 100 700 Td (ABC) Tj ET"),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R "
        "/Resources << /Font << /F1 7 0 R /F2 8 0 R >> >> >>",
        testkit::PdfStream(
            "<< ", "BT /F1 12 Tf 100 700 Td (ABC) Tj ET BT /F2 12 Tf 100 600 Td (AB) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica " + names + " >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier " + names + " >>",
    });
}

struct PageFacts {
    std::string text;                    // the page's spans, one line each
    std::vector<std::string> baseNames;  // the side table's name of each span's font
    std::vector<bool> codesFromNames;
};

PageFacts ReadPage(Engine& engine, int index) {
    PageFacts facts;
    std::unique_ptr<CPageCapture> capture = engine.Record(index);
    EXPECT_TRUE(capture);
    if (!capture) return facts;
    capture->ExtractText();
    facts.text = capture_test::SpanTexts(capture->text);
    for (const TextBlock& block : capture->text.blocks) {
        for (const TextLine& line : block.lines) {
            for (const TextSpan& span : line.spans) {
                const FontExtras* extras = capture->fonts.Find(span.style->font);
                facts.baseNames.push_back(extras ? extras->baseFontName : "(none)");
                facts.codesFromNames.push_back(extras && extras->codesFromNames);
            }
        }
    }
    return facts;
}

void ExpectPageTwo(const PageFacts& page) {
    EXPECT_EQ(page.text, "[ABC]\n[AB]\n");
    EXPECT_EQ(page.baseNames, (std::vector<std::string>{"Helvetica", "Courier"}));
    EXPECT_EQ(page.codesFromNames, (std::vector<bool>{true, true}));
}

TEST(PreparedFonts, AFontMetAgainOnALaterPageKeepsItsCodesAndFacts) {
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(TwoPagePdf()));
    const PageFacts first = ReadPage(engine, 0);
    EXPECT_EQ(first.text, "[ABC]\n");
    EXPECT_EQ(first.baseNames, std::vector<std::string>{"Helvetica"});
    EXPECT_EQ(first.codesFromNames, std::vector<bool>{true});
    ExpectPageTwo(ReadPage(engine, 1));
    // And once more, in the other order.
    ExpectPageTwo(ReadPage(engine, 1));
    EXPECT_EQ(ReadPage(engine, 0).text, "[ABC]\n");
}

TEST(PreparedFonts, AFontTheEngineLetGoIsPreparedAnew) {
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(TwoPagePdf()));
    EXPECT_EQ(ReadPage(engine, 0).text, "[ABC]\n");
    // Loaded fonts and what was kept of them leave the store: page 2 loads its fonts afresh.
    fz_empty_store(engine.ctx);
    ExpectPageTwo(ReadPage(engine, 1));
}

}  // namespace
