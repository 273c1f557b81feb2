// DrawingML tables: grid, spans, borders, fills and the rectangular-table guarantees.

#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/pptx/drawing_table.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/text_body.h"
#include "writers/pptx/text_boxes.h"
#include "writers/pptx/text_paragraphs.h"

using namespace testkit;
using namespace pptxtest;

namespace {

void BlackBorders(LogicTableCell& cell, float width = 1) {
    for (auto& side : cell.borders.sides) side = {0, 0, 0, 255};
    for (auto& w : cell.borders.widths) w = width;
}

std::wstring Table(SlideFixture& f, const CLogicTable& table) {
    return WriteDrawingTable(f.slide, table);
}

// The a:tc elements of row `row` (1-based).
std::vector<std::wstring> RowCells(const std::wstring& xml, int row) {
    std::size_t at = 0;
    for (int r = 0; r < row; ++r) at = xml.find(L"<a:tr ", at + 1);
    const std::size_t end = xml.find(L"</a:tr >", at);
    std::vector<std::wstring> cells;
    for (std::size_t c = xml.find(L"<a:tc", at); c < end; c = xml.find(L"<a:tc", c + 1)) {
        if (xml.compare(c, 6, L"<a:tcP") == 0) continue;
        cells.push_back(xml.substr(c, xml.find(L"</a:tc>", c) - c));
    }
    return cells;
}

TEST(PptxTable, OneCellTableIsByteExact) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({100, 120}, {50, 150}));
    BlackBorders(*table->cells[0]);
    const std::wstring side =
        L" w=\"12700\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill><a:prstDash "
        L"val=\"solid\"/>";
    const std::wstring expected =
        L"<a:tbl><a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>{2D5ABB26-0587-4C30-8999-"
        L"92F81FD0307C}</a:tableStyleId></a:tblPr><a:tblGrid><a:gridCol "
        L"w=\"1270000\"/></a:tblGrid><a:tr h=\"254000\"><a:tc><a:txBody><a:bodyPr /><a:lstStyle "
        L"/>" +
        EmptyCellParagraph() +
        L"</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\">"
        L"<a:lnL" +
        side + L"</a:lnL><a:lnR" + side + L"</a:lnR><a:lnT" + side + L"</a:lnT><a:lnB" + side +
        L"</a:lnB></a:tcPr ></a:tc></a:tr ></a:tbl>";
    EXPECT_EQ(Table(f, *table), expected);
}

// A reader sets an empty paragraph in its default size (18 points) and grows a row of the
// page's 12 points to hold it, pushing the table's last rows under what follows.
TEST(PptxTable, EmptyCellsAreOnePointHigh) {
    EXPECT_EQ(EmptyCellParagraph(),
              L"<a:p><a:pPr><a:lnSpc><a:spcPts val=\"100\"/></a:lnSpc></a:pPr>"
              L"<a:endParaRPr sz=\"100\"/></a:p>");
}

TEST(PptxTable, MergedCellOfTwoByThree) {
    SlideFixture f;
    auto table = std::make_unique<CLogicTable>();
    table->rowEdges = {0, 10, 20};
    table->columnEdges = {0, 10, 20, 30};
    AddCell(*table, 1, 1, 2, 3)->content = MakeTextLine(L"merged", 2, 2);
    const std::wstring xml = Table(f, *table);
    // The span starts at the table's top: the table's rows follow a thin one of its own.
    const auto row1 = RowCells(xml, 2);
    const auto row2 = RowCells(xml, 3);
    ASSERT_EQ(row1.size(), 3u);
    ASSERT_EQ(row2.size(), 3u);
    EXPECT_EQ(row1[0].rfind(L"<a:tc rowSpan=\"2\" gridSpan=\"3\">", 0), 0u) << row1[0];
    EXPECT_EQ(row1[1].rfind(L"<a:tc rowSpan=\"2\" hMerge=\"1\">", 0), 0u) << row1[1];
    EXPECT_EQ(row1[2].rfind(L"<a:tc rowSpan=\"2\" hMerge=\"1\">", 0), 0u) << row1[2];
    EXPECT_EQ(row2[0].rfind(L"<a:tc vMerge=\"1\" gridSpan=\"3\">", 0), 0u) << row2[0];
    EXPECT_EQ(row2[1].rfind(L"<a:tc vMerge=\"1\" hMerge=\"1\">", 0), 0u) << row2[1];
    EXPECT_EQ(row2[2].rfind(L"<a:tc vMerge=\"1\" hMerge=\"1\">", 0), 0u) << row2[2];
    EXPECT_TRUE(Has(row1[0], L"<a:t>merged</a:t>"));
    for (const auto& cell : {row1[1], row1[2], row2[0], row2[1], row2[2]}) {
        EXPECT_TRUE(Has(cell, EmptyCellParagraph()));
        EXPECT_FALSE(Has(cell, L"merged"));
    }
}

