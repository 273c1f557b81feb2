/*
 * Checks the RTF text that splits a page into sections: the section breaks and heads, the column
 * definitions, and the empty paragraphs or positioned frames written in their place. Each test
 * builds a page or a single block from bare containers, passes it with the fixture's writer state
 * to a page, section or block writer, and compares the control words that come back. That state
 * carries the page position, the page width and whether columns are in force, so tests set it
 * before the call. Expected numbers are twips, 20 to the point.
 */
#include <gtest/gtest.h>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "writers/rtf/rtf_page.h"
#include "writers/rtf/rtf_sections.h"

namespace {

using namespace testkit;
using rtftest::RtfFixture;

// Only the left edge and width are set by hand, because the column arithmetic works from these
// two. Left without members, a column writes no text, so the expected strings hold section and
// column words alone.
CTextLine* Column(float x, float w, std::initializer_list<CTextBase*> members = {}) {
    CTextLine* column = MakeContainer(kKindParagraph, members);
    column->x = x;
    column->w = w;
    return column;
}

CTextLine* Block(std::initializer_list<CTextBase*> columns) {
    return MakeContainer(kKindBlock, columns);
}

// The parameter is the writer variant, which each test passes to its fixture.
class RtfSections : public ::testing::TestWithParam<RtfVariant> {};

// The first section of the first page opens without \sect, since no earlier section has to be
// ended. The second block ends the first one's section and continues on the same page through
// \sbknone.
TEST_P(RtfSections, FirstPageHeadsAndContinuousSections) {
    RtfFixture f(GetParam());
    PageBuilder pb;
    pb.AddItem(Block({Column(0, 100)}));
    pb.AddItem(Block({Column(0, 100)}));
    EXPECT_EQ(WriteRtfSections(f.w, pb.page()), "\\sectd\\sbknone\\sect\\sectd\\sbknone");
}

// From the second page on, even the first block starts with \sect, which closes the section of the
// page before. \sbkpage then starts the new page and its size is restated: 612 x 792 points give
// 12240 x 15840.
TEST_P(RtfSections, LaterPagesStartANewPageWithTheirSize) {
    RtfFixture f(GetParam());
    f.w.pagePosition = 2;
    PageBuilder pb;
    pb.AddItem(Block({Column(0, 100)}));
    EXPECT_EQ(WriteRtfSections(f.w, pb.page()), "\\sect\\sectd\\sbkpage\\paperw12240\\paperh15840");
}

TEST_P(RtfSections, SingleColumnBlockAfterColumnsIsResetFromPageTwoOn) {
    for (int n : {1, 2}) {
        RtfFixture f(GetParam());
        // The flag set below stands for a preceding block that had columns. On page 1 nothing is
        // written for the reset, on page 2 one column of the full page width is, and in both cases
        // the flag must be cleared.
        f.w.pagePosition = n;
        f.w.multiColumn = true;
        std::unique_ptr<CTextLine> block(Block({Column(0, 100)}));
        const std::string got = GetParam() == RtfVariant::kText
                                    ? WriteRtfBlock(f.w, *block)
                                    : WriteOcrRtfBlock(f.w, *block, 1, 0, nullptr);
        EXPECT_EQ(got, n == 1 ? "" : "\\cols1\\colno1\\colw12240");
        EXPECT_FALSE(f.w.multiColumn);
    }
}

// The float 100.2f lies slightly below 100.2, so twenty times it falls just short of 2004: the OCR
// variant gives 2003, the text variant 2004. The height of 50 is exact and gives 1000 in both.
TEST_P(RtfSections, PaperSizeByVariant) {
    RtfFixture f(GetParam());
    const bool ocr = GetParam() == RtfVariant::kOcr;
    EXPECT_EQ(FormatRtfPaperSize(f.w, 100.2f, 50),
              std::string("\\margl0\\margr0\\margt0\\margb0\\paperw") + (ocr ? "2003" : "2004") +
                  "\\paperh1000");
}

// Without this instantiation the TEST_P cases above would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(BothVariants, RtfSections,
                         ::testing::Values(RtfVariant::kText, RtfVariant::kOcr));

