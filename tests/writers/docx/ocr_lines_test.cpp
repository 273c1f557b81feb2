/*
 * Checks how recognised lines are stacked into Word paragraphs at fixed heights. Each test builds
 * a column, runs it through WriteOcrParagraphs by way of Place, and reads the spacing values back
 * from the paragraphs. Word stores these as whole twips, 20 to a point, so heights are raised
 * slightly, and the lines themselves are moved to match what was written. Most expected numbers
 * follow from a size 12 line that measures 14.4 points and is written as 14.45, or 289 twips.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/docx/ocr_lines.h"
#include "writers/docx/writer_measure_context.h"

namespace {

using namespace testkit;

using docxtest::Count;

// The w:p elements of a text, in order.
std::vector<std::wstring> Paragraphs(const std::wstring& text) {
    // The search is for the exact opening tag, so w:pPr elements are not mistaken for paragraphs.
    return docxtest::Elements(text, L"w:p");
}

class OcrLines : public docxtest::FakeMeasureTest {
protected:
    // A line of size 12 (measured 14.4 high) at y.
    static CTextLine* LineAt(float y, const std::wstring& text = L"word") {
        return MakeLine({MakeWord(text, 0, y, 24, 14.4f, {L"Arial", 12})});
    }

    // The column's box starts at 0,0 and is 600 wide; lowest receives the bottom of what was
    // placed. The 3.5 is the left indent in points, which comes out as 70 twips.
    std::wstring Place(CTextLine& container, bool firstColumn = true, bool bookmark = false,
                       float bottom = 500) {
        return WriteOcrParagraphs(container, {0, 0, 600, bottom}, lowest,
                                  {3.5f, firstColumn, bookmark}, links, 1, false, false);
    }

    DocxLinks links;
    float lowest = -1;
};

TEST_F(OcrLines, LargeGapsBecomeSpacersInTenPointSteps) {
    std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, {LineAt(37.4f)}));
    // The gap of 37.4 points is cut into 10, 10 and a rest of 17.4, which is raised to 17.45 (349
    // twips). The fourth paragraph is the line itself.
    const std::vector<std::wstring> ps = Paragraphs(Place(*column));
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_NE(ps[0].find(L"w:line=\"200\" w:lineRule=\"exact\""), std::wstring::npos);
    EXPECT_NE(ps[1].find(L"w:line=\"200\" w:lineRule=\"exact\""), std::wstring::npos);
    EXPECT_NE(ps[2].find(L"w:line=\"349\" w:lineRule=\"exact\""), std::wstring::npos);  // 17.45
    EXPECT_NE(ps[3].find(L"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"289\" "
                         L"w:lineRule=\"exact\"/>"),
              std::wstring::npos);
    EXPECT_NE(ps[3].find(L"<w:t>word</w:t>"), std::wstring::npos);
    // the line moved down onto the whole twip, and the running y follows it
    auto* line = static_cast<CTextLine*>(column->members.front());
    EXPECT_NEAR(line->y, 37.45f, 1e-4);
    EXPECT_NEAR(lowest, 37.45f + 14.45f, 1e-4);
}

TEST_F(OcrLines, SmallGapsAreSpaceBefore) {
    // A gap of 3 is raised to 3.05 points and written as 61 twips before the line. At 4.5 it
    // becomes a spacer paragraph of 4.55 points, 91 twips, and a gap of 0 stays 0.
    const struct {
        float y;
        size_t paragraphs;
        const wchar_t* spacing;
    } cases[] = {
        {3, 1, L"w:before=\"61\" w:after=\"0\" w:line=\"289\""},
        {4.5f, 2, L"w:before=\"0\" w:after=\"0\" w:line=\"289\""},
        {0, 1, L"w:before=\"0\" w:after=\"0\" w:line=\"289\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, {LineAt(c.y)}));
        // lowest still holds the previous case's value here, yet the expected gaps count from the
        // top of the box at 0.
        const std::vector<std::wstring> ps = Paragraphs(Place(*column));
        ASSERT_EQ(ps.size(), c.paragraphs);
        EXPECT_NE(ps.back().find(c.spacing), std::wstring::npos) << ps.back();
        if (c.paragraphs == 2) {
            EXPECT_NE(ps[0].find(L"w:line=\"91\""), std::wstring::npos);
        }
    }
}

TEST_F(OcrLines, LaterColumnStartsWithItsBreakParagraph) {
    std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, {LineAt(3.95f)}));
    const std::vector<std::wstring> ps = Paragraphs(Place(*column, false));
    ASSERT_EQ(ps.size(), 2u);
    // The break paragraph is 19 twips, or 0.95 points, high, which leaves 3 of the 3.95 points for
    // the line below it.
    EXPECT_EQ(ps[0],
              L"<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"19\" "
              L"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"70\" w:right=\"0\"/>\n\t\t</w:pPr>"
              L"\n\t\t<w:r>\n\t\t\t<w:br w:type=\"column\" /> \n\t\t</w:r>\n\t</w:p>");
    // the gap is measured below the break: 3 points, raised to 3.05
    EXPECT_NE(ps[1].find(L"w:before=\"61\""), std::wstring::npos);
}

TEST_F(OcrLines, OverlapsMoveDownAndTheBookmarkGoesWithTheFirstLineOnly) {
    std::unique_ptr<CTextLine> column(MakeContainer(
        kKindParagraph, {LineAt(0, L"one"), LineAt(10, L"two"), LineAt(40, L"three")}));
    const std::wstring text = Place(*column, true, true);
    EXPECT_EQ(Count(text, L"PageMark1"), 1u);
    EXPECT_LT(text.find(L"PageMark1"), text.find(L"<w:t>one</w:t>"));
    // "two" stands 10 points below "one": proportional spacing for "one" (10 < 1.1 x 12),
    // which ends 0.02 points below the top of "two"
    EXPECT_NE(text.find(L"w:line=\"167\" w:lineRule=\"auto\""), std::wstring::npos) << text;
    auto* two = static_cast<CTextLine*>(*std::next(column->members.begin()));
    EXPECT_NEAR(two->y, 10.02f, 1e-3);  // moved below "one"
}

TEST_F(OcrLines, ContainerWithoutMembersIsItsOwnLine) {
    std::unique_ptr<CTextLine> line(LineAt(0));
    EXPECT_EQ(Paragraphs(Place(*line)).size(), 1u);
}

TEST_F(OcrLines, TablesKeepTheirPlaceAndAreFollowedByAOnePercentSpacer) {
    CLogicTable* table = MakeGridTable({20, 220}, {0, 100}, true);
    std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, {table}));
    const std::wstring text = Place(*column);
    EXPECT_NE(text.find(L"<w:tbl>"), std::wstring::npos);
    // The table is 200 points high, from 20 to 220, and one percent of that is 2 points or 40
    // twips. This puts the lowest point at 222.
    EXPECT_NE(text.find(L"</w:tbl>\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" "
                        L"w:after=\"0\" w:line=\"40\" w:lineRule=\"exact\"/>"),
              std::wstring::npos)
        << text;
    EXPECT_NEAR(lowest, 222.0f, 1e-3);
    float multiLowest = 0;
    // With the last flag set the spacer is left out and the text ends with the table.
    const std::wstring multi = WriteOcrParagraphs(*column, {0, 0, 600, 500}, multiLowest,
                                                  {0, true, false}, links, 1, false, true);
    EXPECT_EQ(multi.substr(multi.size() - 8), L"</w:tbl>");
    // the cell's line is placed inside the cell
    EXPECT_NE(text.find(L"<w:t>r1c1</w:t>"), std::wstring::npos);
}

TEST_F(OcrLines, SpacingRules) {
    std::unique_ptr<CTextLine> line(LineAt(100));
    OcrLineSpacing s;
    // The next line is 20 points down, more than the line needs, so the line keeps its full
    // height: 100 + 14.45.
    EXPECT_NEAR(ComputeOcrLineSpacing(*line, 120, 14.4f, false, s), 114.45f, 1e-4);
    EXPECT_EQ(s.rule, kOcrExact);
    EXPECT_NEAR(s.value, 14.45f, 1e-5);
    // A distance of 10 is under 1.1 x 12 = 13.2, so the spacing is proportional: 10 / 14.4 x 12 =
    // 8.33, raised to 8.35.
    ComputeOcrLineSpacing(*line, 110, 14.4f, false, s);
    EXPECT_EQ(s.rule, kOcrProportional);
    EXPECT_NEAR(s.value, 8.35f, 1e-5);
    // 13.5 is past the 13.2 limit but short of 14.4, so the spacing is exact and follows the
    // distance, not the line's height.
    ComputeOcrLineSpacing(*line, 113.5f, 14.4f, false, s);
    EXPECT_EQ(s.rule, kOcrExact);
    EXPECT_NEAR(s.value, 13.5f + 0.05f, 1e-4);
    // a next line above this one still gives a positive spacing
    ComputeOcrLineSpacing(*line, 90, 14.4f, false, s);
    EXPECT_GT(s.value, 0);
}

TEST_F(OcrLines, SpacersNeverGoBelowOneTwipOrLeftOfTheirColumn) {
    EXPECT_EQ(WriteOcrSpacerParagraphs(10, 0, 0, false, false, 1), L"");
    // Height 0 is raised to 1 twip and the indent of -3 to 0. The column break and the bookmark
    // are repeated in both spacers.
    const std::wstring spacer = WriteOcrSpacerParagraphs(0, 2, -3, true, true, 5);
    EXPECT_EQ(Count(spacer, L"w:line=\"1\" w:lineRule=\"exact\""), 2u);
    EXPECT_EQ(Count(spacer, L"<w:ind w:left=\"0\" w:right=\"0\"/>"), 2u);
    EXPECT_EQ(Count(spacer, L"<w:r><w:br w:type=\"column\"/></w:r>"), 2u);
    EXPECT_EQ(Count(spacer, L"w:name=\"PageMark5\""), 2u);
    // Both negative values are raised, the space before to 0 and the line to 1, and false selects
    // the automatic rule.
    EXPECT_EQ(OcrSpacingElement(-2, -5, false),
              L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"1\" "
              L"w:lineRule=\"auto\"/>");
}

}  // namespace
