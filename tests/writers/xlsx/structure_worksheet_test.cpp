// Worksheet parts: cells, numbers, widths, heights and the short form of an empty table.

#include <gtest/gtest.h>

#include "sheet_fixtures.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/number_format.h"
#include "writers/xlsx/structure_styles.h"
#include "writers/xlsx/structure_worksheet.h"

namespace nsPDFData {
namespace {

using xlsxtest::TableMaker;

// Builds worksheet XML from small tables and looks for exact cells, sizes and indices in it. A
// Sheet keeps the shared strings and the style pool that a build fills, so a test can check the
// indices in the XML against what was stored. Cell formats count from 2, after the two fixed ones,
// and shared strings count from 0. ColumnWidth and RowHeight are also called directly with a
// table, and one test passes the filled pool on to the styles part to see that both parts agree.
const std::wstring kStart =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    L"\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
// The r:id in pageSetup depends on the r prefix that kStart declares on the root element.
const std::wstring kEnd =
    L"\n\t<phoneticPr fontId=\"1\" type=\"noConversion\"/>"
    L"\n\t<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    L"footer=\"0.3\"/>"
    L"\n\t<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
    L"verticalDpi=\"200\" r:id=\"rId1\"/>\n</worksheet>";

struct Sheet {
    SharedStrings strings;
    StylePool pool;

