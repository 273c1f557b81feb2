// Our text device: word-sized spans with ids, node numbers, item indices, styles and colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/text_device.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

std::vector<const TextSpan*> AllSpans(const CStructuredText& text) {
    std::vector<const TextSpan*> spans;
    for (const TextBlock& block : text.blocks)
        for (const TextLine& line : block.lines)
            for (const TextSpan& span : line.spans) spans.push_back(&span);
    return spans;
}

std::string Text(const TextSpan& span) {
    std::string s;
    for (const TextChar& ch : span.text) s += ch.c < 128 ? char(ch.c) : '?';
    return s;
}

struct TextRun {
    Engine engine;
    std::unique_ptr<CPageCapture> capture;
    std::vector<const TextSpan*> spans;

    explicit TextRun(const PdfSpec& spec) {
        EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
        capture = engine.Record();
        EXPECT_TRUE(capture);
        if (!capture) return;
        EXPECT_TRUE(capture->ExtractText());
        spans = AllSpans(capture->text);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TextSpan* s : spans) out.push_back(Text(*s));
        return out;
    }
};

PdfSpec Content(const std::string& content) {
    PdfSpec spec;
    spec.content = content;
    return spec;
}

const std::string kLigatureFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding "
    "/WinAnsiEncoding /Differences [128 /fi] >> >>";

}  // namespace

TEST(TextDeviceSpans, WordsAndTheSpaceBetweenThem) {
    TextRun run(Content("BT /F1 12 Tf 100 700 Td (Hello World) Tj ET"));
    ASSERT_EQ(run.Texts(), (std::vector<std::string>{"Hello", " ", "World"}));
    const int n = run.spans[0]->id;
    EXPECT_EQ(run.spans[1]->id, -1);
    EXPECT_EQ(run.spans[1]->node, -1);
    EXPECT_EQ(run.spans[2]->id, n + 1);
    EXPECT_EQ(run.spans[0]->node, run.spans[2]->node);
    EXPECT_GT(run.spans[0]->node, 0);
    // Items are counted within the text object: W is the seventh.
    EXPECT_EQ(run.spans[2]->text[0].item, 6);
}

TEST(TextDeviceSpans, TwoTextObjectsGiveTwoSpans) {
    // "Hel" in Helvetica 12 is 18 points wide: "lo" starts right where it ends.
    TextRun run(Content("BT /F1 12 Tf 100 700 Td (Hel) Tj ET BT /F1 12 Tf 118 700 Td (lo) Tj ET"));
    ASSERT_EQ(run.Texts(), (std::vector<std::string>{"Hel", "lo"}));
    EXPECT_EQ(run.spans[0]->style, run.spans[1]->style);
    EXPECT_EQ(run.spans[1]->id, run.spans[0]->id + 1);
    EXPECT_NE(run.spans[0]->node, run.spans[1]->node);
    EXPECT_EQ(run.spans[1]->text[0].item, 0);
}

TEST(TextDeviceSpans, NoBreakSpaceAndTabSplitWords) {
    TextRun nbsp(Content("BT /F1 12 Tf 100 700 Td (ab\\240cd) Tj ET"));
    EXPECT_EQ(nbsp.Texts(), (std::vector<std::string>{"ab", " ", "cd"}));
    TextRun tab(Content("BT /F1 12 Tf 100 700 Td (ab\\tcd) Tj ET"));
    EXPECT_EQ(tab.Texts(), (std::vector<std::string>{"ab", " ", "cd"}));
}

TEST(TextDeviceSpans, LigatureSplitsIntoLettersOverHalves) {
    PdfSpec spec = Content("BT /F3 12 Tf 100 700 Td (\\200ne) Tj ET");
    spec.resources = "<< /Font << /F3 7 0 R >> >>";
    spec.objects = {kLigatureFont};
    TextRun run(spec);
    ASSERT_EQ(run.Texts(), (std::vector<std::string>{"fine"}));
    const auto& chars = run.spans[0]->text;
    EXPECT_EQ(chars[0].item, 0);
    EXPECT_EQ(chars[1].item, 0);
    EXPECT_EQ(chars[2].item, 1);
    EXPECT_FLOAT_EQ(chars[0].bbox.x1, chars[1].bbox.x0);
    EXPECT_NEAR(chars[0].bbox.x1 - chars[0].bbox.x0, chars[1].bbox.x1 - chars[1].bbox.x0, 1e-4);
}

TEST(TextDeviceSpans, LineBreakOnALargeJump) {
    TextRun run(Content("BT /F1 12 Tf 100 700 Td (One) Tj 0 -30 Td (Two) Tj ET"));
    ASSERT_EQ(run.capture->text.blocks.size(), 2u);
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{"One", "Two"}));
}

