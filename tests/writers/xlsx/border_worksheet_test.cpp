// The border-mode worksheet: rows of text, tables with merges and widths, numbers and links.

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/xlsx/border_worksheet.h"

namespace nsPDFData {
namespace {

using testkit::AddCell;
using testkit::MakeContainer;
using testkit::MakeTextLine;

// Gives the text between the first from and the first to after it. The result is empty when either
// marker is absent as well as when nothing stands between them, so a comparison with an empty
// string accepts both.
std::wstring Inside(const std::wstring& text, const std::wstring& from, const std::wstring& to) {
    const size_t a = text.find(from);
    if (a == std::wstring::npos) return L"";
    const size_t b = text.find(to, a + from.size());
    if (b == std::wstring::npos) return L"";
    return text.substr(a + from.size(), b - a - from.size());
}

// A cell whose content holds one line per text.
LogicTableCell* TextCell(CLogicTable& table, int r1, int c1, int r2, int c2,
                         std::initializer_list<const wchar_t*> lines) {
    LogicTableCell* cell = AddCell(table, r1, c1, r2, c2);
    auto* content = new CTextLine(kKindParagraph);
    // Cells count rows and columns from 1 while the edge vectors count from 0, so the top edge of
    // row r1 is rowEdges[r1 - 1]. With rows {0, 20, 40} a cell of row 2 starts its text at y 22.
    // The edges are read unchecked, so the broken spans of the tests below go through AddCell
    // instead.
    float y = table.rowEdges[r1 - 1] + 2;
    for (const wchar_t* text : lines) {
        content->members.push_back(MakeTextLine(text, table.columnEdges[c1 - 1] + 2, y));
        y += 15;
    }
    cell->content = content;
    return cell;
}

// Builds a grid without cells. One edge more than rows or columns is needed: {0, 20, 40} gives two
// rows, while {0} or {} gives none.
CLogicTable* Table(std::vector<float> rows, std::vector<float> columns) {
    auto* table = new CLogicTable;
    table->rowEdges = rows;
    table->columnEdges = columns;
    return table;
}

// A table whose every slot holds a one-line cell "r<row>c<column>".
CLogicTable* FilledTable(int rows, int columns, float columnWidth = 50) {
    std::vector<float> rowEdges;
    std::vector<float> columnEdges;
    // The bounds are inclusive because n rows need n + 1 edges. FilledTable(3, 2, 55) has row
    // edges 100, 120, 140, 160 and column edges 50, 105, 160.
    for (int r = 0; r <= rows; ++r) rowEdges.push_back(100 + 20.0f * r);
    for (int c = 0; c <= columns; ++c) columnEdges.push_back(50 + columnWidth * c);
    return testkit::MakeGridTable(rowEdges, columnEdges, true);
}

class BorderWorksheetTest : public ::testing::Test {
protected:
    // The sheet is built from options_, so a test sets its options first and then calls Make.
    // Write and Data go through sheet_ and need Make to have run.
    void Make() {
        options_.measure = testkit::FakeMeasure;
        sheet_ = std::make_unique<CBorderWorksheet>(options_, styles_, strings_);
    }
    // A block holding one paragraph of the given members.
    void Write(std::initializer_list<CTextBase*> members) {
        // Each call is a block with a single paragraph, so the rows of one call end with one
        // spacer row and the next call goes on below it. The block stays in items_ until the test
        // ends.
        items_.emplace_back(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, members)}));
        sheet_->WriteItem(*items_.back());
    }
    std::wstring Data() const {
        return Inside(sheet_->SheetXml(1), L"<sheetData>", L"</sheetData>");
    }
    std::string Strings() const { return strings_.utf8; }

    // Members are destroyed in reverse order, so the styles and strings handed to the sheet's
    // constructor outlive the sheet. Keep them declared above sheet_.
    BorderSheetOptions options_;
    CBorderStyles styles_;
    SharedStrings strings_;
    std::unique_ptr<CBorderWorksheet> sheet_;
    std::vector<std::unique_ptr<CTextLine>> items_;
};