TEST(PptxTable, OneByOneHasNoSpans) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 10}, {0, 10}));
    const std::wstring xml = Table(f, *table);
    EXPECT_EQ(Count(xml, L"<a:gridCol "), 1u);
    EXPECT_EQ(Count(xml, L"<a:tr "), 1u);
    EXPECT_EQ(Count(xml, L"<a:tc>"), 1u);
    EXPECT_FALSE(Has(xml, L"Span"));
    EXPECT_FALSE(Has(xml, L"Merge"));
}

TEST(PptxTable, BorderLines) {
    struct Case {
        double red, green, blue, value;
        float width;
        int dash;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, L""},
        {0, 0, 0, 255, 0, 0,
         L"<a:lnL w=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill><a:prstDash "
         L"val=\"solid\"/></a:lnL>"},
        {255, 0, 0, 255, 2, 2,
         L"<a:lnL w=\"25400\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:prstDash "
         L"val=\"dot\"/></a:lnL>"},
        {0, 0, 0, 255, 5000, 4,
         L"<a:lnL w=\"20116800\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"
         L"<a:prstDash val=\"sysDashDotDot\"/></a:lnL>"},
        {0, 0, 0, 255, -1, 9,
         L"<a:lnL w=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill><a:prstDash "
         L"val=\"solid\"/></a:lnL>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteCellBorderLine(L"a:lnL", c.width, c.dash, c.red, c.green, c.blue, c.value),
                  c.expected);
    }
}

TEST(PptxTable, Fills) {
    struct Case {
        double red, green, blue, value;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {230, 230, 250, 255, L"<a:solidFill><a:srgbClr val=\"E6E6FA\"/></a:solidFill>"},
        {226, 226, 225, 255, L"<a:solidFill><a:srgbClr val=\"E2E2E1\"/></a:solidFill>"},
        {10, 20, 30, 0, L""},
        {255, 0, 0, 1, L"<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteCellFill(c.red, c.green, c.blue, c.value), c.expected);
    }
}

TEST(PptxTable, ColumnWidthsAreTruncated) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 10}, {0, 72.5f}));
    EXPECT_TRUE(Has(Table(f, *table), L"<a:gridCol w=\"920750\"/>"));
}

TEST(PptxTable, FirstCellKeepsAClaimedSlot) {
    SlideFixture f;
    auto table = std::make_unique<CLogicTable>();
    table->rowEdges = {0, 10};
    table->columnEdges = {0, 10, 20};
    AddCell(*table, 1, 1, 1, 2)->content = MakeTextLine(L"first", 1, 1);
    AddCell(*table, 1, 2, 1, 2)->content = MakeTextLine(L"second", 11, 1);
    const std::wstring xml = Table(f, *table);
    const auto cells = RowCells(xml, 1);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(Has(cells[1], L"hMerge"));
    EXPECT_FALSE(Has(xml, L"second"));
}

