/*
 * Pins down the text that the section writers return for columns, spacer paragraphs and page ends.
 * Sizes go in as points and come out in twentieths of a point, so expected numbers are the inputs
 * times 20. Most results are compared whole, tabs and line breaks included, so a change of layout
 * in the writers breaks these tests as surely as a change of value. The margin test differs: it
 * sets a value with one call and reads it back with another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/docx/word_sections.h"

namespace {

using namespace testkit;

// Makes one block whose members are paragraph containers, one for each rectangle and in the given
// order. A rectangle is x, y, width, height, and the column widths and gaps expected below come
// from x and width.
std::unique_ptr<CTextLine> Block(std::initializer_list<RectF> columns) {
    auto block = std::make_unique<CTextLine>(kKindBlock);
    for (const RectF& r : columns) {
        auto* column = new CTextLine(kKindParagraph);
        column->x = r.x;
        column->y = r.y;
        column->w = r.w;
        column->h = r.h;
        block->members.push_back(column);
    }
    return block;
}

TEST(WordSections, OneColumnBlockClosesTheDocument) {
    auto block = Block({{72, 72, 468, 100}});
    // The page of 612 by 792 points becomes 12240 by 15840. A single column writes no w:cols
    // element, and with both flags off there is neither a continuous type nor a paragraph around
    // the section.
    EXPECT_EQ(WriteColumnSection(*block, false, false, 612, 792),
              L"\n\t\t\t<w:sectPr>"
              L"\n\t\t\t\t\t<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
              L"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
              L"w:left=\"0\" w:right=\"0\"/>"
              L"\n\t\t\t</w:sectPr>");
}

TEST(WordSections, TwoColumnsContinuousInAParagraph) {
    // The first column ends at 50 + 200 = 250 and the second starts at 300, so the space is 50
    // points, written as 1000. The last column has no w:space, since nothing follows it.
    auto block = Block({{50, 0, 200, 10}, {300, 0, 250, 10}});
    EXPECT_EQ(WriteColumnSection(*block, true, true, 612, 792),
              L"\n\t<w:p>\n\t\t<w:pPr>"
              L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
              L"\n\t\t\t<w:sectPr>"
              L"\n\t\t\t\t<w:type w:val=\"continuous\"/>"
              L"\n\t\t\t\t\t<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
              L"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
              L"w:left=\"0\" w:right=\"0\"/>"
              L"\n\t\t\t\t<w:cols w:num=\"2\" w:equalWidth=\"0\">"
              L"\n\t\t\t\t\t<w:col w:w=\"4000\" w:space=\"1000\"/><w:col w:w=\"5000\"/>"
              L"\n\t\t\t\t</w:cols>"
              L"\n\t\t\t</w:sectPr>"
              L"\n\t\t</w:pPr>\n\t</w:p>");
}

TEST(WordSections, ThreeColumnsAndOverlapsNeverGiveNegativeSpace) {
    // The first column ends at 100 but the second starts at 90, a gap of -10 that must come out as
    // 0. The second ends at 190 and the third starts at 200, which gives 10 points or 200.
    auto block = Block({{0, 0, 100, 10}, {90, 0, 100, 10}, {200, 0, 50, 10}});
    const std::wstring text = WriteColumnSection(*block, false, false, 612, 792);
    EXPECT_NE(text.find(L"<w:col w:w=\"2000\" w:space=\"0\"/>"
                        L"\n\t\t\t\t\t<w:col w:w=\"2000\" w:space=\"200\"/><w:col w:w=\"1000\"/>"),
              std::wstring::npos);
}

TEST(WordSections, SpacerSectionCarriesTheLeftIndentAsMargin) {
    EXPECT_EQ(
        WriteContinuousSection(15, 36, false, 612, 792),
        L"\n\t<w:p>\n\t\t<w:pPr>"
        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"300\" w:lineRule=\"exact\"/>"
        L"\n\t\t\t<w:ind w:left=\"0\" w:right=\"0\"/>\n\t\t</w:pPr>\n\t</w:p>"
        L"\n\t<w:p>\n\t\t<w:pPr>"
        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
        L"\n\t\t\t<w:sectPr>"
        L"\n\t\t\t\t\t<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
        L"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
        L"w:left=\"720\" w:right=\"0\"/>"
        L"\n\t\t\t</w:sectPr>"
        L"\n\t\t</w:pPr>\n\t</w:p>");
}

TEST(WordSections, PageSectionCarriesTheBookmark) {
    // The bookmark's id is one less than the page number while its name holds the number itself:
    // page 3 gives id 2 and PageMark3.
    const std::wstring bookmark =
        L"\n\t<w:p>\n\t\t<w:pPr>"
        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>"
        L"\n\t\t\t<w:ind w:left=\"2000\" w:right=\"0\"/>\n\t\t</w:pPr>"
        L"\n\t\t<w:bookmarkStart w:id=\"2\" w:name=\"PageMark3\"/>"
        L"\n\t\t<w:bookmarkEnd w:id=\"2\"/></w:p>";
    const std::wstring section =
        L"\n\t\t\t<w:sectPr>"
        L"\n\t\t\t\t\t<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        L"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
        L"w:left=\"0\" w:right=\"0\"/>"
        L"\n\t\t\t</w:sectPr>";
    EXPECT_EQ(WritePageSection(3, 595.3f, 841.9f, false), bookmark + section);
    // With the last flag on, the same section text sits inside the properties of a paragraph of
    // its own, after the bookmark paragraph. WordprocessingML needs that for every section but the
    // document's last.
    EXPECT_EQ(WritePageSection(3, 595.3f, 841.9f, true),
              bookmark + L"\n\t<w:p>\n\t\t<w:pPr>" +
                  L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" "
                  L"w:lineRule=\"exact\"/>" +
                  section + L"\n\t\t</w:pPr>\n\t</w:p>");
}

TEST(WordSections, LeftMarginExcess) {
    const struct { float left, excess; } cases[] = {{5, 0}, {50, 44.1f}, {100, 84}, {-3, 0}};
    for (const auto& c : cases) {
        // The result travels through state kept between the two calls, so each case has to replace
        // what the one before left: -3 must read 0 although 100 has just given 84.
        UpdateMarginExcess(c.left, 10, 10, 10);
        EXPECT_FLOAT_EQ(LeftMarginExcess(), c.excess) << c.left;
    }
}

}  // namespace