// Each line of the paragraph takes a row of its own, and the 13-point row 3 without cells is the
// spacer that closes the paragraph. The values 0 and 1 are indexes into the shared strings, not
// cell contents.
TEST_F(BorderWorksheetTest, TwoLineParagraphGivesTwoRowsAndASpacer) {
    Make();
    const testkit::FontSpec ten{L"Arial", 10};
    Write({MakeTextLine(L"first line", 40, 100, ten), MakeTextLine(L"second", 40, 116, ten)});
    EXPECT_EQ(Data(),
              L"<row r=\"1\" spans=\"1:1\" ht=\"12.000\" customHeight=\"1\">"
              L"<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row>"
              L"<row r=\"2\" spans=\"1:1\" ht=\"12.000\" customHeight=\"1\">"
              L"<c r=\"A2\" s=\"1\" t=\"s\"><v>1</v></c></row>"
              L"<row r=\"3\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\"></row>");
    // A line is one shared string however many words it has. Its words are runs inside that
    // string, and the gap before a word is the blank at the start of that word's run, hence "
    // line".
    EXPECT_EQ(strings_.count, 2);
    EXPECT_NE(Strings().find("<t xml:space=\"preserve\"> line</t>"), std::string::npos);
    const std::wstring xml = sheet_->SheetXml(1);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the sheet's XML begins with the dimension and not just that it contains it.
    EXPECT_EQ(xml.rfind(L"<dimension ref=\"A1\"/><sheetViews><sheetView tabSelected=\"1\" "
                        L"workbookViewId=\"0\"><selection activeCell=\"A1\" sqref=\"A1\"/>",
                        0),
              0u);
    EXPECT_NE(sheet_->SheetXml(2).find(L"<sheetView workbookViewId=\"0\"><selection"),
              std::wstring::npos)
        << "only sheet 1 is selected";
}

TEST_F(BorderWorksheetTest, TablesOnlyDropsTextButKeepsTableSpacers) {
    options_.includeText = false;
    Make();
    Write({MakeTextLine(L"first line", 40, 100), MakeTextLine(L"second", 40, 116)});
    // Dropped text must leave neither its rows nor the spacer of its paragraph, otherwise tables
    // would start below a block of empty rows.
    EXPECT_EQ(Data(), L"");
    EXPECT_NE(sheet_->SheetXml(1).find(L"<sheetViews><sheetView workbookViewId=\"0\">"
                                       L"</sheetView></sheetViews>"),
              std::wstring::npos);
    Write({FilledTable(1, 1)});
    // The text between the first and the second row end is the row after the table's single row.
    // It is number 2 because the dropped lines used up no rows.
    EXPECT_EQ(Inside(Data(), L"</row>", L"</row>"),
              L"<row r=\"2\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\">");
}

TEST_F(BorderWorksheetTest, TablesWidenTheColumns) {
    Make();
    // The expected widths are points divided by 5.5: 55 gives 10 and 44 gives 8. Columns 1 and 2
    // keep the 10 of the first table although the second one asks for 8 there, and columns 3 and 4
    // come from the second table alone.
    Write({FilledTable(3, 2, 55)});
    Write({FilledTable(1, 4, 44)});
    const std::wstring data = Data();
    for (const wchar_t* row :
         {L"<row r=\"1\" spans=\"1:2\" ht=\"25.000\"", L"<row r=\"3\" spans=\"1:2\" ht=\"25.000\"",
          L"<row r=\"4\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\"></row>",
          L"<row r=\"5\" spans=\"1:4\"", L"<c r=\"D5\""}) {
        EXPECT_NE(data.find(row), std::wstring::npos) << std::string(row, row + wcslen(row));
    }
    EXPECT_EQ(Inside(sheet_->SheetXml(1), L"<cols>", L"</cols>"),
              L"<col min=\"1\" max=\"1\" width=\"10.000\" customWidth=\"1\"/>"
              L"<col min=\"2\" max=\"2\" width=\"10.000\" customWidth=\"1\"/>"
              L"<col min=\"3\" max=\"3\" width=\"8.000\" customWidth=\"1\"/>"
              L"<col min=\"4\" max=\"4\" width=\"8.000\" customWidth=\"1\"/>");
    // Three rows and a spacer, then one row and a spacer, make six rows, and the four columns of
    // the second table reach D. The last spacer counts towards the dimension although it has no
    // cells.
    EXPECT_NE(sheet_->SheetXml(1).find(L"<dimension ref=\"A1:D6\"/>"), std::wstring::npos);
}