// Each row holds one a:tc per grid column, whatever the cells cover.
TEST(PptxTable, EveryRowIsRectangular) {
    SlideFixture f;
    auto table = std::make_unique<CLogicTable>();
    table->rowEdges = {0, 10, 20, 30};
    table->columnEdges = {0, 10, 20, 30};
    AddCell(*table, 1, 1, 1, 1);
    AddCell(*table, 2, 2, 3, 3)->content =
        MakeTextLine(L"late", 12, 12);  // rows 2, 3 not in column 1
    AddCell(*table, 0, 1, 1, 1);        // outside the grid
    AddCell(*table, 3, 3, 4, 4);        // past the grid
    AddCell(*table, 2, 2, 1, 1);        // reversed
    const std::wstring xml = Table(f, *table);
    EXPECT_EQ(Count(xml, L"<a:gridCol "), 3u);
    ASSERT_EQ(Count(xml, L"<a:tr "), 3u);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(RowCells(xml, row).size(), 3u) << row;
    EXPECT_TRUE(Has(xml, L"<a:tr h=\"127000\">"));
    EXPECT_TRUE(Has(xml, L"<a:t>late</a:t>"));
}

TEST(PptxTable, TableWithoutCellsWritesNothing) {
    SlideFixture f;
    auto empty = std::make_unique<CLogicTable>();
    empty->rowEdges = {0, 10};
    empty->columnEdges = {0, 10};
    EXPECT_EQ(Table(f, *empty), L"");
    auto noGrid = std::make_unique<CLogicTable>();
    noGrid->rowEdges = {0};
    noGrid->columnEdges = {0, 10};
    AddCell(*noGrid, 1, 1, 1, 1);
    EXPECT_EQ(Table(f, *noGrid), L"");
}

TEST(PptxTable, EdgesOutOfOrderGiveZeroExtents) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({20, 10}, {30, 0}));
    const std::wstring xml = Table(f, *table);
    EXPECT_TRUE(Has(xml, L"<a:gridCol w=\"0\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:tr h=\"0\">"));
}

TEST(PptxTable, CellLinksJoinTheSlideRelationships) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 20}, {0, 50}));
    CTextLine* line = MakeTextLine(L"site", 2, 2);
    auto* word = static_cast<CTextWord*>(line->children.front());
    word->linkKind = kLinkWeb;
    word->linkTarget = L"http://example.org";
    table->cells[0]->content = line;
    const std::wstring xml = Table(f, *table);
    ASSERT_EQ(f.slide.relationships.size(), 1u);
    EXPECT_TRUE(Has(xml, L"<a:hlinkClick r:id=\"rId2\"/>"));
}

// A table inside a cell becomes the paragraphs of its cells, in cell order.
TEST(PptxTable, NestedTableBecomesParagraphs) {
    SlideFixture f;
    std::unique_ptr<CLogicTable> outer(MakeGridTable({0, 100}, {0, 200}));
    auto* content = new CTextLine(kKindParagraph);
    content->members.push_back(MakeTextLine(L"before", 2, 2));
    content->members.push_back(MakeGridTable({20, 40}, {0, 50, 100}, true));
    content->members.push_back(MakeTextLine(L"after", 2, 60));
    outer->cells[0]->content = content;
    const std::wstring xml = Table(f, *outer);
    EXPECT_EQ(Count(xml, L"<a:tbl>"), 1u);
    const std::size_t before = xml.find(L">before<");
    const std::size_t r1c1 = xml.find(L">r1c1<");
    const std::size_t r1c2 = xml.find(L">r1c2<");
    const std::size_t after = xml.find(L">after<");
    ASSERT_NE(after, std::wstring::npos);
    EXPECT_LT(before, r1c1);
    EXPECT_LT(r1c1, r1c2);
    EXPECT_LT(r1c2, after);
}

}  // namespace