TEST(TextDeviceStyles, ColourTolerance) {
    TextRun close(
        Content("BT /F1 12 Tf 0.3 0 0 rg 100 700 Td (A) Tj ET "
                "BT /F1 12 Tf 0.3005 0 0 rg 100 600 Td (B) Tj ET"));
    ASSERT_EQ(close.spans.size(), 2u);
    EXPECT_EQ(close.spans[0]->style, close.spans[1]->style);
    TextRun apart(
        Content("BT /F1 12 Tf 0.3 0 0 rg 100 700 Td (A) Tj ET "
                "BT /F1 12 Tf 0.302 0 0 rg 100 600 Td (B) Tj ET"));
    ASSERT_EQ(apart.spans.size(), 2u);
    EXPECT_NE(apart.spans[0]->style, apart.spans[1]->style);
    EXPECT_EQ(apart.capture->sheet.styles().size(), 2u);
}

TEST(TextDeviceStyles, CompositedColours) {
    EXPECT_DOUBLE_EQ(CompositeTextChannel(0, 1), 0);
    EXPECT_NEAR(CompositeTextChannel(1, 1), 254.0 / 255, 1e-6);
    EXPECT_NEAR(CompositeTextChannel(0, 0.5f), 128.0 * 255 / 65025, 1e-6);

    PdfSpec spec = Content("BT /F1 12 Tf /G1 gs 100 700 Td (Half) Tj ET");
    spec.resources = "<< /Font << /F1 5 0 R >> /ExtGState << /G1 << /ca 0.5 >> >> >>";
    TextRun run(spec);
    ASSERT_EQ(run.spans.size(), 1u);
    EXPECT_NEAR(run.spans[0]->style->red, 0.502, 0.001);
    EXPECT_NEAR(run.spans[0]->style->blue, 0.502, 0.001);
}

// Outline letters keep their own transform and stroke colour on the span; their style stays
// the unfilled one.
TEST(TextDeviceStyles, UnfilledTextHasNoStyleColourButKeepsItsOutline) {
    TextRun stroked(Content("BT /F1 12 Tf 1 Tr 0 0 1 RG 100 700 Td (Outline) Tj ET"));
    ASSERT_EQ(stroked.spans.size(), 1u);
    EXPECT_EQ(stroked.spans[0]->style->red, kNoTextColor);
    EXPECT_FALSE(stroked.spans[0]->style->hasTransform);
    EXPECT_TRUE(stroked.spans[0]->outline());
    EXPECT_TRUE(stroked.spans[0]->hasTransform);
    EXPECT_NEAR(stroked.spans[0]->paint.blue, 254.0 / 255, 1e-3);
    EXPECT_NEAR(stroked.spans[0]->paint.red, 0, 1e-3);

    // A clip reuses the filled style of the same font and size, whatever its colour.
    TextRun clip(
        Content("BT /F1 12 Tf 1 0 0 rg 100 700 Td (Red) Tj ET "
                "BT /F1 12 Tf 7 Tr 100 600 Td (Clip) Tj ET"));
    ASSERT_EQ(clip.spans.size(), 2u);
    EXPECT_EQ(clip.spans[0]->style, clip.spans[1]->style);
}

TEST(TextDeviceSpans, InvisibleTextIsMarked) {
    TextRun run(
        Content("BT /F1 12 Tf 3 Tr 100 700 Td (Hidden) Tj ET "
                "BT /F1 12 Tf 0 Tr 100 600 Td (Shown) Tj ET"));
    ASSERT_EQ(run.Texts(), (std::vector<std::string>{"Hidden", "Shown"}));
    EXPECT_EQ(run.spans[0]->ignored, 1);
    EXPECT_EQ(run.spans[1]->ignored, 0);
}

// The interpreter draws Type 3 glyphs it cannot cache itself and passes their text on as
// ignored text: that text is visible all the same.
TEST(TextDeviceSpans, DirectlyDrawnType3TextIsVisible) {
    PdfSpec spec = Content("BT /T3 12 Tf 100 700 Td (AB) Tj ET");
    spec.resources = "<< /Font << /T3 7 0 R >> >>";
    spec.objects = {
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 "
        "0 0] /CharProcs << /A 8 0 R /B 8 0 R >> /Encoding << /Type /Encoding /Differences [65 "
        "/A /B] >> /FirstChar 65 /LastChar 66 /Widths [600 600] /Resources << >> >>",
        "stream:<< >>\n600 0 d0 0 0 500 500 re f"};
    TextRun run(spec);
    ASSERT_FALSE(run.spans.empty());
    for (const TextSpan* span : run.spans) EXPECT_EQ(span->ignored, 0);
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{"A", "B"}));
}