    // The state works on this object's own strings and pool, so a second build on the same Sheet
    // continues with what the first one stored. Tests that expect index 0 or format 2 therefore
    // start with a fresh Sheet.
    std::wstring Build(const CTable& table, bool selected = true) {
        WorksheetState state{strings, pool, {testkit::FakeMeasure, false}};
        WorksheetShape shape;
        shape.selected = selected;
        return BuildWorksheetXml(table, state, shape);
    }
};

TEST(StructureWorksheetTest, WritesTheWholeSheetOfASmallTable) {
    TableMaker maker({0, 20, 40}, {0, 50, 100});
    maker.Cell(1, 1, L"12", 0, 0, 14, 12);
    maker.Cell(1, 2, L"abc", 50, 0, 21, 12);
    maker.Cover(2, 2);
    Sheet sheet;
    // A2 is an empty slot and gets the bordered format 1, while B2 is marked as covered and gets
    // the borderless format 0. Column B is last: its item is 21 wide, which is below the minimum,
    // so it gets 8.38 * 1.2 = 10.056.
    EXPECT_EQ(sheet.Build(maker.table()),
              kStart +
                  L"\n\t<dimension ref=\"A1:B2\"/>\n\t<sheetViews>"
                  L"\n\t\t<sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                  L"\n\t\t\t<selection activeCell=\"A1\" sqref=\"A1\"/>\n\t\t</sheetView>"
                  L"\n\t</sheetViews>\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/>"
                  L"\n\t<cols>\n\t\t<col min=\"1\" max=\"1\" width=\"8.380\" customWidth=\"1\"/>"
                  L"\n\t\t<col min=\"2\" max=\"2\" width=\"10.056\" customWidth=\"1\"/>\n\t</cols>"
                  L"\n\t<sheetData>"
                  L"\n\t\t<row r=\"1\" spans=\"1:2\" ht=\"13.500\" customHeight=\"1\">"
                  L"\n\t\t\t<c r=\"A1\" s=\"2\">\n\t\t\t\t<v>12</v>\n\t\t\t</c>"
                  L"\n\t\t\t<c r=\"B1\" s=\"2\" t=\"s\">\n\t\t\t\t<v>1</v>\n\t\t\t</c>"
                  L"\n\t\t</row>"
                  L"\n\t\t<row r=\"2\" spans=\"1:2\" ht=\"13.500\" customHeight=\"1\">"
                  L"\n\t\t\t<c r=\"A2\" s=\"1\"/>\n\t\t\t<c r=\"B2\" s=\"0\"/>\n\t\t</row>"
                  L"\n\t</sheetData>" +
                  kEnd);
    // The number still took a shared string, so the text cell has index 1.
    EXPECT_EQ(sheet.strings.count, 2);
    // Both cells have the same look, so they share one pooled format and both carry s="2".
    EXPECT_EQ(sheet.pool.size(), 1u);
}

TEST(StructureWorksheetTest, EmptyTableGivesTheShortSheet) {
    Sheet sheet;
    EXPECT_EQ(sheet.Build(CTable()),
              kStart +
                  L"\n\t<dimension ref=\"A1\"/>\n\t<sheetViews>"
                  L"\n\t\t<sheetView workbookViewId=\"0\"/>\n\t</sheetViews>"
                  L"\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>" +
                  kEnd);
}

TEST(StructureWorksheetTest, OnlyTheFirstSheetOpensSelected) {
    TableMaker maker({0, 20}, {0, 50});
    maker.Cell(1, 1, L"a", 0, 0, 10, 12);
    Sheet sheet;
    EXPECT_NE(sheet.Build(maker.table(), true).find(L"tabSelected=\"1\""), std::wstring::npos);
    EXPECT_EQ(sheet.Build(maker.table(), false).find(L"tabSelected"), std::wstring::npos);
}

// The expected values fit the item's width divided by 7, with 8.38 as the least: 140 / 7 = 20. A
// column before the last stops at about 25.14, so 210 gives 25.139 and not 30. The last column has
// no such stop and is widened by 1.2, so 210 gives 30 * 1.2 = 36, and 5000 ends at 255, the widest
// column a spreadsheet allows.
TEST(StructureWorksheetTest, ColumnWidthsFollowTheWidestItem) {
    const struct {
        float itemWidth;
        bool last;
        const wchar_t* width;
    } cases[] = {
        {140, false, L"20.000"}, {210, false, L"25.139"}, {210, true, L"36.000"},
        {20, false, L"8.380"},   {20, true, L"10.056"},   {5000, true, L"255.000"},
    };
    for (const auto& c : cases) {
        TableMaker maker({0, 20}, {0, 300, 600});
        maker.Cell(1, c.last ? 2 : 1, L"w", c.last ? 300.0f : 0.0f, 0, c.itemWidth, 12);
        // Cell counts columns from 1 but ColumnWidth counts from 0, hence 1 for the second column
        // here.
        EXPECT_EQ(FloatToText(ColumnWidth(maker.table(), c.last ? 1 : 0)), c.width)
            << c.itemWidth << " " << c.last;
    }
    // Six row edges and four column edges make five rows and three columns, so the far corner is
    // C5.
    TableMaker dimension({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3});
    dimension.Cell(5, 3, L"w", 0, 0, 1, 1);
    Sheet sheet;
    EXPECT_NE(sheet.Build(dimension.table()).find(L"<dimension ref=\"A1:C5\"/>"),
              std::wstring::npos);
}

TEST(StructureWorksheetTest, RowHeightsStayBetweenThirteenAndAHalfAndTwentySeven) {
    const struct {
        float itemHeight;
        float height;
    } cases[] = {{9, 13.5f}, {20, 20}, {40, 27}};
    for (const auto& c : cases) {
        TableMaker maker({0, 20, 40}, {0, 50});
        maker.Cell(2, 1, L"w", 0, 20, 10, c.itemHeight);
        EXPECT_FLOAT_EQ(RowHeight(maker.table(), 1), c.height);
        // RowHeight counts rows from 0. Row 0 has no cell here and still gets the minimum height.
        EXPECT_FLOAT_EQ(RowHeight(maker.table(), 0), 13.5f);
    }
}

// A number cell has no t attribute, so a search string that closes the tag right after s="2"
// matches only numbers. The value may be rewritten, as -.5 becomes -0.5. Two words, a trailing
// point or leading zeros keep the cell as text, because a number would lose part of what the page
// shows.
TEST(StructureWorksheetTest, OnlySingleWordNumbersBecomeNumberCells) {
    const struct {
        const wchar_t* text;
        const wchar_t* cell;
    } cases[] = {
        {L"12", L"s=\"2\">\n\t\t\t\t<v>12</v>"},
        {L"-.5", L"s=\"2\">\n\t\t\t\t<v>-0.5</v>"},
        {L"12 34", L"s=\"2\" t=\"s\">\n\t\t\t\t<v>0</v>"},
        {L"5.", L"s=\"2\" t=\"s\">\n\t\t\t\t<v>0</v>"},
        {L"007", L"s=\"2\" t=\"s\">\n\t\t\t\t<v>0</v>"},
    };
    for (const auto& c : cases) {
        TableMaker maker({0, 20}, {0, 50});
        maker.Cell(1, 1, c.text, 0, 0, 10, 12);
        // A new Sheet for each case keeps the expected format at 2 and the shared string at 0.
        Sheet sheet;
        EXPECT_NE(sheet.Build(maker.table()).find(c.cell), std::wstring::npos) << c.text;
    }
}

// Numbers whose General look differs from the page's text get a format of their own (pooled
// first here, so the General format comes fourth), one per
// format code, named in the styles part; a signed zero stays text.
TEST(StructureWorksheetTest, NumbersKeepTheirTextInTheSheetAndItsStyles) {
    TableMaker maker({0, 20, 40}, {0, 50, 100, 150});
    maker.Cell(1, 1, L"58.20", 0, 0, 10, 12);
    maker.Cell(1, 2, L"+14", 50, 0, 10, 12);
    maker.Cell(1, 3, L".78", 100, 0, 10, 12);
    maker.Cell(2, 1, L"1.10", 0, 20, 10, 12);
    maker.Cell(2, 2, L"+0", 50, 20, 10, 12);
    maker.Cell(2, 3, L"7", 100, 20, 10, 12);
    Sheet sheet;
    const std::wstring xml = sheet.Build(maker.table());
    // The s value is the format's place in the pool plus 2. 58.20 and 1.10 both show two decimals
    // and share format 2, while +14 and .78 add formats 3 and 4. The text +0 and the plain 7 share
    // the General format, 5.
    for (const wchar_t* cell : {
             L"<c r=\"A1\" s=\"2\">\n\t\t\t\t<v>58.20</v>",
             L"<c r=\"B1\" s=\"3\">\n\t\t\t\t<v>14</v>",
             L"<c r=\"C1\" s=\"4\">\n\t\t\t\t<v>0.78</v>",
             L"<c r=\"A2\" s=\"2\">\n\t\t\t\t<v>1.10</v>",
             L"<c r=\"B2\" s=\"5\" t=\"s\">",
             L"<c r=\"C2\" s=\"5\">\n\t\t\t\t<v>7</v>",
         }) {
        EXPECT_NE(xml.find(cell), std::wstring::npos) << cell;
    }
    // The signed zero's shared string is its printed text.
    EXPECT_NE(sheet.strings.utf8.find("+0"), std::string::npos);
    ASSERT_EQ(sheet.pool.size(), 4u);
    const std::wstring styles = BuildStructureStylesXml(sheet.pool);
    // The plus sign is a quoted literal in the format code, and its quotes are escaped because the
    // code stands in an attribute. The list comes before the fonts, as the schema orders it.
    EXPECT_NE(styles.find(L"<numFmts count=\"3\">"
                          L"\n\t\t<numFmt numFmtId=\"176\" formatCode=\"0.00\"/>"
                          L"\n\t\t<numFmt numFmtId=\"177\" formatCode=\"&quot;+&quot;0\"/>"
                          L"\n\t\t<numFmt numFmtId=\"178\" formatCode=\"#.00\"/>"
                          L"\n\t</numFmts>\n\t<fonts"),
              std::wstring::npos)
        << styles;
    // The cell format has to name the same id as the list entry, or the cell would lose its plus
    // sign.
    EXPECT_NE(styles.find(L"<xf numFmtId=\"177\""), std::wstring::npos);
}

}  // namespace
}  // namespace nsPDFData

