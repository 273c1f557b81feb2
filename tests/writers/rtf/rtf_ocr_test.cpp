/*
 * Checks the RTF written for OCR columns and text boxes, as whole strings or as telling fragments.
 * Column sends lines through the column writer with a fixture's state; other tests call the
 * spacing, word gap and paragraph helpers directly. Those helpers pass state along in RtfRunState:
 * where the previous word ended, the spacing still owed and the tab stops. Positions are given in
 * points and come out in twips, 20 to the point, while font sizes come out in half points, so kTen
 * gives \fs20.
 */
#include <gtest/gtest.h>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "writers/rtf/rtf_ocr_lines.h"
#include "writers/rtf/rtf_tables.h"

namespace {

using namespace testkit;
using rtftest::RtfFixture;

const FontSpec kTen{L"Arial", 10};

// 100 points of space after leave the short test lines at a scale of 100; the squeezing test
// passes less. The bottom limit equals the fixture's page height.
OcrColumnPlace Place(float spaceAfter = 100) {
    OcrColumnPlace place;
    place.spaceAfter = spaceAfter;
    place.bottomLimit = 792;
    return place;
}

std::string Column(RtfFixture& f, std::initializer_list<CTextBase*> lines,
                   const OcrColumnPlace& place) {
    std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, lines));
    std::string rtf = WriteOcrRtfColumn(f.w, *column, nullptr, 1, 0, place);
    EXPECT_RTF_OK("{" + rtf + "}");
    return rtf;
}

// The 25.5 points between the line tops are made up of three parts: 12 for the first line
// (\sl-240), 10 for an empty spacer paragraph (\sl-200) and the remaining 3.5 as space before the
// second line (\sb70).
TEST(RtfOcrLines, GapOfTwentyFiveAndAHalfPoints) {
    RtfFixture f(RtfVariant::kOcr);
    const std::string got = Column(
        f, {MakeTextLine(L"one", 0, 0, kTen), MakeTextLine(L"two", 0, 25.5f, kTen)}, Place());
    EXPECT_EQ(got,
              "\\pard\\charscalex100\\sl-240\\slmult0\\f0\\fs20\\cf1\\b0\\i0 one\\par"
              "\\pard\\sl-200\\slmult0\\par"
              "\\pard\\charscalex100\\sl-240\\slmult0\\sb70\\f0\\fs20\\cf1\\b0\\i0 two\\par");
}

TEST(RtfOcrLines, TightLinesUseAMultipleAndNoSpacers) {
    RtfFixture f(RtfVariant::kOcr);
    const std::string got =
        Column(f, {MakeTextLine(L"one", 0, 0, kTen), MakeTextLine(L"two", 0, 9, kTen)}, Place());
    // The gap of 9 points is less than the 10-point font. It is written as 180, which \slmult1
    // makes 240ths of a single line, so three quarters of one; a negative value would mean an
    // exact height instead.
    EXPECT_EQ(got.substr(0, 36), "\\pard\\charscalex100\\sl180\\slmult1\\f0");
    EXPECT_EQ(got.find("\\sl-200"), std::string::npos);
    EXPECT_EQ(got.find("\\sb"), std::string::npos);
}

TEST(RtfOcrLines, LineSpacingCases) {
    struct Case {
        float gap, tallest, size;
        float value;
        bool multiple;
    };
    const Case cases[] = {
        {20, 12, 10, 12, false},  // room to spare: the word height, exactly
        {16, 12, 10, 12, false},  // exactly 4 points more: still the height
        {9, 12, 10, 9, true},     // tighter than the font: a multiple
        {11, 12, 10, 11, false},  // tighter than the height only: the gap
        {-1, 0, 10, -1, false},   // no height to divide by
    };
    for (const Case& c : cases) {
        // The value stays in points whether or not it is a multiple; the flag only decides how it
        // is written.
        const OcrLineSpacing s = OcrRtfLineSpacing(c.gap, c.tallest, c.size);
        EXPECT_FLOAT_EQ(s.value, c.value) << c.gap;
        EXPECT_EQ(s.multiple, c.multiple) << c.gap;
    }
}

TEST(RtfOcrLines, WordGapsByMultiplesOfTheSpaceWidth) {
    struct Case {
        float x;
        std::string text;
        float advance;
    };
    // Previous word ends at 10; a space is 4 wide.
    const Case cases[] = {
        {8, "", 0}, {12, " ", 4}, {16, " ", 6}, {22, "  ", 12}, {30, "\\tx600\\tab ", 20},
    };
    for (const Case& c : cases) {
        RtfRunState run;
        // This call sets the end of the previous word to 10. A word at 12 then leaves 2 points but
        // still advances by a full space of 4, one at 22 leaves 12 and gets two spaces, and one at
        // 30 gets a tab stop at 30 times 20, or 600.
        EXPECT_EQ(FormatOcrRtfWordGap(run, 0, 10, 4).text, "");  // first word of a line
        const OcrWordGap gap = FormatOcrRtfWordGap(run, c.x, 5, 4);
        EXPECT_EQ(gap.text, c.text) << c.x;
        EXPECT_FLOAT_EQ(gap.advance, c.advance) << c.x;
        // The end comes from the word's own box, not from the advance, so an overlapping word at 8
        // still moves it to 13.
        EXPECT_FLOAT_EQ(run.previousWordEnd, c.x + 5);
    }
}

