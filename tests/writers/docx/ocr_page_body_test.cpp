/*
 * Checks the WordprocessingML text that WriteOcrDocxPageBody and the helpers for its sections and
 * text boxes return for pages built in memory. Some tests fill a PageBuilder, write the page
 * through Body and then count substrings or compare their positions, which fixes both the presence
 * and the order of the parts. Others call a helper directly to pin a single threshold or position.
 * Each test gets a fresh fixture, so the links object is shared only by the calls within one test.
 * Positions go in as points; section, column and indent widths come out in twentieths of a point,
 * text box positions in points.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/number_format.h"
#include "writers/docx/ocr_page_body.h"
#include "writers/docx/text_boxes.h"
#include "writers/docx/word_sections.h"
#include "writers/docx/writer_measure_context.h"

namespace {

using namespace testkit;

using docxtest::Count;

class OcrPageBody : public docxtest::FakeMeasureTest {
protected:
    static CTextLine* Column(float x, float y, const std::wstring& text) {
        return MakeContainer(kKindParagraph, {MakeTextLine(text, x, y)});
    }

    // The first-page flag is derived from n: passing 1 writes a first page, another number a later
    // one. The folder does not exist, so no result here can depend on a file in it.
    std::wstring Body(CTextPage& page, int n, bool last, int mode = 1) {
        const std::string folder = "/nonexistent";
        return WriteOcrDocxPageBody(links, page, {folder, last, n, mode}, n == 1);
    }

    DocxLinks links;
};

TEST_F(OcrPageBody, FirstPageStartsContinuousLaterPagesOnANewPage) {
    for (int n : {1, 2}) {
        PageBuilder b;
        b.AddItem(MakeContainer(kKindBlock, {Column(72, 100, L"alpha beta")}));
        b.AddItem(MakeContainer(kKindBlock, {Column(72, 200, L"gamma")}));
        const std::wstring body = Body(b.page(), n, true);
        EXPECT_EQ(Count(body, L"<w:sectPr>"), 2u);
        // Each block closes a section of its own. On page 1 both sections are continuous; on page
        // 2 the first block's section has to start a new page, which leaves one.
        EXPECT_EQ(Count(body, L"<w:type w:val=\"continuous\"/>"), n == 1 ? 2u : 1u);
        EXPECT_EQ(Count(body, L"w:name=\"PageMark" + std::to_wstring(n) + L"\""), 1u);
        EXPECT_LT(body.find(L"PageMark"), body.find(L"<w:t>alpha</w:t>"));
        // The 15 characters are the line break, three tabs and the closing tag. With last set, the
        // body ends in bare section properties, not in a paragraph that wraps them.
        EXPECT_EQ(body.substr(body.size() - 15), L"\n\t\t\t</w:sectPr>");
    }
}

TEST_F(OcrPageBody, ColumnsFillThePageFromEdgeToEdge) {
    PageBuilder b;
    CTextLine* left = Column(50, 100, L"left");
    // The left column covers 50 to 250 and the right one 300 to 550, which leaves margins at both
    // page edges and a gap between the columns for the section to absorb.
    left->w = 200;
    CTextLine* right = Column(300, 100, L"right");
    right->w = 250;
    CTextLine* block = b.AddItem(MakeContainer(kKindBlock, {left, right}));
    // The first column runs from the page edge to the left side of the second, 300 points or 6000
    // twentieths; the second takes the rest, 612 - 300 = 312 points or 6240. The space between
    // them is 0 because the gap is already part of the first width.
    const std::wstring section = WriteOcrColumnSection(*block, true, false, 612, 792);
    EXPECT_NE(section.find(L"<w:cols w:num=\"2\" w:equalWidth=\"0\">"
                           L"\n\t\t\t\t\t<w:col w:w=\"6000\" w:space=\"0\"/><w:col w:w=\"6240\"/>"),
              std::wstring::npos)
        << section;
    const std::wstring body = Body(b.page(), 2, true);
    EXPECT_EQ(Count(body, L"<w:br w:type=\"column\" />"), 1u);
    EXPECT_LT(body.find(L"<w:t>left</w:t>"), body.find(L"<w:br w:type=\"column\" />"));
    EXPECT_LT(body.find(L"<w:br w:type=\"column\" />"), body.find(L"<w:t>right</w:t>"));
}

TEST_F(OcrPageBody, MultiColumnBlockBelowTextGetsItsSpacersInASectionOfTheirOwn) {
    PageBuilder b;
    CTextLine* block = b.AddItem(
        MakeContainer(kKindBlock, {Column(50, 100, L"left"), Column(300, 100, L"right")}));
    // The block's text starts at 100. A gap of 0.95 points above it is too small to write, 0.96 is
    // enough, and a base of 150 lies below the block's top, so there is no gap to fill. The page
    // bookmark goes out only together with the section.
    const struct {
        float gapBase;
        bool written;
    } cases[] = {{100 - 0.95f, false}, {100 - 0.96f, true}, {150, false}};
    for (const auto& c : cases) {
        const OcrSectionBreak br =
            WriteOcrContinuousSection(c.gapBase, *block, true, true, 4, 612, 792);
        EXPECT_EQ(br.written, c.written) << c.gapBase;
        EXPECT_EQ(Count(br.text, L"<w:sectPr>"), c.written ? 1u : 0u);
        EXPECT_EQ(Count(br.text, L"PageMark4"), c.written ? 1u : 0u);
        if (c.written) {
            // 0.96 points are 19.2 twentieths, written as the whole number 19.
            EXPECT_NE(br.text.find(L"w:line=\"19\""), std::wstring::npos);
        }
    }
}

TEST_F(OcrPageBody, WhiteBackgroundsGoFirstAndTablesStartFromThePageEdge) {
    PageBuilder b;
    b.AddGraphic(MakeLinePath(0, 10, 100, 10, 1, {}, 2));
    // The white fill is added second and carries the highest last argument of the three graphics,
    // yet it has to come out before the other two: neither the order of adding nor that number
    // decides its place.
    b.AddGraphic(MakeFilledRect(0, 0, 612, 792, {255, 255, 255}, 9));
    b.AddGraphic(MakeFilledRect(400, 600, 10, 10, {0, 0, 255}, 1));
    CLogicTable* table = MakeGridTable({100, 120}, {72, 172}, true);
    b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {table})}));
    // The 50 is passed in before the page is written, and the left excess must still read 0
    // afterwards. A leftover value would shift the table indent checked below.
    UpdateMarginExcess(50, 0, 0, 0);
    const std::wstring body = Body(b.page(), 1, true);
    EXPECT_FLOAT_EQ(LeftMarginExcess(), 0);
    const size_t white = body.find(L"fillcolor=\"#ffffff\"");
    ASSERT_NE(white, std::wstring::npos);
    EXPECT_LT(white, body.find(L"fillcolor=\"#0000ff\""));
    EXPECT_LT(white, body.find(L"stroked=\"t\""));
    // the white page lies under the table: behind it; the line and the square beside it in front
    EXPECT_EQ(Count(body, L"z-index:-10"), 1u);
    EXPECT_EQ(Count(body, L"z-index:0"), 2u);
    // The table's left line stands at 72 points, and 72 x 20 = 1440: the indent counts from the
    // page edge, with no margin taken off.
    EXPECT_NE(body.find(L"<w:tblInd  w:w=\"1440\""), std::wstring::npos);
    EXPECT_NE(body.find(L"<w:t>r1c1</w:t>"), std::wstring::npos);
}

TEST_F(OcrPageBody, PageWithoutBlocksAndLayoutModes) {
    PageBuilder b;
    // Even a page with nothing on it keeps its bookmark.
    EXPECT_EQ(Count(Body(b.page(), 3, false), L"w:name=\"PageMark3\""), 1u);
    b.AddItem(MakeContainer(kKindBlock, {Column(72, 100, L"boxed")}));
    // The same page is written in two modes: mode 2 gives no text at all, not even the bookmark,
    // while mode 3 puts the column into one text box and still marks the page once.
    EXPECT_EQ(Body(b.page(), 1, true, 2), L"");
    const std::wstring boxed = Body(b.page(), 1, true, 3);
    EXPECT_EQ(Count(boxed, L"<w:txbxContent>"), 1u);
    EXPECT_NE(boxed.find(L"<w:t>boxed</w:t>"), std::wstring::npos);
    EXPECT_EQ(Count(boxed, L"PageMark1"), 1u);
}

TEST_F(OcrPageBody, CarriedIndentKeepsTheLastParagraphsPlaceWhenItFits) {
    PageBuilder b;
    CTextLine* block = b.AddItem(MakeContainer(
        kKindBlock, {Column(50, 100, L"a"), Column(300, 100, L"b"), Column(450, 100, L"c")}));
    // The first column starts at the page edge, so its text at 50 is 50 points in. The second
    // starts where its own text does, at 300, which leaves no indent at either page width.
    EXPECT_FLOAT_EQ(CarriedColumnIndent(*block, 1, 612), 50);
    EXPECT_FLOAT_EQ(CarriedColumnIndent(*block, 2, 612), 0);  // 300 - 300
    EXPECT_FLOAT_EQ(CarriedColumnIndent(*block, 2, 700), 0);
}

TEST_F(OcrPageBody, HorizontalTextBoxShrinksToItsMeasuredLine) {
    // a line of size 10 measures 12 points high
    const struct {
        // In a box 30 high the 12-point line leaves 18 points over, and y moves down by them to
        // 118, so the line keeps its bottom edge. In a box 13 high only one point is left over,
        // and y stays at 100.
        float height;
        float y;
    } cases[] = {{30, 118}, {13, 100}};
    for (const auto& c : cases) {
        std::unique_ptr<PageTextBox> box(
            MakeTextBox(MakeLine({MakeWord(L"boxed", 50, 100, 25, c.height, {L"Arial", 10})})));
        box->x = 50;
        box->y = 100;
        box->w = 25;
        box->h = c.height;
        const std::wstring text = WriteOcrTextBoxItem(*box, 1, links);
        EXPECT_FLOAT_EQ(box->y, c.y);
        // Writing changes the box it is given, and the item inside must move along with it.
        EXPECT_FLOAT_EQ(box->item->y, c.y);
        // The written frame is a little larger than the text: it starts 2 points left of x and is
        // 5 points wider than w. Its height, 13 x 1.1, is the same in both cases, so it does not
        // follow the height the box came with.
        EXPECT_NE(text.find(L"margin-left:48.000pt;margin-top:" + FloatToText(c.y) +
                            L"pt;width:30.000pt;height:" + FloatToText(13.0f * 1.1f)),
                  std::wstring::npos)
            << text;
        EXPECT_NE(text.find(L"<w:t>boxed</w:t>"), std::wstring::npos);
    }
}

TEST_F(OcrPageBody, VerticalTextBoxesCountBlanksAlongTheirFlow) {
    // size 10: a blank is 5 points; the words stand 10.5 points apart down the page
    std::unique_ptr<PageTextBox> down(
        MakeTextBox(MakeLine({MakeWord(L"top", 50, 100, 12, 15, {L"Arial", 10}),
                              MakeWord(L"next", 50, 125.5f, 12, 20, {L"Arial", 10})}),
                    270));
    const std::wstring text = WriteOcrTextBoxItem(*down, 1, links);
    EXPECT_NE(text.find(L"style=\"layout-flow:vertical\">"), std::wstring::npos);
    // The first word ends at 100 + 15 = 115 and the next starts at 125.5. The gap of 10.5 points
    // over a blank of 5 gives 2.1, so two blanks are written.
    EXPECT_NE(text.find(L"<w:t>  </w:t>"), std::wstring::npos) << text;
    EXPECT_LT(text.find(L"<w:t>top</w:t>"), text.find(L"<w:t>next</w:t>"));
    // the line is the box's width in twelfths of the measured height: 12 x 12 / 12
    EXPECT_NE(text.find(L"w:line=\"240\" w:lineRule=\"auto\""), std::wstring::npos);
    // 91 rather than 90: a turn that is slightly off still has to be written as bottom to top.
    std::unique_ptr<PageTextBox> up(
        MakeTextBox(MakeLine({MakeWord(L"up", 50, 100, 12, 20, {L"Arial", 10})}), 91));
    EXPECT_NE(WriteOcrTextBoxItem(*up, 1, links).find(L"mso-layout-flow-alt:bottom-to-top"),
              std::wstring::npos);
}

}  // namespace