namespace nsPDFData {
namespace {

// A cell of two lines 30 points apart, its item at y 100 in a table whose edges start at 0.
TEST(StructureWorksheetTest, CombinedSheetsMeasureMultiLineCellsFromTheItem) {
    // The second line starts at 142 and the first ends at 100 + 12 = 112, which leaves the 30
    // points between them. The item stays owned here and is declared before the table, so it
    // outlives the cell that points to it.
    std::unique_ptr<CTextLine> item(testkit::MakeContainer(
        kKindParagraph, {testkit::MakeLine({testkit::MakeWord(L"top", 0, 100, 20, 12)}),
                         testkit::MakeLine({testkit::MakeWord(L"end", 0, 142, 20, 12)})}));
    CTable table;
    table.rowEdges = {0, 8.38f};
    table.columnEdges = {0, 50};
    table.grid.assign(1, std::vector<CExcelCell>(1));
    auto cell = std::make_unique<CShowCell>();
    cell->item = item.get();
    table.showCells.push_back(std::move(cell));
    // The index is one-based: 1 stands for the first entry of showCells.
    table.grid[0][0].showCellIndex = 1;
    for (bool itemReferences : {false, true}) {
        // The strings must be new in each pass, or the ten line feeds stored by the first pass
        // would still be found in the second.
        SharedStrings strings;
        StylePool pool;
        WorksheetState state{strings, pool, {testkit::FakeMeasure, false}};
        WorksheetShape shape;
        shape.itemReferences = itemReferences;
        BuildWorksheetXml(table, state, shape);
        // From the row edge 0 the first line would sit 100 points down: ten line feeds.
        EXPECT_EQ(strings.utf8.find(">\n\n\n\n\n\n\n\n\n\n</t>") != std::string::npos,
                  !itemReferences);
        // The gap between the two lines does not depend on the reference point, so this string is
        // expected in both passes. The tags on both sides make the count of line feeds exact.
        EXPECT_NE(strings.utf8.find(">\n\n\n\n</t>"), std::string::npos);  // 30 points: 3 + 1
    }
}

}  // namespace
}  // namespace nsPDFData
