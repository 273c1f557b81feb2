// A word a clip cut ends at the clip's edge: text drawn right after it by another draw (the next
// cell of a spreadsheet) begins a word of its own.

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

enum class Cut { kNone, kGlyph, kHiddenTail };

struct Word {
    std::wstring text;
    bool followsSpace;
    float right = 0;  // not compared
    bool operator==(const Word& o) const {
        return text == o.text && followsSpace == o.followsSpace;
    }
};

// A clip whose right edge is at x 141, in the last "s" of "spreads" (136.68 to 142.68).
constexpr CutGlyphTable::Edges kCellClip{90, 141};

std::ostream& operator<<(std::ostream& out, const Word& w) {
    return out << std::string(w.text.begin(), w.text.end()) << (w.followsSpace ? " (blank)" : "");
}

// The words of `content` with glyphs of its first span filed as the capture pass files them:
// glyph `from` cut, or every glyph from `from` on hidden.
std::vector<Word> Collect(const std::string& content, Cut cut, size_t from) {
    Engine engine;
    PdfSpec spec;
    spec.content = content;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture || !capture->ExtractText()) return {};
    const TextSpan& first = capture->text.blocks.at(0).lines.at(0).spans.at(0);
    engine.state.replayNodeCounter = first.node;
    if (cut == Cut::kGlyph) AddCutGlyph(engine.state, first.text.at(from).item, kCellClip);
    for (size_t k = from; k < first.text.size() && cut == Cut::kHiddenTail; ++k)
        AddClippedGlyph(engine.state, first.text[k].item);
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
    std::vector<Word> words;
    for (CTextBase* block : page.items)
        for (CTextBase* para : static_cast<CTextLine*>(block)->members)
            for (CTextBase* line : static_cast<CTextLine*>(para)->members)
                for (CTextBase* w : static_cast<CTextLine*>(line)->children) {
                    const auto* word = static_cast<CTextWord*>(w);
                    words.push_back({word->text, word->followsSpace, word->x + word->w});
                }
    return words;
}

}  // namespace

// "spreads" is 42.684 points wide at 12 points of Helvetica, "bud" 20.016: the second draw
// starts right where the first one's shown glyphs end.
TEST(ClippedWords, EndAtTheClipWhereAnotherDrawGoesOn) {
    const std::string twoCells =
        "BT /F1 12 Tf 100 700 Td (spreads) Tj ET BT /F1 12 Tf 142.684 700 Td (x) Tj ET";
    const std::string hiddenTail =
        "BT /F1 12 Tf 100 700 Td (budget) Tj ET BT /F1 12 Tf 120.016 700 Td (regional) Tj ET";
    const std::string oneDraw = "BT /F1 12 Tf 100 700 Td [(spreads) (x)] TJ ET";
    struct Case {
        const char* what;
        const std::string& content;
        Cut cut;
        size_t from;
        std::vector<Word> words;
    };
    const Case cases[] = {
        {"no clip: one word", twoCells, Cut::kNone, 0, {{L"spreads", false}, {L"x", false}}},
        {"the last glyph cut", twoCells, Cut::kGlyph, 6, {{L"spreads", false}, {L"x", true}}},
        {"the tail hidden",
         hiddenTail,
         Cut::kHiddenTail,
         3,
         {{L"bud", false}, {L"regional", true}}},
        {"a glyph cut inside the word only",
         twoCells,
         Cut::kGlyph,
         3,
         {{L"spreads", false}, {L"x", false}}},
        {"one draw goes on past its own cut glyph",
         oneDraw,
         Cut::kGlyph,
         6,
         {{L"spreadsx", false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Collect(c.content, c.cut, c.from), c.words) << c.what;
}

// The box of the word a clip cut ends at the clip's edge, where the reader sees it end; its
// cut letter stays.
TEST(ClippedWords, EndWhereTheClipCutsThem) {
    const std::string cell = "BT /F1 12 Tf 100 700 Td (spreads) Tj ET";
    const std::vector<Word> whole = Collect(cell, Cut::kNone, 0);
    const std::vector<Word> cut = Collect(cell, Cut::kGlyph, 6);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NEAR(whole[0].right, 142.684f, 0.01f);
    EXPECT_EQ(cut[0].text, L"spreads");
    EXPECT_NEAR(cut[0].right, kCellClip.right, 0.01f);
}
