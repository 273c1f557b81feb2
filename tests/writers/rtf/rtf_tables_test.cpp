/*
 * Checks the RTF that WriteRtfCell and WriteRtfTable produce for table rows, mostly by exact
 * string. The tests build a CLogicTable from row and column edges plus cells, pass it with a
 * fixture's writer to WriteRtfTable, and compare row headers, cell definitions and text. Edges are
 * in points and the output in twips, so numbers grow by a factor of 20. Cell rows and columns
 * count from 1, while \irow counts from 0.
 */
#include <gtest/gtest.h>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "writers/rtf/rtf_tables.h"

namespace {

using namespace testkit;
using rtftest::RtfFixture;

TEST(RtfTables, CellWithTwoBordersExample) {
    LogicTableCell cell;
    cell.firstRow = cell.lastRow = cell.firstColumn = cell.lastColumn = 1;
    // Just these two sides get a line, so the expected text has \clbrdrl and \clbrdrb but no top
    // or right border. A width of 0.5 becomes \brdrw10, and the right boundary of 100 becomes
    // \cellx2000.
    for (int side : {kSideLeft, kSideBottom}) {
        cell.borders.sides[side].lineValue = 255;
        cell.borders.widths[side] = 0.5f;
    }
    RtfCellColors colors{2, 2, 2, 2, 0};
    EXPECT_EQ(WriteRtfCell(RtfVariant::kText, true, cell, 100, "ab", false, colors),
              "\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf2\\brdrw10\n\\clbrdrb\\brdrs\\brdrcf2"
              "\\brdrw10\n\\cltxlrtb\\cellx2000 ab\\cell");
    // OCR pages: truncated widths and a blank before the cell end.
    cell.borders.widths[kSideLeft] = 0.549f;
    // 0.549 * 20 is 10.98, which the OCR variant cuts to 10 instead of rounding to 11.
    EXPECT_EQ(WriteRtfCell(RtfVariant::kOcr, true, cell, 100, "ab", false, colors),
              "\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf2\\brdrw10\n\\clbrdrb\\brdrs\\brdrcf2"
              "\\brdrw10\n\\cltxlrtb\\cellx2000 ab \\cell");
    cell.fillValue = 1;
    colors.fill = 5;
    // Shading has to stand between the borders and \cltxlrtb, so the search string covers both
    // control words instead of \clcbpat5 alone.
    EXPECT_NE(WriteRtfCell(RtfVariant::kText, true, cell, 100, "", false, colors)
                  .find("\n\\clcbpat5\n\\cltxlrtb"),
              std::string::npos);
}

TEST(RtfTables, PlainTwoByTwoTable) {
    RtfFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({10, 30, 50}, {20, 70, 120}));
    // Row height is the difference of neighbouring edges: (30 - 10) * 20 = 400, negative because
    // RTF reads a negative \trrh as an exact height. The indent is the first column edge, 20 * 20
    // = 400.
    const std::string row0 = "\n\\trowd\\irow0\\trgaph0\\trrh-400\\trql\\trleft400";
    const std::string row1 = "\n\\trowd\\irow1\\trgaph0\\trrh-400\\trql\\trleft400";
    // \cellx holds the cell's right edge, not its width: 70 gives 1400 and 120 gives 2400, both
    // measured from the same origin as \trleft.
    const std::string cells =
        "\n\\clvertalt\n\\cltxlrtb\\cellx1400 \\cell"
        "\n\\clvertalt\n\\cltxlrtb\\cellx2400 \\cell";
    EXPECT_EQ(WriteRtfTable(f.w, *table, false, 0, 0),
              row0 + cells + "\\row" + row1 + cells + "\\row\\pard");
}

