/*
 * Checks the table markup, first with a fixed paragraph as the content of the cells and then with
 * real content written through the paragraph writer. Grids are built from row edges and column
 * edges in points, and the tests swap cells, borders or content before writing. Most checks search
 * for fragments of the text, so attribute order and even the double blanks in the expected strings
 * matter. Widths, heights and indents are in twentieths of a point, border sizes in eighths.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/page_builder.h"
#include "writers/docx/word_paragraphs.h"
#include "writers/docx/word_tables.h"

namespace {

using namespace testkit;

using docxtest::Count;

// The w:tr elements of a table text, in order.
std::vector<std::wstring> Rows(const std::wstring& table) {
    return docxtest::Elements(table, L"w:tr");
}

// Writes the table with a callback that gives the same short paragraph for any cell, so a failure
// points to the table markup and not to the content writer. The origin is a position in points
// from which the table's indent is measured.
std::wstring Plain(const CLogicTable& table, bool inTextBox = false, float origin = 0) {
    return WriteTable(table, inTextBox, origin,
                      [](const LogicTableCell&) { return std::wstring(L"<w:p>X</w:p>"); });
}

TEST(WordTables, MergedCellCoversItsRowsInTheSlotOfItsFirstColumn) {
    // Five row edges and four column edges make a grid of 4 rows, each 10 points high, and 3
    // columns, each 50 wide.
    std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10, 20, 30, 40}, {0, 50, 100, 150}));
    // The list holds plain pointers, so the ready-made cells are deleted before it is cleared.
    for (auto* c : t->cells) delete c;
    t->cells.clear();
    for (int c = 1; c <= 3; ++c) AddCell(*t, 1, c, 1, c);
    // The numbers are first row, first column, last row, last column, counted from 1 and
    // inclusive. This cell covers rows 2 to 4 and columns 1 to 2.
    AddCell(*t, 2, 1, 4, 2);
    for (int r = 2; r <= 4; ++r) AddCell(*t, r, 3, r, 3);
    const std::vector<std::wstring> rows = Rows(Plain(*t));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Count(rows[0], L"<w:tc>"), 3u);
    // Two columns of 50 points make 100 points, written as 2000 with a span of 2.
    const std::wstring merged =
        L"<w:tc><w:tcPr><w:tcW  w:w=\"2000\" w:type=\"dxa\"/><w:gridSpan w:val=\"2\"/>";
    // Row indexes start at 0 here, so 1 to 3 are the table's rows 2 to 4. Each has two cells, the
    // merged one and the one in column 3, and the merged one must come first, straight after the
    // row height of 10 points or 200.
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Count(rows[r], L"<w:tc>"), 2u);
        EXPECT_EQ(rows[r].find(L"<w:tr><w:trPr><w:trHeight  w:val=\"200\" w:hRule=\"exact\"/>"
                               L"</w:trPr>" +
                               merged),
                  0u);
    }
    EXPECT_NE(rows[1].find(L"<w:vMerge w:val=\"restart\"/>"), std::wstring::npos);
    EXPECT_NE(rows[1].find(L"</w:tcPr><w:p>X</w:p></w:tc>"), std::wstring::npos);
    // The lower rows of a vertical merge still need a cell in the same place. It has vMerge
    // without "restart" and an empty paragraph, as the content is written once, in the top row.
    for (int r = 2; r <= 3; ++r) {
        EXPECT_NE(rows[r].find(L"<w:vMerge /><w:tcBorders>"), std::wstring::npos);
        EXPECT_NE(rows[r].find(L"</w:tcPr><w:p><w:pPr /></w:p></w:tc>"), std::wstring::npos);
    }
}

TEST(WordTables, PropertiesAndGridInTheSchemasOrder) {
    std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10}, {72, 122.5f}));
    // The indent is the table's left edge less the origin: 72 - 10 = 62 points, or 1240. The
    // column is 122.5 - 72 = 50.5 points wide, or 1010.
    EXPECT_EQ(Plain(*t, false, 10)
                  .find(L"<w:tbl><w:tblPr><w:tblW  w:w=\"0\" w:type=\"auto\"/>"
                        L"<w:jc w:val=\"left\"/><w:tblInd  w:w=\"1240\" w:type=\"dxa\"/>"
                        L"<w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
                        L"<w:top  w:type=\"dxa\" w:w=\"0\"/><w:left  w:type=\"dxa\" w:w=\"0\"/>"
                        L"<w:bottom  w:type=\"dxa\" w:w=\"0\"/>"
                        L"<w:right  w:type=\"dxa\" w:w=\"0\"/></w:tblCellMar>"
                        L"<w:tblLook w:val=\"01E0\"/></w:tblPr>"
                        L"<w:tblGrid><w:gridCol w:w=\"1010\"/></w:tblGrid><w:tr>"),
              0u);
    // in a text box no indent; left of the origin a negative one
    EXPECT_EQ(Count(Plain(*t, true), L"w:tblInd"), 0u);
    // An origin of 80 lies right of the table's edge at 72, so the indent is -8 points, or -160.
    EXPECT_NE(Plain(*t, false, 80).find(L"<w:tblInd  w:w=\"-160\""), std::wstring::npos);
}

TEST(WordTables, BordersAndShading) {
    std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10}, {0, 50}));
    LogicTableCell& c = *t->cells.front();
    // Sizes are widths times 8, so 0.75 gives 6 and 2 gives 16. The bottom and right sides, which
    // get no colour, are written as "nil".
    c.borders.sides[kSideLeft] = {255, 0, 0, 255};
    c.borders.styles[kSideLeft] = kDashDotted;
    c.borders.widths[kSideLeft] = 0.75f;
    c.borders.sides[kSideTop] = {0, 0, 0, 255};
    c.borders.styles[kSideTop] = kDashDot;
    c.borders.widths[kSideTop] = 2;
    c.fillRed = c.fillGreen = c.fillBlue = 240;
    // The fill colour is set by now but fillValue is not, and the expected text closes the cell
    // properties right after the borders. So the colour alone gives no shading.
    std::wstring text = Plain(*t);
    EXPECT_NE(text.find(L"<w:tcBorders>"
                        L"<w:top w:space=\"0\" w:color=\"000000\" w:val=\"dotDash\" w:sz=\"16\"/>"
                        L"<w:left w:space=\"0\" w:color=\"FF0000\" w:val=\"dotted\" w:sz=\"6\"/>"
                        L"<w:bottom w:space=\"0\" w:color=\"auto\" w:val=\"nil\" w:sz=\"0\"/>"
                        L"<w:right w:space=\"0\" w:color=\"auto\" w:val=\"nil\" w:sz=\"0\"/>"
                        L"</w:tcBorders></w:tcPr>"),
              std::wstring::npos)
        << text;
    c.fillValue = 255;
    text = Plain(*t);
    EXPECT_NE(text.find(L"</w:tcBorders><w:shd  w:val=\"clear\" w:color=\"auto\" "
                        L"w:fill=\"F0F0F0\"/></w:tcPr>"),
              std::wstring::npos);
}

// Eighths of a point, never heavier than the page's line (a heavier border makes LibreOffice's
// row taller and pushes the page down); a drawn line under an eighth keeps the least size.
TEST(WordTables, BorderSizeInEighthsNoHeavierThanThePage) {
    // 0.996 points is 7.97 eighths and is cut to 7 instead of rounded to 8, while 0.11 is 0.88
    // eighths and still gives 1.
    const struct {
        float width;
        const wchar_t* size;
    } cases[] = {{0.996f, L"7"}, {1.0f, L"8"}, {0.5f, L"4"}, {0.11f, L"1"},
                 {0.05f, L"0"},  {0.0f, L"0"}, {-1.0f, L"0"}};
    for (const auto& c : cases) {
        std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10}, {0, 50}));
        LogicTableCell& cell = *t->cells.front();
        // The opaque colour makes this a drawn side, so every case expects the value "single",
        // even those whose size is 0.
        cell.borders.sides[kSideBottom] = {0, 0, 0, 255};
        cell.borders.widths[kSideBottom] = c.width;
        const std::wstring text = Plain(*t);
        const std::wstring want =
            L"<w:bottom w:space=\"0\" w:color=\"000000\" w:val=\"single\" w:sz=\"" +
            std::wstring(c.size) + L"\"/>";
        EXPECT_NE(text.find(want), std::wstring::npos) << c.width << "\n" << text;
    }
}

TEST(WordTables, SpanningCellWidthComesFromItsOuterEdges) {
    // A column of 10.03 points is 200.6 twentieths, cut to 200. The spanning cell measures 20.06
    // points from edge to edge, which gives 401; adding the two cut columns would give 400.
    std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10}, {0, 10.03f, 20.06f}));
    for (auto* c : t->cells) delete c;
    t->cells.clear();
    AddCell(*t, 1, 1, 1, 2);
    const std::wstring text = Plain(*t);
    EXPECT_NE(text.find(L"<w:gridCol w:w=\"200\"/><w:gridCol w:w=\"200\"/>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<w:tcW  w:w=\"401\""), std::wstring::npos);
    // The cell spans columns but stays in one row, so no vertical merge may appear.
    EXPECT_EQ(Count(text, L"vMerge"), 0u);
}

TEST(WordTables, BrokenTablesWriteWhatIsSound) {
    // no cells: nothing at all
    std::unique_ptr<CLogicTable> empty(MakeGridTable({0, 10}, {0, 10}));
    for (auto* c : empty->cells) delete c;
    empty->cells.clear();
    EXPECT_EQ(Plain(*empty), L"");
    std::unique_ptr<CLogicTable> none(new CLogicTable);
    EXPECT_EQ(Plain(*none), L"");

    // cells outside the grid are skipped; a row without a cell in column 1 keeps its others
    std::unique_ptr<CLogicTable> t(MakeGridTable({0, 10, 20}, {0, 10, 20}));
    for (auto* c : t->cells) delete c;
    t->cells.clear();
    // This cell and the next fit the grid of 2 rows and 2 columns. The other three do not: one
    // lies in column 3, one starts in row 0, and one ends in row 1 although it starts in row 2.
    AddCell(*t, 1, 1, 1, 2);
    AddCell(*t, 2, 2, 2, 2);
    AddCell(*t, 2, 3, 2, 3);
    AddCell(*t, 0, 1, 1, 1);
    AddCell(*t, 2, 2, 1, 2);
    const std::vector<std::wstring> rows = Rows(Plain(*t));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Count(rows[0], L"<w:tc>"), 1u);
    // Row 2 has nothing in column 1, yet its cell in column 2 must still be written.
    EXPECT_EQ(Count(rows[1], L"<w:tc>"), 1u);
}

TEST(WordTables, CellContentAlwaysEndsWithAParagraph) {
    WordTableGrid grid(1, 1);
    LogicTableCell cell;
    cell.firstRow = cell.firstColumn = cell.lastRow = cell.lastColumn = 1;
    // Word expects a paragraph as the last element of a cell. Content that ends with a table gets
    // an empty one after it, and so does content that is empty. Slot 0 is row 1, column 1.
    WriteCellSlots(cell, grid, L"<w:tbl>inner</w:tbl>", {0, 10}, {0, 10});
    EXPECT_NE(grid.slotTexts[0].find(L"</w:tbl><w:p><w:pPr/></w:p></w:tc>"), std::wstring::npos);
    WriteCellSlots(cell, grid, L"", {0, 10}, {0, 10});
    EXPECT_NE(grid.slotTexts[0].find(L"</w:tcPr><w:p><w:pPr/></w:p></w:tc>"), std::wstring::npos);
}

TEST(WordTables, ParagraphHoldingATableIsTheTableWithNestedIndentsFromTheCell) {
    CLogicTable* inner = MakeGridTable({20, 30}, {130, 160}, true);
    CLogicTable* outer = MakeGridTable({10, 50}, {100, 200, 300}, true);
    // The outer table was built with content in its cells, so the first cell's content is deleted
    // before the container with the inner table takes its place.
    delete outer->cells.front()->content;
    outer->cells.front()->content = MakeContainer(kKindParagraph, {inner});
    std::unique_ptr<CTextLine> item(MakeContainer(kKindParagraph, {outer}));
    DocxLinks links;
    std::wstring text;
    WriteParagraph(text, *item, true, false, 1, false, links);
    // No paragraph element may open before the table, as a w:tbl cannot stand inside a w:p.
    EXPECT_EQ(text.find(L"<w:tbl>"), 0u);
    EXPECT_EQ(Count(text, L"<w:tbl>"), 2u);
    EXPECT_EQ(Count(text, L"w:type=\"column\""), 0u);
    EXPECT_NE(text.find(L"<w:tblInd  w:w=\"2000\""), std::wstring::npos);  // page table
    // The inner table starts at 130 and the cell that holds it at 100. Measured from the page its
    // indent would be 2600.
    EXPECT_NE(text.find(L"<w:tblInd  w:w=\"600\""), std::wstring::npos);  // 30 points into its cell
    EXPECT_NE(text.find(L"<w:t>r1c2</w:t>"), std::wstring::npos);
    EXPECT_NE(text.find(L"</w:tbl><w:p><w:pPr/></w:p></w:tc>"), std::wstring::npos);
}

TEST(WordTables, CellWithoutContentHoldsAnEmptyParagraph) {
    LogicTableCell cell;
    DocxLinks links;
    // The content of this cell was never set, and the result is still the one paragraph a cell
    // needs.
    EXPECT_EQ(WriteCellContent(cell, 0, 1, links), L"<w:p><w:pPr/></w:p>");
}

}  // namespace