TEST(RtfOcrLines, ScaleSqueezesWideLinesAndStaysWithinOneToHundred) {
    struct Case {
        float boxWidth;
        float spaceAfter;
        bool measureFails;
        const char* scale;
    };
    const Case cases[] = {
        {20, 0, false, "\\charscalex40"},     // measured 50 in a 20-point line
        {20, 0, true, "\\charscalex100"},     // unmeasured: its box width
        {20, 100, false, "\\charscalex100"},  // the space after takes it
        {20, -1000, false, "\\charscalex1"},  // no room at all
        {0, 0, true, "\\charscalex100"},      // nothing to divide by
    };
    for (const Case& c : cases) {
        RtfFixture f(RtfVariant::kOcr);
        // Measuring fails for as long as this object lives, so it is declared outside the if to
        // last through the call to Column.
        std::unique_ptr<FakeMeasureFailure> failure;
        if (c.measureFails) failure = std::make_unique<FakeMeasureFailure>();
        CTextLine* line = MakeLine({MakeWord(L"abcdefghij", 0, 0, c.boxWidth, 12, kTen)});
        const std::string got = Column(f, {line}, Place(c.spaceAfter));
        EXPECT_NE(got.find(c.scale), std::string::npos) << got;
        EXPECT_RTF_OK(got);
    }
}

TEST(RtfOcrLines, IndentedLineStartsWithATab) {
    RtfFixture f(RtfVariant::kOcr);
    CTextLine* indented = MakeTextLine(L"in", 36, 0, kTen);
    CTextLine* atOrigin = MakeTextLine(L"out", 0, 20, kTen);
    const std::string got = Column(f, {indented, atOrigin}, Place());
    // 36 points give the stop at 720. The line at the origin needs no tab, so the first and the
    // last tab found must be the same one.
    EXPECT_NE(got.find("\\slmult0\\tx720 \\tab\\f0"), std::string::npos) << got;
    EXPECT_EQ(got.find("\\tab"), got.rfind("\\tab"));
}

TEST(RtfOcrLines, WideWordGapsSetTheirTabStopsInTheParagraph) {
    RtfFixture f(RtfVariant::kOcr);
    CTextLine* line =
        MakeLine({MakeWord(L"ab", 0, 0, 10, 12, kTen), MakeWord(L"cd", 100, 0, 10, 12, kTen)});
    const std::string got = Column(f, {line}, Place());
    EXPECT_EQ(got,
              "\\pard\\charscalex100\\sl-240\\slmult0\\tx2000\\f0\\fs20\\cf1\\b0\\i0 ab"
              "\\tx2000\\tab \\b0\\i0 cd\\par");
    // The stop at 2000 belongs to this paragraph; left in the state, it would carry over into the
    // next one.
    EXPECT_TRUE(f.w.run.tabStops.empty());
}

TEST(RtfOcrLines, ExactSpacingIsAtLeastOneTwip) {
    RtfRunState run;
    // A height of zero is raised to one twip, because \sl0 would tell the reader to choose the
    // line height itself.
    EXPECT_EQ(FormatOcrRtfParagraphProps(run, false, 0, 0, 100, 0, false),
              "\\pard\\charscalex100\\sl-1\\slmult0");
    // Spacing still owed is paid as space before, 3.5 points giving \sb70, and the flag is cleared
    // so that it is not paid twice.
    run.pendingSpacer = true;
    run.pendingSpacerHeight = 3.5f;
    EXPECT_EQ(FormatOcrRtfParagraphProps(run, true, 12, 10, 50, 0, true),
              "\\pard\\intbl\\charscalex50\\sl240\\slmult1\\sb70\\tx200 \\tab");
    EXPECT_FALSE(run.pendingSpacer);
}

TEST(RtfOcrLines, TableLastInTheColumnIsClosedByATinyParagraph) {
    RtfFixture f(RtfVariant::kOcr);
    CLogicTable* table = MakeGridTable({50, 70}, {0, 100}, true);
    const std::string got = Column(f, {MakeTextLine(L"above", 0, 0, kTen), table}, Place());
    EXPECT_RTF_OK("{" + got + "}");
    const std::string end = "\\row\\pard\\pard\\sl-14\\slmult0\\par";
    // Without this check a short result would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GT(got.size(), end.size());
    EXPECT_EQ(got.substr(got.size() - end.size()), end);
    // The cell's only line ends without a paragraph mark: the table ends the cell.
    EXPECT_NE(got.find("r1c1 \\cell"), std::string::npos) << got;
}

TEST(RtfOcrLines, TextBoxLineIsPlacedFromTheBox) {
    RtfFixture f(RtfVariant::kOcr);
    // The line lies 10 points right of and below the box's corner at 100, 200. The spacer
    // paragraph takes the whole 10 points down, leaving \sb0, and the tab stop at 200 twips covers
    // the 10 across.
    std::unique_ptr<PageTextBox> box(MakeTextBox(MakeTextLine(L"boxed", 110, 210, kTen)));
    box->x = 100;
    box->y = 200;
    box->w = 100;
    box->h = 30;
    const std::string got = WriteOcrRtfTextBoxLine(f.w, *static_cast<CTextLine*>(box->item), *box);
    EXPECT_EQ(got,
              "\\pard\\sl-200\\slmult0\\par\\pard\\charscalex100\\sl-240\\slmult0\\sb0\\tx200 "
              "\\tab\\f0\\fs20\\cf1\\b0\\i0 boxed\\par");
}

}  // namespace
