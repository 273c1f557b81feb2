// Border-mode CSV text: text rows, tables in place, quoting and gaps.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/xlsx/border_csv.h"

namespace nsPDFData {
namespace {

using testkit::AddCell;
using testkit::MakeContainer;
using testkit::MakeTextLine;

// Puts one line object per text into a paragraph and makes that the cell's content. The lines lie
// 15 apart from y = 2, so three texts sit at 2, 17 and 32. Row and column bounds are 1-based and
// inclusive: 1, 1, 1, 2 covers the first two columns of row 1.
LogicTableCell* CsvTextCell(CLogicTable& table, int r1, int c1, int r2, int c2,
                            std::initializer_list<const wchar_t*> lines) {
    LogicTableCell* cell = AddCell(table, r1, c1, r2, c2);
    auto* content = new CTextLine(kKindParagraph);
    float y = 2;
    for (const wchar_t* text : lines) {
        content->members.push_back(MakeTextLine(text, 2, y));
        y += 15;
    }
    cell->content = content;
    return cell;
}

// Lays out an even grid without cells. A grid of n rows needs n + 1 edges, hence the <= in both
// loops: Table(2, 3) has row edges 0, 20, 40 and column edges 0, 50, 100, 150.
CLogicTable* Table(int rows, int columns) {
    auto* table = new CLogicTable;
    for (int r = 0; r <= rows; ++r) table->rowEdges.push_back(20.0f * r);
    for (int c = 0; c <= columns; ++c) table->columnEdges.push_back(50.0f * c);
    return table;
}

// Wraps the members in one paragraph inside one block and returns the page's text directly. With
// includeText false only the tables are expected in the result.
std::wstring Csv(std::initializer_list<CTextBase*> members, bool includeText = true) {
    testkit::PageBuilder builder;
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, members)}));
    const CBorderCsvWriter writer("", testkit::FakeMeasure, false, includeText, {});
    return writer.PageText(builder.page());
}

// Every field is followed by a comma, the last one in a row too. A block of text closes with one
// blank row, written as a lone comma; a table adds a blank row of its own, so the second result
// ends with two.
TEST(BorderCsvTest, TextRowsAndTables) {
    EXPECT_EQ(Csv({MakeTextLine(L"first", 0, 0), MakeTextLine(L"second", 0, 20)}),
              L"\"first\",\n\"second\",\n,\n");
    CLogicTable* table = Table(2, 2);
    CsvTextCell(*table, 1, 1, 1, 1, {L"W"});
    CsvTextCell(*table, 1, 2, 1, 2, {L"X"});
    CsvTextCell(*table, 2, 1, 2, 1, {L"Y"});
    CsvTextCell(*table, 2, 2, 2, 2, {L"Z"});
    EXPECT_EQ(Csv({table}), L"\"W\",\"X\",\n\"Y\",\"Z\",\n,\n,\n");
}

// The text line disappears together with the block's closing blank row, which leaves only the one
// that belongs to the table.
TEST(BorderCsvTest, TablesOnly) {
    CLogicTable* table = Table(1, 1);
    CsvTextCell(*table, 1, 1, 1, 1, {L"T"});
    EXPECT_EQ(Csv({MakeTextLine(L"dropped", 0, 0), table}, false), L"\"T\",\n,\n");
}

TEST(BorderCsvTest, CellFields) {
    struct Case {
        std::vector<std::wstring> lines;
        const wchar_t* field;
    };
    // Having no lines and having one empty line both give a bare comma without quotes. As soon as
    // there are two lines the breaks are kept, even beside an empty line, and inner quotes are
    // doubled.
    const Case cases[] = {
        {{}, L","},
        {{L""}, L","},
        {{L"R&D"}, L"\"R&D\","},
        {{L"say \"hi\""}, L"\"say \"\"hi\"\"\","},
        {{L"one", L"two", L"three"}, L"\"one\ntwo\nthree\","},
        {{L"", L"x"}, L"\"\nx\","},
        {{L"x", L""}, L"\"x\n\","},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvCellField(c.lines), c.field);
}

// A merged cell writes its text in its first slot and leaves the other slots blank, so columns
// stay aligned. In row 1 that gives X, a blank for the merge and a blank for the cell without
// content; in row 2 the two slots no cell covers are blank as well.
TEST(BorderCsvTest, MergedEmptyAndUncoveredSlots) {
    CLogicTable* table = Table(2, 3);
    CsvTextCell(*table, 1, 1, 1, 2, {L"X"});
    AddCell(*table, 1, 3, 1, 3);
    CsvTextCell(*table, 2, 3, 2, 3, {L"a<b&c"});
    // The grid has three columns, so this cell adds neither a field nor an extra comma to row 2.
    AddCell(*table, 2, 4, 2, 4);  // outside the grid
    EXPECT_EQ(Csv({table}, false), L"\"X\",,,\n,,\"a<b&c\",\n,\n");
}