TEST_F(BorderWorksheetTest, MergedCellKeepsItsItemInTheTopLeftSlot) {
    Make();
    // Four rows and a spacer push the next table down to row 6, and their four strings take the
    // indexes 0 to 3. So the merge is A6:A7 and "tall" is string 4, which tells sheet rows from
    // table rows and string indexes from cell positions.
    Write({FilledTable(4, 1)});
    CLogicTable* table = Table({0, 20, 40}, {0, 50, 100});
    TextCell(*table, 1, 1, 2, 1, {L"tall"});
    TextCell(*table, 1, 2, 1, 2, {L"b"});
    TextCell(*table, 2, 2, 2, 2, {L"c"});
    Write({table});
    const std::wstring xml = sheet_->SheetXml(1);
    EXPECT_NE(xml.find(L"<mergeCells count=\"1\"><mergeCell ref=\"A6:A7\"/></mergeCells>"),
              std::wstring::npos);
    // The style number is read from the output because its value doesn't matter here. What counts
    // is that the covered slot A7 repeats the style of A6 and holds no value.
    const std::wstring a6 = Inside(xml, L"<c r=\"A6\" s=\"", L"\"");
    EXPECT_NE(xml.find(L"<c r=\"A6\" s=\"" + a6 + L"\" t=\"s\"><v>4</v></c>"), std::wstring::npos);
    EXPECT_NE(xml.find(L"<c r=\"A7\" s=\"" + a6 + L"\"/>"), std::wstring::npos);
}

TEST_F(BorderWorksheetTest, SingleWordNumbersBecomeNumberCells) {
    Make();
    Write({MakeTextLine(L"+42", 40, 100)});
    // A number cell has no t="s", so its value is the number itself and no string index. The plus
    // sign is dropped on the way.
    EXPECT_NE(Data().find(L"<c r=\"A1\" s=\"1\"><v>42</v></c>"), std::wstring::npos);
    EXPECT_EQ(strings_.count, 1) << "the item still exists";
    CLogicTable* table = Table({0, 40}, {0, 80});
    // The string made for the number above still holds index 0, so this cell's text is index 1. If
    // number cells stopped adding their string, the index expected here would shift.
    TextCell(*table, 1, 1, 1, 1, {L"+42", L"7"});
    Write({table});
    EXPECT_NE(Data().find(L"t=\"s\"><v>1</v>"), std::wstring::npos)
        << "a number in a two-line cell stays text";
    EXPECT_NE(Strings().find("<t xml:space=\"preserve\">42</t>"), std::string::npos);
    // The sign goes only where the text became a number: the one-word line is stored as "42",
    // while the two-line cell keeps "+42" and the line break after it.
    EXPECT_NE(Strings().find("+42\r\n</t>"), std::string::npos);
}

TEST_F(BorderWorksheetTest, CellFormatsOfTables) {
    options_.keepFormatting = true;
    Make();
    CLogicTable* table = Table({0, 40}, {0, 80, 160});
    LogicTableCell* shaded = TextCell(*table, 1, 1, 1, 1, {L"two", L"lines"});
    // The first cell gets a fill and four ruled sides, the second keeps the defaults. The first
    // must therefore refer to fill 2 and border 1 with their apply flags, and the second to fill 0
    // and border 0 without them.
    shaded->fillRed = 255;
    shaded->fillValue = 255;
    for (auto& side : shaded->borders.sides) side.lineValue = 255;
    TextCell(*table, 1, 2, 1, 2, {L"plain"});
    Write({table});
    const std::wstring styles = styles_.StylesBodyXml();
    EXPECT_NE(styles.find(L"<fgColor rgb=\"FF0000\"/>"), std::wstring::npos);
    EXPECT_NE(styles.find(L"fillId=\"2\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
                          L"applyFill=\"1\" applyAlignment=\"1\"><alignment wrapText=\"1\""),
              std::wstring::npos)
        << "a two-line cell always wraps";
    // The alignment of this cell starts directly with horizontal, where the two-line cell has
    // wrapText first, so the pattern also tells that the one-line cell doesn't wrap.
    EXPECT_NE(styles.find(L"<xf fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                          L"applyAlignment=\"1\"><alignment horizontal"),
              std::wstring::npos)
        << "an unruled, unshaded cell";
}

