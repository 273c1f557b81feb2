// Where the text device parts words: pen jumps along the line against the engine's threshold,
// and the blank the page sets before a word, which the words keep.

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

struct Collected {
    Engine engine;
    std::unique_ptr<CPageCapture> capture;
    CTextPage page;
    FontSubstitutionTable table;

    explicit Collected(const std::string& content) {
        PdfSpec spec;
        spec.content = content;
        EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
        capture = engine.Record();
        if (!capture) {
            ADD_FAILURE() << "page not recorded";
            return;
        }
        capture->ExtractText();
        page.w = capture->bounds().x1;
        page.h = capture->bounds().y1;
        TextCollectionContext context;
        context.capture = &engine.state;
        context.fonts = &capture->fonts;
        context.fontTable = &table;
        context.measureText = testkit::FakeMeasure;
        std::vector<PageGraphicGroup*> candidates;
        CollectPageText(capture->text, candidates, context, page);
    }

    // Each word's text, with a leading blank when it follows one.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (CTextBase* block : page.items)
            for (CTextBase* para : static_cast<CTextLine*>(block)->members)
                for (CTextBase* line : static_cast<CTextLine*>(para)->members)
                    for (CTextBase* item : static_cast<CTextLine*>(line)->children) {
                        const auto* word = static_cast<CTextWord*>(item);
                        words.emplace_back(word->followsSpace ? " " : "");
                        for (wchar_t c : word->text) words.back() += static_cast<char>(c);
                    }
        return words;
    }
};

}  // namespace

// Helvetica at 10 points; the TJ number moves the pen right by thousandths of an em.
TEST(WordBlanks, PenJumpsBeyondTheEngineThresholdPartWords) {
    struct Case {
        const char* array;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"[(ab) -190 (cd)]", {"ab", " cd"}},  // pdfTeX's tight justification
        {"[(ab) -160 (cd)]", {"ab", " cd"}},
        {"[(ab) -140 (cd)]", {"abcd"}},  // a loose kern stays inside the word
        {"[(ab) 80 (cd)]", {"abcd"}},
        {"[(ab) -110 (c) -40 (d)]", {"abcd"}},
    };
    for (const Case& c : cases) {
        Collected collected(std::string("BT /F1 10 Tf 100 700 Td ") + c.array + " TJ ET");
        EXPECT_EQ(collected.Words(), c.words) << c.array;
    }
}

TEST(WordBlanks, BlanksSetNarrowStillPartWords) {
    struct Case {
        const char* content;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        // The blank kerned to 1.18 and to 0.5 points.
        {"BT /F1 10 Tf 100 700 Td [(type ) 160 (A)] TJ ET", {"type", " A"}},
        {"BT /F1 10 Tf 100 700 Td [(Tight ) 228 (blank)] TJ ET", {"Tight", " blank"}},
        // The blank's advance cut to 1.9 points by the word spacing.
        {"BT /F1 10 Tf -0.88 Tw 100 700 Td (attribute name) Tj ET", {"attribute", " name"}},
        // Two text objects that meet make two words with no blank between them.
        {"BT /F1 10 Tf 100 700 Td (Hel) Tj ET BT /F1 10 Tf 115 700 Td (lo) Tj ET", {"Hel", "lo"}},
    };
    for (const Case& c : cases) {
        Collected collected(c.content);
        EXPECT_EQ(collected.Words(), c.words) << c.content;
    }
}

// A space glyph that leaves no room between the letters around it parts nothing: groff's
// PostScript sets it back over the letter before and the next letter over its advance. One
// that leaves a little room still parts its words.
TEST(WordBlanks, SpaceGlyphsThatLeaveNoRoomPartNothing) {
    struct Case {
        const char* array;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"[(leg) 15 ( ) 260 (acy)]", {"leg", "acy"}},  // 0.03 points on
        {"[(T) 80 ( ) 208 (wo)]", {"T", "wo"}},        // 0.1 points back
        {"[(lev) 15 ( ) 280 (el)]", {"lev", "el"}},    // 0.17 points back
        {"[(ab) -40 ( ) 228 (cd)]", {"ab", " cd"}},    // 0.9 points of room
    };
    for (const Case& c : cases) {
        Collected collected(std::string("BT /F1 10 Tf 100 700 Td ") + c.array + " TJ ET");
        EXPECT_EQ(collected.Words(), c.words) << c.array;
    }
}

// A line turned upside down reads in its own direction: its words stand left to right in
// their order, where the page has the line, and still apart.
TEST(WordBlanks, UpsideDownLineReadsInItsOwnDirection) {
    for (const char* turn : {"-1 0 0 -1 300 500", "-0.9986 -0.0523 0.0523 -0.9986 300 500"}) {
        Collected collected(std::string("q ") + turn +
                            " cm BT /F1 10 Tf 0 0 Td (Rotated 180 degrees) Tj ET Q");
        EXPECT_EQ(collected.Words(), (std::vector<std::string>{"Rotated", " 180", " degrees"}))
            << turn;
        ASSERT_EQ(collected.page.items.size(), 1u) << turn;
        const auto* line = static_cast<CTextLine*>(
            static_cast<CTextLine*>(
                static_cast<CTextLine*>(collected.page.items.front())->members.front())
                ->members.front());
        float right = 0;
        for (const CTextBase* word : line->children) {
            EXPECT_GT(word->x, right) << turn;
            right = word->x + word->w;
        }
        // Where the page has it: from about 300 - 93.4 to 300.
        EXPECT_NEAR(line->x, 206.6, 3) << turn;
        EXPECT_NEAR(line->x + line->w, 300, 3) << turn;
        EXPECT_TRUE(collected.page.textBoxes.empty()) << turn;
    }
}