TEST(RtfTextSections, TwoColumnBlockDefinesColumnsWithTheGapBetween) {
    RtfFixture f;
    std::unique_ptr<CTextLine> block(Block({Column(0, 200), Column(250, 200)}));
    // The gap is the second column's left edge less the first one's right edge: 250 - (0 + 200) =
    // 50 points, or \colsr1000. One \column stands between the two columns even though both are
    // empty.
    EXPECT_EQ(WriteRtfBlock(f.w, *block),
              "\\cols2\\colno1\\colw4000\\colsr1000\\colno2\\colw4000\\column");
    // The flag stays set after the block, so that a later single-column block knows it has columns
    // to reset.
    EXPECT_TRUE(f.w.multiColumn);
}

TEST(RtfTextSections, BlankItemIsItsHeadAndAnEmptyParagraph) {
    RtfFixture f;
    PageBuilder pb;
    pb.AddItem(Block({Column(0, 100)}));
    CTextLine* spacer = pb.AddItem(new CTextLine(kKindGroup));
    spacer->paragraphFormat = true;
    spacer->lineSpacingRule = 2;
    spacer->lineSpacing = 10;
    EXPECT_EQ(WriteRtfSections(f.w, pb.page()),
              "\\sectd\\sbknone\\sect\\sectd\\sbknone\\pard\\sl-200\\slmult0\\par");
}

// The OCR variant writes no \colsr but widens the columns instead. The first takes its 10-point
// margin and the gap, reaching to the next column at 150 points (3000). The last runs from 150 to
// the page width of 300, again 3000.
TEST(RtfOcrSections, ColumnWidthsTakeTheMarginAndTheSpaceToTheNextColumn) {
    RtfFixture f(RtfVariant::kOcr);
    f.w.pageWidth = 300;
    std::unique_ptr<CTextLine> block(Block({Column(10, 100), Column(150, 100)}));
    EXPECT_EQ(WriteOcrRtfBlock(f.w, *block, 1, 0, nullptr),
              "\\cols2\\colno1\\colw3000\\colno2\\colw3000\\column");
}

TEST(RtfOcrSections, ColumnsFollowedByAnItemGetASpacedSingleColumnSection) {
    RtfFixture f(RtfVariant::kOcr);
    f.w.pageWidth = 600;
    const FontSpec font{L"Arial", 10};
    PageBuilder pb(600, 800);
    CTextLine* first =
        pb.AddItem(Block({Column(0, 200, {MakeTextLine(L"left", 0, 0, font)}),
                          Column(300, 200, {MakeTextLine(L"right", 300, 0, font)})}));
    CTextLine* second = pb.AddItem(Block({Column(0, 200, {MakeTextLine(L"below", 0, 100, font)})}));
    // The numbers are the item count and this block's index, followed by the next item, whose
    // position decides how much space has to be filled.
    const std::string got = WriteOcrRtfBlock(f.w, *first, 2, 0, second);
    // Lines are 12 high: the section covers the 88 points down to the next block.
    std::string spacers;
    // The 88 points are filled by eight empty paragraphs of exactly 10 points (\sl-200) and a last
    // one for the remaining 8 (\sl-160).
    for (int i = 0; i < 8; ++i) spacers += "\\pard\\sl-200\\slmult0\\par";
    EXPECT_NE(got.find("\\sect\\sectd\\sbknone\\cols1\\colno1\\colw12000" + spacers +
                       "\\pard\\sl-160\\slmult0\\par"),
              std::string::npos)
        << got;
    // The last item has nothing after it to be spaced from, so it adds no section.
    EXPECT_EQ(WriteOcrRtfBlock(f.w, *second, 2, 1, nullptr).find("\\sect"), std::string::npos);
}