TEST_F(BorderWorksheetTest, LinksOfLinesAndCells) {
    options_.keepFormatting = true;
    // Link targets are page numbers of the source document, while sheets are numbered by their
    // place in the job. Page 5 is the second page here and leads to Page2, and page 4 isn't in the
    // job, so its line gets no link.
    options_.jobPages = {3, 5};
    Make();
    CTextLine* line = MakeTextLine(L"one two", 40, 100);
    auto* first = static_cast<CTextWord*>(line->children.front());
    auto* second = static_cast<CTextWord*>(line->children.back());
    first->linkKind = kLinkWeb;
    first->linkTarget = L"http://x.test/?a=1&b=2";
    // Both words land in the same cell, A1, which takes one link: that of the first linked word.
    second->linkKind = kLinkWeb;
    second->linkTarget = L"http://other.test/";
    CTextLine* mail = MakeTextLine(L"write", 40, 120);
    static_cast<CTextWord*>(mail->children.front())->linkKind = kLinkMail;
    static_cast<CTextWord*>(mail->children.front())->linkTarget = L"me@x.test";
    CTextLine* page = MakeTextLine(L"see", 40, 140);
    static_cast<CTextWord*>(page->children.front())->linkKind = kLinkPage;
    static_cast<CTextWord*>(page->children.front())->linkTarget = L"5";
    CTextLine* gone = MakeTextLine(L"gone", 40, 160);
    static_cast<CTextWord*>(gone->children.front())->linkKind = kLinkPage;
    static_cast<CTextWord*>(gone->children.front())->linkTarget = L"4";
    Write({line, mail, page, gone});
    // The web and mail links point outside the workbook and take a relationship id each. The page
    // link names its place in the workbook directly and uses up no id, so the next free one is
    // rId3.
    EXPECT_EQ(Inside(sheet_->SheetXml(1), L"<hyperlinks>", L"</hyperlinks>"),
              L"<hyperlink ref=\"A1\" r:id=\"rId1\"/><hyperlink ref=\"A2\" r:id=\"rId2\"/>"
              L"<hyperlink ref=\"A3\" location=\"Page2!A1\"/>");
    EXPECT_NE(sheet_->SheetXml(1).find(L"r:id=\"rId3\"/>"), std::wstring::npos)
        << "the printer settings follow the external links";
    const std::wstring rels = sheet_->RelsXml();
    EXPECT_NE(rels.find(L"Target=\"http://x.test/?a=1&amp;b=2\""), std::wstring::npos);
    EXPECT_NE(rels.find(L"Target=\"mailto:me@x.test\""), std::wstring::npos);
    EXPECT_EQ(rels.find(L"other.test"), std::wstring::npos) << "one link per line";
    EXPECT_NE(rels.find(L"printerSettings1.bin\" Type=\"http://schemas.openxmlformats.org/"
                        L"officeDocument/2006/relationships/printerSettings\" Id=\"rId3\"/>"),
              std::wstring::npos);
}

TEST_F(BorderWorksheetTest, PageLinksNeedASheetPerPage) {
    options_.keepFormatting = true;
    options_.perPage = false;
    // Page 2 is part of the job, so the page list can't be what suppresses the link. With all
    // pages on one sheet there is no Page2 to jump to, and the hyperlinks element is left out
    // altogether.
    options_.jobPages = {1, 2};
    Make();
    CTextLine* page = MakeTextLine(L"see", 40, 140);
    static_cast<CTextWord*>(page->children.front())->linkKind = kLinkPage;
    static_cast<CTextWord*>(page->children.front())->linkTarget = L"2";
    Write({page});
    EXPECT_EQ(sheet_->SheetXml(1).find(L"<hyperlinks>"), std::wstring::npos);
}