// A reader grows the last row a cell spans by all the cell's text when the span starts at the
// table's first row (a span starting lower has its earlier rows taken off): such a table gets a
// thin row of empty cells without borders first, and its frame starts that much higher, so its
// rows stand where the page has them.
TEST(PptxTable, ASpanFromTheFirstRowGetsAThinRowAbove) {
    struct Case {
        int r1, c1, r2, c2;
        bool lead;
    };
    const Case cases[] = {
        {1, 1, 2, 2, true},   // down and across from the top
        {1, 3, 3, 3, true},   // down only, away from the first column
        {1, 1, 1, 2, false},  // across only
        {2, 1, 3, 2, false},  // down from the second row
    };
    for (const Case& c : cases) {
        SlideFixture f;
        auto table = std::make_unique<CLogicTable>();
        table->rowEdges = {100, 118, 136, 154};
        table->columnEdges = {50, 80, 110, 140};
        AddCell(*table, c.r1, c.c1, c.r2, c.c2)->content = MakeTextLine(L"span", 52, 102);
        EXPECT_EQ(SpansRowsFromTheTop(*table), c.lead);
        const std::wstring xml = Table(f, *table);
        const std::size_t rows = c.lead ? 4 : 3;
        EXPECT_EQ(Count(xml, L"<a:tr "), rows);
        const std::wstring lead = L"<a:tr h=\"" + std::to_wstring(kLeadRowEmu) + L"\">";
        EXPECT_EQ(Has(xml, lead), c.lead);
        if (c.lead) {
            EXPECT_EQ(xml.find(L"<a:tr "), xml.find(lead));
            const auto first = RowCells(xml, 1);
            ASSERT_EQ(first.size(), 3u);
            for (const auto& cell : first) {
                EXPECT_EQ(cell.rfind(L"<a:tc>", 0), 0u) << cell;
                for (const wchar_t* side : {L"<a:lnL", L"<a:lnR", L"<a:lnT", L"<a:lnB"}) {
                    EXPECT_FALSE(Has(cell, side)) << cell;
                }
                EXPECT_TRUE(Has(cell, EmptyCellParagraph()));
            }
            const std::wstring span = L"rowSpan=\"" + std::to_wstring(c.r2 - c.r1 + 1) + L"\"";
            EXPECT_TRUE(Has(RowCells(xml, 1 + c.r1)[c.c1 - 1], span));
        }
        // The frame: its top above the table's by the thin row, its foot at the table's.
        const std::wstring frame = WriteTableFrame(f.slide, *table, 9);
        const std::size_t at = frame.find(L"<a:off ");
        ASSERT_NE(at, std::wstring::npos);
        const long y = std::stol(frame.substr(frame.find(L"y=\"", at) + 3));
        const long h = std::stol(frame.substr(frame.find(L"cy=\"", at) + 4));
        const long shift = c.lead ? kLeadRowEmu : 0;
        EXPECT_NEAR(y, 100 * 12700 - shift, 2);
        EXPECT_NEAR(y + h, 154 * 12700, 2);
    }
}

// A reader wraps a table cell's text that it sets wider than the cell: a line whose letters it
// measures wider than the page's (the page's clip cut the last one in half) has them drawn
// closer by letter spacing, blanks too, and a line that fits keeps its letters as they are.
// With the fake measure a size-10 letter or blank is 5 points wide.
TEST(PptxTable, ACellLineWiderThanThePagesIsDrawnCloser) {
    struct Case {
        float cut;  // how much narrower the page's last word is than its measure
        const wchar_t* spacing;
    };
    // 3 points over, half a point more for the reader's rounding, over 14 letters and blanks:
    // 25 hundredths of a point a letter; 10 over: 75.
    const Case cases[] = {{3, L" spc=\"-25\""}, {10, L" spc=\"-75\""}, {0, nullptr}};
    for (const Case& c : cases) {
        SlideFixture f;
        std::unique_ptr<CLogicTable> table(MakeGridTable({100, 120}, {50, 200}));
        FontSpec font;
        font.size = 10;
        table->cells[0]->content = MakeLine({MakeWord(L"Delivered", 52, 104, 45, 12, font),
                                             MakeWord(L"Quan", 102, 104, 20 - c.cut, 12, font)});
        const std::wstring xml = Table(f, *table);
        ASSERT_TRUE(Has(xml, L">Quan<")) << c.cut;
        if (c.spacing) {
            EXPECT_EQ(Count(xml, c.spacing), 3u) << c.cut;  // both words and the blank
        } else {
            EXPECT_FALSE(Has(xml, L" spc=")) << c.cut;
        }
    }
    // The same line in a text box, which is not wrapped, keeps its letters.
    SlideFixture f;
    FontSpec font;
    font.size = 10;
    std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"Delivered", 52, 104, 45, 12, font),
                                              MakeWord(L"Quan", 102, 104, 17, 12, font)}));
    EXPECT_FALSE(Has(WriteLineParagraph(f.slide, *line, 52, 12), L" spc="));
}