// By position (no flow pass ran), side-by-side lines are frames at their own places: the page
// holds no flowing paragraph that could push it onto a second page.
TEST(RtfTextSections, ByPositionEveryColumnIsAFrameAtItsPlace) {
    RtfFixture f;
    f.w.positioned = true;
    const FontSpec font{L"Arial", 10};
    PageBuilder pb;
    pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"left", 50, 40, font)}),
                      Column(300, 200, {MakeTextLine(L"right", 300, 40, font)})}));
    pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"below", 50, 700, font)})}));
    const std::string got = WriteRtfPageText(f.w, pb.page(), 1);
    EXPECT_RTF_OK(got);
    EXPECT_EQ(got.rfind("\\sectd\\sbknone\n{\\shp", 0), 0u) << got;
    // The closing backslash keeps the search from matching \sectd, which the page's own head
    // contains.
    EXPECT_EQ(got.find("\\sect\\"), std::string::npos) << got;
    EXPECT_EQ(got.find("\\cols"), std::string::npos) << got;
    size_t at = 0;
    for (const char* place :
         {"\\shpleft1000\\shptop800", "\\shpleft6000\\shptop800", "\\shpleft1000\\shptop14000"}) {
        // Each search starts where the previous place was found, so the frames must also come in
        // page order: left, right, below. The places are points times 20, such as 300 and 40
        // giving 6000 and 800.
        at = got.find(place, at);
        EXPECT_NE(at, std::string::npos) << place << " in " << got;
    }
    for (const char* word : {"left", "right", "below"})
        EXPECT_NE(got.find(word), std::string::npos) << word;
}

// The counterpart of the test above: with positioned left unset, the same kind of page keeps its
// section breaks and holds no shapes.
TEST(RtfTextSections, FlowingPagesKeepTheirSections) {
    RtfFixture f;
    PageBuilder pb;
    pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"left", 50, 40)})}));
    pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"below", 50, 700)})}));
    const std::string got = WriteRtfPageText(f.w, pb.page(), 1);
    EXPECT_EQ(got.find("\\shp"), std::string::npos) << got;
    EXPECT_NE(got.find("\\sect\\sectd\\sbknone"), std::string::npos) << got;
}

// A table after a finished paragraph of a single-column section joins that section: a reader
// would put the break on an empty paragraph of a default line above the table. Where the break
// does something (columns end) or keeps two tables apart, it stays.
TEST(RtfTextSections, TableAfterAParagraphNeedsNoSectionBreak) {
    const FontSpec font{L"Arial", 10};
    // Builds a new table on each call, since the case with a table before the table needs two
    // separate ones on the page.
    auto table = [] { return MakeGridTable({100, 120, 140}, {50, 150, 250}, true); };
    enum Before { kText, kTable, kTwoColumns, kBlankItem };
    struct Case {
        const char* name;
        Before before;
        bool breakBeforeTable;
    };
    for (const Case& c :
         {Case{"after text", kText, false}, Case{"after a blank item", kBlankItem, false},
          Case{"after a table", kTable, true}, Case{"after two columns", kTwoColumns, true}}) {
        RtfFixture f;
        PageBuilder pb;
        if (c.before == kTable) {
            pb.AddItem(Block({Column(50, 200, {table()})}));
        } else if (c.before == kText) {
            pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"above", 50, 40, font)})}));
        } else if (c.before == kTwoColumns) {
            pb.AddItem(Block({Column(50, 200, {MakeTextLine(L"left", 50, 40, font)}),
                              Column(300, 200, {MakeTextLine(L"right", 300, 40, font)})}));
        } else {
            pb.AddItem(new CTextLine(kKindGroup))->paragraphFormat = true;
        }
        pb.AddItem(Block({Column(50, 200, {table()})}));
        const std::string got = WriteRtfSections(f.w, pb.page());
        // Searching from the end finds the first row of the last table, which is the one under
        // test even when another table precedes it.
        const size_t row = got.rfind("\\trowd\\irow0");
        ASSERT_NE(row, std::string::npos) << c.name;
        // Looks backwards from that row. The page's opening \sectd has no \sect before it, so a
        // match can only be a break between the two items.
        const size_t lastBreak = got.rfind("\\sect\\sectd", row);
        EXPECT_EQ(lastBreak != std::string::npos, c.breakBeforeTable) << c.name << ": " << got;
        EXPECT_RTF_OK(got);
    }
}

}  // namespace