TEST_F(BorderWorksheetTest, NestedTableBecomesTheCellsText) {
    Make();
    CLogicTable* inner = Table({0, 10, 20}, {0, 30});
    // The lower cell is added first on purpose: the text must follow the rows of the inner table
    // and not the order in which its cells were added.
    TextCell(*inner, 2, 1, 2, 1, {L"lower"});
    TextCell(*inner, 1, 1, 1, 1, {L"upper"});
    CLogicTable* outer = Table({0, 40}, {0, 80, 160});
    LogicTableCell* holder = AddCell(*outer, 1, 1, 1, 1);
    holder->content = MakeContainer(kKindParagraph, {inner});
    TextCell(*outer, 1, 2, 1, 2, {L"beside"});
    Write({outer});
    const std::string items = Strings();
    EXPECT_LT(items.find("upper\r\n</t>"), items.find("lower</t>"));
    EXPECT_NE(Data().find(L"<c r=\"B1\""), std::wstring::npos) << "the outer grid goes on";
    // The inner table's two lines share one string, joined by the line break after "upper", and
    // "beside" is the second string.
    EXPECT_EQ(strings_.count, 2);
}

TEST_F(BorderWorksheetTest, BrokenTablesLoseNoOtherCells) {
    Make();
    CLogicTable* table = Table({0, 20}, {0, 50, 100});
    TextCell(*table, 1, 1, 1, 1, {L"kept"});
    AddCell(*table, 1, 2, 1, 3);  // runs past the last column
    // Row 0 lies before the grid, since rows count from 1. The next cell starts in row 2 of a
    // one-row table and ends before it starts.
    AddCell(*table, 0, 1, 1, 1);
    AddCell(*table, 2, 2, 1, 1);
    // A single row edge or no edges at all make no rows, so these two tables add neither a row nor
    // a further spacer to the output.
    Write({table, Table({0}, {0, 10}), Table({}, {})});
    EXPECT_EQ(Data(),
              L"<row r=\"1\" spans=\"1:2\" ht=\"25.000\" customHeight=\"1\">"
              L"<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row>"
              L"<row r=\"2\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\"></row>");
}

TEST_F(BorderWorksheetTest, RowLimitFailsTheSheet) {
    options_.maxRows = 3;
    Make();
    // The table's three rows fill the limit exactly, and the spacer below them would be the fourth
    // row.
    Write({FilledTable(3, 1)});
    EXPECT_NE(sheet_->Failure(), "");
}

TEST_F(BorderWorksheetTest, ColumnLimitFailsTheSheet) {
    options_.maxColumns = 2;
    Make();
    Write({FilledTable(1, 3)});
    EXPECT_NE(sheet_->Failure().find("3 columns"), std::string::npos);
    // A table that is too wide is refused as a whole, so no part of its row reaches the sheet.
    EXPECT_EQ(Data(), L"");
}

TEST_F(BorderWorksheetTest, LinesAndTablesStandingAloneAreParagraphsOfTheirOwn) {
    Make();
    std::unique_ptr<CTextLine> line(MakeTextLine(L"moved", 40, 100));
    std::unique_ptr<CLogicTable> table(FilledTable(1, 1));
    // Items are usually blocks, but here a bare line and a bare table are passed without block or
    // paragraph. Each is closed by its own spacer: text in row 1, spacer 2, table in row 3, spacer
    // 4.
    sheet_->WriteItem(*line);
    sheet_->WriteItem(*table);
    const std::wstring data = Data();
    EXPECT_NE(data.find(L"<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"), std::wstring::npos);
    EXPECT_NE(data.find(L"<row r=\"2\" spans=\"1:1\" ht=\"13.000\""), std::wstring::npos);
    EXPECT_NE(data.find(L"<c r=\"A3\""), std::wstring::npos);
    EXPECT_NE(data.find(L"<row r=\"4\" spans=\"1:1\" ht=\"13.000\""), std::wstring::npos);
}