TEST(BorderCsvTest, NestedTableIsTheCellsText) {
    CLogicTable* inner = Table(2, 1);
    // The lower cell is added first on purpose: the expected text has "up" before "low", so the
    // order comes from the grid position and not from insertion.
    CsvTextCell(*inner, 2, 1, 2, 1, {L"low"});
    CsvTextCell(*inner, 1, 1, 1, 1, {L"up"});
    CLogicTable* outer = Table(1, 2);
    AddCell(*outer, 1, 1, 1, 1)->content = MakeContainer(kKindParagraph, {inner});
    CsvTextCell(*outer, 1, 2, 1, 2, {L"next"});
    EXPECT_EQ(Csv({outer}, false), L"\"up\nlow\",\"next\",\n,\n");
}

// One row edge bounds no row, and the second table has no edges at all. Neither produces even the
// blank row that otherwise follows a table.
TEST(BorderCsvTest, TablesWithoutEdgesWriteNothing) {
    auto* flat = new CLogicTable;
    flat->rowEdges = {0};
    flat->columnEdges = {0, 10};
    EXPECT_EQ(Csv({flat, new CLogicTable}, false), L"");
}

TEST(BorderCsvTest, GapsBecomeBlanks) {
    // Arial 12 under the fake measure: blanks are 6 points wide. Words touching, overlapping
    // or closer than a thin word space (a sixth of an em, 2 points) are one word in pieces.
    struct Case {
        float gap;
        const wchar_t* text;
    };
    // A gap of 3 is less than one blank wide but still gives one, while 19.2 / 6 = 3.2 gives
    // three. The change from one word to two lies between the gaps 1 and 1.92.
    const Case cases[] = {{3, L"\"a b\",\n"}, {19.2f, L"\"a   b\",\n"}, {1.92f, L"\"a b\",\n"},
                          {0, L"\"ab\",\n"},  {-1, L"\"ab\",\n"},       {1, L"\"ab\",\n"}};
    for (const Case& c : cases) {
        // The first word spans 0 to 6, so the second starts at 6 + gap; a gap of -1 puts it at 5,
        // overlapping the first by one point.
        CTextLine* line = testkit::MakeLine(
            {testkit::MakeWord(L"a", 0, 0, 6, 14), testkit::MakeWord(L"b", 6 + c.gap, 0, 6, 14)});
        EXPECT_EQ(Csv({line}, true), std::wstring(c.text) + L",\n") << c.gap;
    }
}

// A number drawn in pieces up a turned text box stays whole; a word space up it stays a blank.
TEST(BorderCsvTest, TurnedTextBoxesKeepTheirNumbersWhole) {
    const auto up = [](const wchar_t* text, float y, float length) {
        return testkit::MakeWord(text, 300, y, 12, length);
    };
    testkit::PageBuilder builder;
    // The words run towards smaller y. "2" covers 600 to 606, "." 597 to 600 and "77" 585 to 597,
    // so they touch and join. "kg" ends at 582, and the 3 points left below 585 become a blank.
    builder.AddTextBox(
        testkit::MakeTextBox(testkit::MakeLine({up(L"2", 600, 6), up(L".", 597, 3),
                                                up(L"77", 585, 12), up(L"kg", 570, 12)}),
                             90));
    const CBorderCsvWriter writer("", testkit::FakeMeasure, false, true, {});
    EXPECT_EQ(writer.PageText(builder.page()), L"\"2.77 kg\",\n,\n");
}

// Boxes come after the block in the order they were added, each closed by its own blank row; the
// boxed table has two, as a table inside a block does.
TEST(BorderCsvTest, TextBoxesFollowTheBlocks) {
    testkit::PageBuilder builder;
    builder.AddItem(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {MakeTextLine(L"body", 0, 0)})}));
    builder.AddTextBox(testkit::MakeTextBox(MakeTextLine(L"moved", 0, 40)));
    CLogicTable* table = Table(1, 1);
    CsvTextCell(*table, 1, 1, 1, 1, {L"boxed"});
    builder.AddTextBox(testkit::MakeTextBox(table));
    const CBorderCsvWriter writer("", testkit::FakeMeasure, false, true, {});
    EXPECT_EQ(writer.PageText(builder.page()), L"\"body\",\n,\n\"moved\",\n,\n\"boxed\",\n,\n,\n");
}

TEST(BorderCsvFilesTest, FinishFailsAndRemovesItsFilesWhenOneIsNotWritten) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "border_csv_finish";
    fs::remove_all(folder);
    // A directory with the target's name makes writing page 2 fail while page 1 can still be
    // written, which is the partial result that has to be undone.
    fs::create_directories(folder / "Page2.csv");  // a folder where the second file goes
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, false, true, {});
    testkit::PageBuilder builder;
    writer.WritePage(builder.page(), 1);
    writer.WritePage(builder.page(), 2);
    // The outcome is checked only here, after both pages were handed over. The message has to name
    // the file that failed, and Page1.csv must not remain.
    EXPECT_FALSE(writer.Finish());
    EXPECT_NE(writer.ErrorMessage().find("Page2.csv"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "Page1.csv"));
    // The checks above are EXPECT and not ASSERT, so this cleanup runs even when one of them
    // fails.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace nsPDFData