// Advances are asked of the engine once per glyph and page: every letter, first or repeated, is
// as wide as its own face makes it, also where two faces of one family share glyph numbers.
TEST(TextDeviceAdvances, EachLetterIsAsWideAsItsOwnFaceMakesIt) {
    TextRun run(
        Content("BT /F1 12 Tf 100 700 Td (iimm mi) Tj ET BT /F2 12 Tf 100 600 Td (iimm mi) Tj ET "
                "BT /F1 12 Tf 100 500 Td (mi) Tj ET"));
    ASSERT_EQ(run.Texts(), (std::vector<std::string>{"iimm", " ", "mi", "iimm", " ", "mi", "mi"}));
    float regularI = 0;
    float boldI = 0;
    for (const TextSpan* span : run.spans) {
        fz_font* font = span->style->font;
        for (const TextChar& ch : span->text) {
            if (ch.c == ' ') continue;
            const int gid = fz_encode_character(run.engine.ctx, font, ch.c);
            const float width = ch.bbox.x1 - ch.bbox.x0;
            EXPECT_NEAR(width, fz_advance_glyph(run.engine.ctx, font, gid, 0) * 12, 1e-3)
                << char(ch.c);
            if (ch.c == 'i') (span == run.spans[3] ? boldI : regularI) = width;
        }
    }
    EXPECT_NE(regularI, boldI);  // the faces differ, or the test would show nothing
}

// Spans of a later page get the character buffers of an earlier one's, emptied.
TEST(TextDeviceSpans, ALaterPageKeepsNothingOfAnEarlierOnesText) {
    {
        TextRun first(Content("BT /F1 12 Tf 100 700 Td (Extraordinarily long words) Tj ET"));
        ASSERT_EQ(first.Texts().size(), 5u);
    }
    TextRun later(Content("BT /F1 12 Tf 100 700 Td (a bc) Tj ET"));
    EXPECT_EQ(later.Texts(), (std::vector<std::string>{"a", " ", "bc"}));
}

// A glyph of the text's size set back over the text before it onto a baseline well off it
// begins a line of its own (a plot's axis labels drawn as a staircase in one run); a logo's
// lowered letter set back a little, and smaller scripts stacked at one place, stay in theirs.
TEST(TextDeviceSpans, AStaircaseOfLabelsBreaksTheLineAndScriptsDoNot) {
    const struct {
        const char* what;
        const char* content;
        size_t lines;
    } cases[] = {
        {"axis labels up a staircase",
         "BT /F1 9 Tf 100 700 Td (0.2) Tj 8.1 4.75 Td (0.4) Tj 8.1 4.75 Td (0.6) Tj ET", 3},
        {"axis labels down a staircase", "BT /F1 9 Tf 100 700 Td (0.6) Tj 8.1 -4.75 Td (0.4) Tj ET",
         2},
        {"a logo's lowered E", "BT /F1 10 Tf 100 700 Td (T) Tj 4.4 -2.15 Td (E) Tj ET", 1},
        {"a charge stacked over an index",
         "BT /F1 10 Tf 100 700 Td (SO) Tj /F1 7 Tf 14.4 -1.5 Td (4) Tj 0 4.5 Td (2-) Tj ET", 1},
        {"words along one baseline", "BT /F1 9 Tf 100 700 Td (0.2 0.4) Tj ET", 1},
    };
    for (const auto& c : cases) {
        TextRun run(Content(c.content));
        size_t lines = 0;
        for (const TextBlock& block : run.capture->text.blocks) lines += block.lines.size();
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// A fraction set in a script's size after its number ("1.345" then C over mol, the C set a
// thin space on, mol set back under it and wider) stays in the number's line; a smaller line
// set back further, or a smaller word ahead but further down than a script stands, begins a
// line of its own.
TEST(TextDeviceSpans, TheStackedHalvesOfAFractionStayInTheirLine) {
    const std::string number = "BT /F1 10 Tf 100 700 Td (1.345) Tj ET ";
    const std::string over = "BT /F1 7.5 Tf 131.7 703.9 Td (C) Tj ET ";
    const struct {
        const char* what;
        std::string content;
        size_t lines;
    } cases[] = {
        {"a fraction's halves", number + over + "BT /F1 7.5 Tf 127.9 696.4 Td (mol) Tj ET", 1},
        {"a smaller line set back to the margin",
         number + over + "BT /F1 7.5 Tf 100 696.4 Td (note) Tj ET", 2},
        {"a smaller word ahead, a line further down",
         number + "BT /F1 7.5 Tf 131.7 692 Td (C) Tj ET", 2},
    };
    for (const auto& c : cases) {
        TextRun run(Content(c.content));
        size_t lines = 0;
        for (const TextBlock& block : run.capture->text.blocks) lines += block.lines.size();
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}