TEST_F(BorderWorksheetTest, BlanksBetweenWordsComeFromTheWordsOwnBoxes) {
    Make();
    // The PDF's glyphs are wider than the measure's (5 points a character here): the gap to
    // the next word starts at the end of the word's box. One blank is 6 points at 12 points.
    Write({testkit::MakeLine({testkit::MakeWord(L"Opening", 40, 100, 50, 14),
                              testkit::MakeWord(L"balance", 96, 100, 50, 14),
                              testkit::MakeWord(L"due", 164, 100, 20, 14)})});
    // "Opening" ends at 90 and "balance" starts at 96, which is 6 points or one blank. "balance"
    // ends at 146 and "due" starts at 164, which is 18 points or three. Measured at 5 points a
    // character, "Opening" would end at 75 and the first gap would look like 21 points.
    const std::string strings = Strings();
    EXPECT_NE(strings.find("<t xml:space=\"preserve\">Opening</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t xml:space=\"preserve\"> balance</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t xml:space=\"preserve\">   due</t>"), std::string::npos)
        << "a wide gap stays wide";
}

TEST_F(BorderWorksheetTest, ACellWrapsWhenItsWordsAndGapsFillTheColumn) {
    Make();
    CLogicTable* table = Table({0, 40}, {0, 100, 200});
    // Measured 20 + 25 points, with the gap between them 100: as wide as the column.
    AddCell(*table, 1, 1, 1, 1)->content = MakeContainer(
        kKindParagraph, {testkit::MakeLine({testkit::MakeWord(L"left", 2, 10, 20, 14),
                                            testkit::MakeWord(L"right", 77, 10, 23, 14)})});
    // Here the second word starts 6 points after the first one ends, so the line needs 20 + 6 + 25
    // = 51 of the column's 100 points. In the first cell the gap is 77 - 22 = 55, which reaches
    // 100 exactly, so equality already wraps.
    AddCell(*table, 1, 2, 1, 2)->content = MakeContainer(
        kKindParagraph, {testkit::MakeLine({testkit::MakeWord(L"left", 102, 10, 20, 14),
                                            testkit::MakeWord(L"right", 128, 10, 23, 14)})});
    Write({table});
    const std::wstring styles = styles_.StylesBodyXml();
    const size_t wrap = styles.find(L"wrapText=\"1\"");
    EXPECT_NE(wrap, std::wstring::npos);
    EXPECT_EQ(styles.find(L"wrapText=\"1\"", wrap + 1), std::wstring::npos)
        << "only the filled cell wraps";
}

TEST_F(BorderWorksheetTest, ColumnWidthsAndRowHeightsStayWithinWhatASpreadsheetTakes) {
    Make();
    // This table has edges but no cells, and its rows and columns are still written with their
    // sizes.
    Write({Table({0, 500, 520}, {0, 2000, 2050})});
    Write({FilledTable(1, 1)});
    const std::wstring xml = sheet_->SheetXml(1);
    // 2000 points would be a width of 363 and is held at 255, and the 500-point row is held at
    // 409. The 50-point column gives 9.0909, which is cut to 9.090 and not rounded up.
    EXPECT_NE(xml.find(L"<col min=\"1\" max=\"1\" width=\"255.000\""), std::wstring::npos);
    EXPECT_NE(xml.find(L"<col min=\"2\" max=\"2\" width=\"9.090\""), std::wstring::npos);
    EXPECT_NE(xml.find(L"<row r=\"1\" spans=\"1:2\" ht=\"409.000\""), std::wstring::npos);
    EXPECT_NE(xml.find(L"<row r=\"2\" spans=\"1:2\" ht=\"25.000\""), std::wstring::npos);
}

TEST(BorderColumnsTest, References) {
    // The row comes first in the call, the column letters first in the result. Letters have no
    // zero: after Z (26) comes AA (27), and after ZZ (26 * 26 + 26 = 702) comes AAA (703).
    EXPECT_EQ(BorderCellReference(7, 1), L"A7");
    EXPECT_EQ(BorderCellReference(1, 27), L"AA1");
    EXPECT_EQ(BorderCellReference(12, 703), L"AAA12");
}

}  // namespace
}  // namespace nsPDFData
