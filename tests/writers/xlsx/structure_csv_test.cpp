// CSV text of a table: a field per slot, every line ending in a comma.

#include <gtest/gtest.h>

#include "sheet_fixtures.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/xlsx/cell_grid.h"
#include "writers/xlsx/structure_csv.h"

namespace nsPDFData {
namespace {

using testkit::MakeWord;
using xlsxtest::TableMaker;

// Builds small tables and items by hand and compares the CSV text made from them with the exact
// expected string. TableMaker takes the row edges, the column edges and then cells placed by
// one-based row and column. kOptions, whose text measure is a fake, is shared by the cases that
// turn cells into text.
const CellTextOptions kOptions{testkit::FakeMeasure, false};

TEST(StructureCsvTest, EverySlotIsAFieldAndEveryLineEndsInAComma) {
    TableMaker maker({0, 20, 40}, {0, 50, 100});
    maker.Cell(1, 1, L"a", 0, 0, 10, 12);
    maker.Cell(1, 2, L"b", 50, 0, 10, 12);
    maker.Cell(2, 1, L"c", 0, 20, 10, 12);
    EXPECT_EQ(BuildCsvText(maker.table(), kOptions), L"\"a\",\"b\",\n\"c\",,\n");
}

TEST(StructureCsvTest, TableWithoutCellsIsTwoQuotes) {
    EXPECT_EQ(BuildCsvText(CTable(), kOptions), L"\"\"");
}

TEST(StructureCsvTest, QuotesAreDoubledAndGapsAreOneBlank) {
    TableMaker maker({0, 20}, {0, 500});
    CTextLine* line = maker.Cell(1, 1, L"say \"hi\", & <go>", 0, 0, 400, 12);
    // Push the last word far to the right: still one blank.
    line->children.back()->x = 390;
    EXPECT_EQ(BuildCsvText(maker.table(), kOptions), L"\"say \"\"hi\"\", & <go>\",\n");
    EXPECT_EQ(DoubleQuotes(L"\"\""), L"\"\"\"\"");
    // The length 3 is passed because a plain literal would end at the null; the null itself is
    // dropped from the result.
    EXPECT_EQ(DoubleQuotes(std::wstring(L"a\0b", 3)), L"ab");
}

TEST(StructureCsvTest, SeparatorRowsOfCombinedTablesAreCommasOnly) {
    TableMaker first({0, 20}, {0, 50, 100});
    first.Cell(1, 1, L"a", 0, 0, 10, 12);
    first.Cell(1, 2, L"b", 50, 0, 10, 12);
    TableMaker second({0, 20}, {0, 50});
    second.Cell(1, 1, L"c", 0, 0, 10, 12);
    CTable combined;
    CombineTables({&first.table(), &second.table()}, combined);
    // The combined grid is as wide as its widest table, two columns, so the separator is two
    // commas and the one-column row of c gets an empty second field.
    EXPECT_EQ(BuildCsvText(combined, kOptions), L"\"a\",\"b\",\n,,\n\"c\",,\n");
}

TEST(StructureCsvTest, MultiLineCellsKeepLineFeedsAndBlanks) {
    std::unique_ptr<CTextLine> item(testkit::MakeContainer(
        kKindParagraph, {testkit::MakeLine({MakeWord(L"one", 0, 0, 20, 12)}),
                         testkit::MakeLine({MakeWord(L"two", 0, 40, 20, 12)}),
                         testkit::MakeLine({MakeWord(L"three", 0, 55, 20, 12)})}));
    // Lines are 12 high. From 12 to 40 is a gap of 28, which gives a line feed; from 52 to 55 is a
    // gap of 3, which gives a blank.
    EXPECT_EQ(CsvMultiLineText(*item, item->x, item->y, kOptions), L"one\ntwo three");
    // One member line is still the item's text.
    std::unique_ptr<CTextLine> single(testkit::MakeContainer(
        kKindParagraph, {testkit::MakeLine({MakeWord(L"alone", 0, 0, 20, 12)})}));
    CShowCell cell;
    cell.item = single.get();
    EXPECT_EQ(QuotedCsvCell(cell, kOptions), L"\"alone\"");
}

TEST(StructureCsvTest, FilesAreNamedByModeAndPosition) {
    EXPECT_EQ(CsvFileName(true, 3), "sheet.csv");
    EXPECT_EQ(CsvFileName(false, 2), "Page2.csv");
}

}  // namespace
}  // namespace nsPDFData
