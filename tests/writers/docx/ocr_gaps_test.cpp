/*
 * Checks how a recognised line becomes Word runs: the gaps between words turn into blanks or tab
 * stops, and a line too wide for its room is scaled down. Text widths come from the fake measure
 * that the base fixture lends to the writers, so the expected numbers can be worked out by hand.
 * FakeMeasureFailure makes measuring fail while it is in scope, which drives the fallback paths.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/number_format.h"
#include "writers/docx/ocr_gaps.h"
#include "writers/docx/writer_measure_context.h"

namespace {

using namespace testkit;

using docxtest::Count;

class OcrGaps : public docxtest::FakeMeasureTest {
protected:
    // Two words of size 6 (a blank is 3 points wide), the second `gap` points after the first.
    static CTextLine* Pair(float gap) {
        const FontSpec font{L"Times New Roman", 6};
        return MakeLine(
            {MakeWord(L"ab", 0, 0, 6, 7, font), MakeWord(L"cd", 6 + gap, 0, 6, 7, font)});
    }

    // Empties tabs first, since the fixture keeps the vector between calls. The right edge of 1000
    // leaves plenty of room, and 3 is the page number used in the bookmark name.
    std::wstring Runs(CTextLine& line, float left, bool bookmark = false) {
        tabs.clear();
        return WriteOcrLineRuns(line, left, 1000, bookmark, 3, links, tabs);
    }

    DocxLinks links;
    std::vector<int32_t> tabs;
};

TEST_F(OcrGaps, GapsBecomeBlanksOrATab) {
    // With a blank of 3 points, a gap of 6 (two blanks) is already a tab, while 5 is one blank. At
    // the low end 1.8 (0.6 of a blank) still gives a blank, but 1.5 (half of one) and an overlap
    // of -2 give empty text.
    const struct {
        float gap;
        const wchar_t* gapText;  // null: a tab
    } cases[] = {
        {12, nullptr},           {6, nullptr},           {5, L"<w:t> </w:t>"}, {3, L"<w:t> </w:t>"},
        {1.8f, L"<w:t> </w:t>"}, {1.5f, L"<w:t></w:t>"}, {-2, L"<w:t></w:t>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        std::unique_ptr<CTextLine> line(Pair(c.gap));
        const std::wstring runs = Runs(*line, 0);
        EXPECT_EQ(Count(runs, L"<w:t>ab</w:t>") + Count(runs, L"<w:t>cd</w:t>"), 2u);
        if (c.gapText) {
            EXPECT_EQ(Count(runs, c.gapText), 1u) << runs;
            EXPECT_TRUE(tabs.empty());
        } else {
            EXPECT_EQ(Count(runs, L"<w:tab/>"), 1u);
            EXPECT_EQ(tabs, std::vector<int32_t>{PointsToTwips(6 + c.gap)});
        }
    }
}

TEST_F(OcrGaps, TabStopsAreMeasuredFromTheLeftEdge) {
    std::unique_ptr<CTextLine> line(Pair(12));
    Runs(*line, 10);
    // The second word starts at 6 + 12 = 18 points, 8 points right of the edge at 10, and 8 x 20 =
    // 160 twips.
    EXPECT_EQ(tabs, std::vector<int32_t>{160});
}

TEST_F(OcrGaps, BookmarkPrecedesTheFirstWord) {
    std::unique_ptr<CTextLine> line(Pair(3));
    const std::wstring runs = Runs(*line, 0, true);
    // The bookmark's id is one less than the page number in its name, and position 0 shows that
    // nothing precedes it.
    EXPECT_EQ(runs.find(L"\n\t<w:bookmarkStart w:id=\"2\" w:name=\"PageMark3\"/>"
                        L"\n\t<w:bookmarkEnd w:id=\"2\"/>\n\t\t<w:r>"),
              0u);
    // A line without words writes nothing, not even the bookmark asked for.
    CTextLine empty(kKindLine);
    EXPECT_EQ(Runs(empty, 0, true), L"");
}

TEST_F(OcrGaps, LineScaleFitsTheTextIntoItsRoom) {
    // one word 200 points wide whose text measures 250 (50 characters at size 10)
    const std::wstring text(50, L'x');
    std::unique_ptr<CTextLine> wide(MakeLine({MakeWord(text, 0, 0, 200, 12, {L"Arial", 10})}));
    // 220 / 250 would be 88 percent; the result stays a little below that.
    EXPECT_EQ(ComputeLineScale(*wide, 220), 86);
    EXPECT_NE(WriteOcrLineRuns(*wide, 0, 220, false, 1, links, tabs).find(L"<w:w w:val=\"86\" />"),
              std::wstring::npos);
    // 201 characters at size 2 measure 201 points, wider than the word's box of 200 but within the
    // room of 220, so no scaling is needed.
    std::unique_ptr<CTextLine> fits(
        MakeLine({MakeWord(std::wstring(201, L'x'), 0, 0, 200, 12, {L"Arial", 2})}));
    EXPECT_EQ(ComputeLineScale(*fits, 220), 100);
    // no room at all still gives a scale Word accepts
    EXPECT_EQ(ComputeLineScale(*wide, -1000), 1);
    FakeMeasureFailure failing;
    EXPECT_EQ(ComputeLineScale(*wide, 220), std::nullopt);
}

TEST_F(OcrGaps, FailedMeasuresFallBackAndNeverBreakTheLine) {
    std::unique_ptr<CTextLine> line(Pair(12));
    auto* first = static_cast<CTextWord*>(line->children.front());
    {
        FakeMeasureFailure failing;
        // the substitute blank is 0.2 x 6 = 1.2 points: 10 blanks, so a tab
        EXPECT_EQ(Count(Runs(*line, 0), L"<w:tab/>"), 1u);
        // The failed run writing leaves the substitute font name on the word, and the failed
        // height measure below leaves Times New Roman, so the order of these checks matters.
        EXPECT_EQ(first->font.sourceName, L"Arial Unicode MS");
        EXPECT_EQ(MeasureLineHeight(*line), -1);
        EXPECT_EQ(first->font.sourceName, L"Times New Roman");
    }
    // a font of size 0 has no blank: a real gap is one blank
    first->font.size = 0;
    std::wstring runs;
    {
        FakeMeasureFailure failing;
        runs = Runs(*line, 0);
    }
    EXPECT_EQ(Count(runs, L"<w:t> </w:t>"), 1u);
}

TEST_F(OcrGaps, LineHeightAndLargestSize) {
    std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"a", 0, 0, 5, 10, {L"Arial", 10}),
                                              MakeWord(L"b", 10, 0, 5, 10, {L"Arial", 15})}));
    // The tallest word decides: size 15 measures 18 points high, size 10 less.
    EXPECT_FLOAT_EQ(MeasureLineHeight(*line), 18);
    EXPECT_FLOAT_EQ(MaxFontSize(*line), 15);
    // A table reports its own height, and -1 as it has no font size of its own.
    CLogicTable table;
    table.h = 42;
    EXPECT_FLOAT_EQ(MeasureLineHeight(table), 42);
    EXPECT_FLOAT_EQ(MaxFontSize(table), -1);
}

}  // namespace