TEST(RtfTables, MergedCellsSpanRowsOnceAndColumnsByTheirBoundary) {
    RtfFixture f;
    CLogicTable table;
    table.rowEdges = {0, 10, 20, 30};
    table.columnEdges = {0, 50, 100};
    // AddCell takes first row, first column, last row, last column, so this cell covers rows 1 to
    // 3 of column 1.
    LogicTableCell* tall = AddCell(table, 1, 1, 3, 1);
    tall->content = MakeTextLine(L"tall", 2, 2);
    AddCell(table, 1, 2, 1, 2);
    AddCell(table, 2, 2, 2, 2);
    AddCell(table, 3, 2, 3, 2);
    const std::string got = WriteRtfTable(f.w, table, false, 0, 0);
    EXPECT_RTF_OK("{" + got + "}");
    // The spanning cell's text comes once, in its first row.
    size_t count = 0;
    for (size_t at = got.find("tall"); at != std::string::npos; at = got.find("tall", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_NE(got.find("\\irow0\\trgaph0\\trrh-200\\trql\\trleft0\n\\clvmgf\n\\clvertalt"),
              std::string::npos);
    // A continuation row still defines the merged cell with its own \cellx1000 and an empty \cell;
    // without them the second column's cell would move into the first column's place.
    EXPECT_NE(got.find("\\irow1\\trgaph0\\trrh-200\\trql\\trleft0\n\\clvmrg\n\\clvertalt\n"
                       "\\cltxlrtb\\cellx1000 \\cell"),
              std::string::npos);
    EXPECT_NE(got.find("\\irow2\\trgaph0\\trrh-200\\trql\\trleft0\n\\clvmrg"), std::string::npos);

    CLogicTable wide;
    wide.rowEdges = {0, 10};
    wide.columnEdges = {0, 50, 100};
    // A cell across columns needs no merge word: one definition ending at the last column's edge,
    // 100 * 20 = 2000, covers both.
    AddCell(wide, 1, 1, 1, 2);
    EXPECT_EQ(WriteRtfTable(f.w, wide, false, 0, 0),
              "\n\\trowd\\irow0\\trgaph0\\trrh-200\\trql\\trleft0\n\\clvertalt\n\\cltxlrtb"
              "\\cellx2000 \\cell\\row\\pard");
}

TEST(RtfTables, CellsOutsideTheGridAreSkipped) {
    RtfFixture f;
    CLogicTable table;
    table.rowEdges = {0, 10};
    table.columnEdges = {0, 50};
    AddCell(table, 1, 1, 1, 1);
    // Each of these four breaks the one-by-one grid differently: column 2 is past the end, row 0
    // is before the start, rows 2 to 3 lie below, and last column 0 precedes first column 1.
    AddCell(table, 1, 2, 1, 2);
    AddCell(table, 0, 1, 1, 1);
    AddCell(table, 2, 1, 3, 1);
    AddCell(table, 1, 1, 1, 0);
    const std::string got = WriteRtfTable(f.w, table, false, 0, 0);
    EXPECT_EQ(got,
              "\n\\trowd\\irow0\\trgaph0\\trrh-200\\trql\\trleft0\n\\clvertalt\n\\cltxlrtb"
              "\\cellx1000 \\cell\\row\\pard");
}

TEST(RtfTables, InATextBoxRowsHaveNoIndentAndBoundariesAreRelative) {
    RtfFixture f;
    std::unique_ptr<CLogicTable> table(MakeGridTable({100, 120}, {200, 250}));
    // The box's left edge, 200, is taken off the boundary: (250 - 200) * 20 = 1000. \trleft is
    // absent here.
    EXPECT_EQ(WriteRtfTable(f.w, *table, true, 200, 100),
              "\n\\trowd\\irow0\\trgaph0\\trrh-400\\trql\n\\clvertalt\n\\cltxlrtb\\cellx1000 "
              "\\cell\\row\\pard");
}

// A table inside a cell: its cells become paragraphs of the outer cell; the outer table's rows
// survive whole.
TEST(RtfTables, NestedTableCellsBecomeParagraphsOfTheOuterCell) {
    for (RtfVariant variant : {RtfVariant::kText, RtfVariant::kOcr}) {
        RtfFixture f(variant);
        CLogicTable outer;
        outer.rowEdges = {0, 100, 120};
        outer.columnEdges = {0, 200};
        LogicTableCell* cell = AddCell(outer, 1, 1, 1, 1);
        CLogicTable* inner = MakeGridTable({10, 30, 50}, {10, 60}, true);
        cell->content = MakeContainer(
            kKindParagraph, {MakeContainer(kKindGroup, {inner, MakeTextLine(L"below", 2, 60)})});
        LogicTableCell* second = AddCell(outer, 2, 1, 2, 1);
        second->content = MakeTextLine(L"after", 2, 102);
        const std::string got = WriteRtfTable(f.w, outer, false, 0, 0);
        EXPECT_RTF_OK("{" + got + "}");
        for (const char* text : {"r1c1", "r2c1", "below", "after"})
            EXPECT_NE(got.find(text), std::string::npos) << text;
        size_t rows = 0;
        for (size_t at = got.find("\\row"); at != std::string::npos; at = got.find("\\row", at + 1))
            if (got.compare(at, 5, "\\rowd") != 0) ++rows;
        EXPECT_EQ(rows, 2u);
        // A second \irow0 would mean that the inner table had started rows of its own.
        EXPECT_EQ(got.find("\\irow0", got.find("\\irow0") + 1), std::string::npos);
    }
}

}  // namespace
