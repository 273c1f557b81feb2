// The border-mode writers as a job drives them: packages checked by their readers, CSV files,
// and failing or cancelled jobs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/run_command.h"
#include "support/test_files.h"
#include "util/job_signals.h"
#include "writers/xlsx/border_sheet_job_writer.h"
#include "writers/xlsx/border_sheet_writer.h"
#include "writers/xlsx/structure_sheet_writer.h"

namespace nsPDFData {
namespace {

namespace fs = std::filesystem;
using testkit::AddCell;
using testkit::MakeContainer;
using testkit::MakeTextLine;

using testkit::ReadFile;

// Error output is merged into the captured text, so a tool's complaint shows up in the message of
// the failing check.
testkit::CommandResult Command(const std::string& command) {
    return testkit::RunCommand(command + " 2>&1");
}

// Exit code 0 means the checker accepted the package. With --values it also prints the cell
// contents, which the tests search as text. The quotes keep a path with blanks in one piece.
testkit::CommandResult CheckWorkbook(const fs::path& path) {
    return Command(std::string("/usr/bin/python3 '") + SPREADSHEETML_CHECKER + "' --values '" +
                   path.string() + "'");
}

std::string Unzipped(const fs::path& book, const std::string& part) {
    // unzip reads names as patterns: brackets are escaped.
    std::string pattern;
    // "[Content_Types].xml" is passed as "\[Content_Types\].xml". The single quotes around the
    // pattern keep the shell from eating the backslashes.
    for (char c : part) {
        if (c == '[' || c == ']') pattern += '\\';
        pattern += c;
    }
    return Command("unzip -p '" + book.string() + "' '" + pattern + "'").output;
}

// A page of a caption, a ruled table with a merged, shaded and linked header, and a line with a
// linked word; the font name holds characters XML must escape.
std::unique_ptr<CTextPage> RichPage(const std::wstring& tag) {
    testkit::PageBuilder builder;
    auto* table = new CLogicTable;
    table->rowEdges = {100, 120, 140};
    table->columnEdges = {50, 150, 250};
    LogicTableCell* head = AddCell(*table, 1, 1, 1, 2);
    head->content = MakeContainer(kKindParagraph, {MakeTextLine(tag + L" head", 52, 102)});
    // 204, 221 and 255 are CC, DD and FF in hex, the fill color looked for in the styles.
    head->fillRed = 204;
    head->fillGreen = 221;
    head->fillBlue = 255;
    head->fillValue = 255;
    for (auto& side : head->borders.sides) side.lineValue = 255;
    // Sides 1.5 points wide are expected to come out as thick borders.
    head->borders.widths = {1.5f, 1.5f, 1.5f, 1.5f};
    LogicTableCell* a = AddCell(*table, 2, 1, 2, 1);
    // In a workbook this text becomes the number 42, while the CSV files keep it as the quoted
    // text "+42". Both are checked against this one cell.
    a->content = MakeContainer(kKindParagraph, {MakeTextLine(L"+42", 52, 122)});
    LogicTableCell* b = AddCell(*table, 2, 2, 2, 2);
    // The quotes and the ampersand must reach the styles as entities, because there the font name
    // is an attribute value.
    testkit::FontSpec odd{L"Odd \"&\" Font", 11};
    b->content = MakeContainer(kKindParagraph, {MakeTextLine(L"R&D web", 152, 122, odd)});
    // The path down is cell, paragraph, line, word: the paragraph keeps its lines in members, and
    // a line keeps its words in children. The last word, "web", gets the link.
    auto* link = static_cast<CTextWord*>(
        static_cast<CTextLine*>(static_cast<CTextLine*>(b->content)->members.front())
            ->children.back());
    link->linkKind = kLinkWeb;
    link->linkTarget = L"https://example.test/?a=1&b=2";
    CTextLine* mail = MakeTextLine(L"mail us", 50, 160);
    static_cast<CTextWord*>(mail->children.back())->linkKind = kLinkMail;
    static_cast<CTextWord*>(mail->children.back())->linkTarget = L"us@example.test";
    builder.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeTextLine(tag + L" caption", 50, 80)})}));
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {table})}));
    CTextLine* jump = MakeTextLine(L"see five", 50, 180);
    static_cast<CTextWord*>(jump->children.back())->linkKind = kLinkPage;
    // The target is a page of the source document. Of the jobs below only {3, 5} holds page 5, so
    // in the others this word leads nowhere.
    static_cast<CTextWord*>(jump->children.back())->linkTarget = L"5";
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {mail, jump})}));
    // Tables the layout should never give: one inside a cell, a cell past the grid, no edges.
    auto* inner = new CLogicTable;
    inner->rowEdges = {200, 210, 220};
    inner->columnEdges = {50, 100};
    AddCell(*inner, 1, 1, 1, 1)->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"inner one", 52, 202)});
    AddCell(*inner, 2, 1, 2, 1)->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"inner two", 52, 212)});
    auto* outer = new CLogicTable;
    outer->rowEdges = {200, 230};
    outer->columnEdges = {50, 150, 250};
    // The inner table's two rows have to end up as two lines of text in this one cell, with "kept"
    // still in the column beside it.
    AddCell(*outer, 1, 1, 1, 1)->content = MakeContainer(kKindParagraph, {inner});
    AddCell(*outer, 1, 2, 1, 2)->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"kept", 152, 202)});
    // Column 3 and row 2 both lie outside this grid of one row and two columns. The cell has to
    // disappear without taking its neighbours along.
    AddCell(*outer, 1, 3, 2, 3);
    builder.AddItem(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {outer, new CLogicTable})}));
    return builder.Release();
}

class BorderWriterTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests don't meet in each other's files. It is removed
    // before it is created because a broken-off run may have left files that would spoil the
    // checks for absence.
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) /
                ("border_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "out");
    }
    void TearDown() override { fs::remove_all(root_); }

    BorderSheetJob Job(std::vector<int32_t> pages, bool oneSheet) const {
        BorderSheetJob job;
        // The package template is looked up below the program folder, so the tests point it at the
        // source tree.
        job.programFolder = PAGINOR_SOURCE_DIR;
        job.workFolder = (root_ / "work").string();
        job.outputPath = (root_ / "out" / "book.xlsx").string();
        job.pages = std::move(pages);
        job.measure = testkit::FakeMeasure;
        job.oneSheet = oneSheet;
        job.keepFormatting = true;
        // The token holds the address of the fixture's flag, so a test can raise stop_ after Begin
        // and the running job still sees it.
        job.jobSignals.stop = StopToken(&stop_);
        return job;
    }
    fs::path Book() const { return root_ / "out" / "book.xlsx"; }
    // The package is put together here before it is zipped. The folder has to be gone after Finish
    // and after Abort, whether or not the job succeeded.
    fs::path Temp() const { return root_ / "work" / "TempCreateDir"; }

    fs::path root_;
    std::atomic<bool> stop_{false};  // the job's stop request
};

TEST_F(BorderWriterTest, SheetPerPageOfAPageRange) {
    CBorderSheetWriter writer;
    ASSERT_TRUE(writer.Begin(Job({3, 5}, false)));
    // The second argument is the page's place in the job and not its number in the document: page
    // 3 is handed over as 1 and page 5 as 2.
    writer.WritePage(*RichPage(L"three"), 1);
    // With a sheet per page, the sheet's file is on disk as soon as its page has been handed over
    // and doesn't wait for Finish.
    EXPECT_TRUE(fs::exists(Temp() / "xl" / "worksheets" / "sheet1.xml"));
    writer.WritePage(*RichPage(L"five"), 2);
    ASSERT_TRUE(writer.Finish()) << writer.ErrorMessage();
    EXPECT_FALSE(fs::exists(Temp()));
    const std::string rels = Unzipped(Book(), "xl/_rels/workbook.xml.rels");
    size_t at = 0;
    for (const char* id : {"rId2", "rId1", "rId5", "rId4", "rId3"}) {
        // Each id is searched from the start of the file and must not stand before the previous
        // one. The loop therefore checks the order of the entries as well as their presence.
        const size_t next = rels.find(std::string("Id=\"") + id + "\"");
        ASSERT_NE(next, std::string::npos) << id;
        EXPECT_GE(next, at) << id;
        at = next;
    }
    EXPECT_NE(rels.find("Target=\"worksheets/sheet2.xml\""), std::string::npos);
    const std::string book = Unzipped(Book(), "xl/workbook.xml");
    // Sheets are named by their place in the job, so page 5 of the document is Page2. Links
    // between pages rely on the same numbering.
    EXPECT_NE(book.find("name=\"Page2\" sheetId=\"2\""), std::string::npos);
    const testkit::CommandResult check = CheckWorkbook(Book());
    EXPECT_EQ(check.code, 0) << check.output;
    EXPECT_NE(check.output.find("\"three caption\""), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("42"), std::string::npos);
    // The nested table is its cell's text, and the outer table goes on after it.
    EXPECT_NE(check.output.find("\"inner one\\"), std::string::npos) << check.output;
    // The quote closes right after "inner two" and "kept" follows as the next value of the same
    // row, so both inner lines share one cell.
    EXPECT_NE(check.output.find("inner two\", \"kept\""), std::string::npos);
    const std::string sheet = Unzipped(Book(), "xl/worksheets/sheet1.xml");
    // The caption takes row 1 and its spacer row 2, so the table's header, merged over two
    // columns, stands in row 3.
    EXPECT_NE(sheet.find("<mergeCell ref=\"A3:B3\"/>"), std::string::npos) << sheet;
    const std::string links = Unzipped(Book(), "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_NE(links.find("https://example.test/?a=1&amp;b=2"), std::string::npos);
    EXPECT_NE(links.find("mailto:us@example.test"), std::string::npos);
    EXPECT_NE(sheet.find("location=\"Page2!A1\""), std::string::npos) << "page 5 is sheet 2";
    const std::string styles = Unzipped(Book(), "xl/styles.xml");
    EXPECT_NE(styles.find("<fgColor rgb=\"CCDDFF\"/>"), std::string::npos);
    EXPECT_NE(styles.find("Odd &quot;&amp;&quot; Font"), std::string::npos);
    EXPECT_NE(styles.find("style=\"thick\""), std::string::npos);
}

TEST_F(BorderWriterTest, TextBoxesFollowThePagesBlocks) {
    testkit::PageBuilder builder;
    builder.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeTextLine(L"body", 50, 50)})}));
    // The box lies at y 40, above the body text at 50, yet its text has to come after it: boxes
    // are written behind the blocks whatever their position.
    builder.AddTextBox(testkit::MakeTextBox(MakeTextLine(L"moved", 50, 40)));
    auto* table = new CLogicTable;
    table->rowEdges = {60, 80};
    table->columnEdges = {50, 150};
    AddCell(*table, 1, 1, 1, 1)->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"boxed", 52, 62)});
    builder.AddTextBox(testkit::MakeTextBox(table));
    CBorderSheetWriter writer;
    ASSERT_TRUE(writer.Begin(Job({1}, false)));
    writer.WritePage(builder.page(), 1);
    ASSERT_TRUE(writer.Finish()) << writer.ErrorMessage();
    const testkit::CommandResult check = CheckWorkbook(Book());
    EXPECT_EQ(check.code, 0) << check.output;
    // Each null row is the spacer after a paragraph. The text box and the boxed table each bring
    // their own, and the spacer after the last one isn't printed.
    EXPECT_NE(check.output.find("[[\"body\"], [null], [\"moved\"], [null], [\"boxed\"]]"),
              std::string::npos)
        << check.output;
}

TEST_F(BorderWriterTest, OneSheetOfFourPages) {
    CBorderSheetWriter writer;
    ASSERT_TRUE(writer.Begin(Job({1, 2, 3, 4}, true)));
    for (int n = 1; n <= 4; ++n) {
        writer.WritePage(*RichPage(L"p" + std::to_wstring(n)), n);
        // One sheet collects the rows of all pages, so its file appears only once the last page of
        // the job is in. The job's page list tells the writer that this is the fourth.
        EXPECT_EQ(fs::exists(Temp() / "xl" / "worksheets" / "sheet1.xml"), n == 4) << n;
    }
    ASSERT_TRUE(writer.Finish()) << writer.ErrorMessage();
    const std::string types = Unzipped(Book(), "[Content_Types].xml");
    EXPECT_NE(types.find("/xl/worksheets/sheet1.xml"), std::string::npos);
    EXPECT_EQ(types.find("/xl/worksheets/sheet2.xml"), std::string::npos);
    // A sheet shared by all pages is called Sheet1, not Page1.
    EXPECT_NE(Unzipped(Book(), "docProps/app.xml").find("<vt:lpstr>Sheet1</vt:lpstr>"),
              std::string::npos);
    const std::string rels = Unzipped(Book(), "xl/_rels/workbook.xml.rels");
    // This is the order of the two-sheet workbook with one sheet fewer: there it ran 2, 1, then 5,
    // 4, 3, and here it runs 1, then 4, 3, 2.
    EXPECT_LT(rels.find("Id=\"rId1\""), rels.find("Id=\"rId4\""));
    EXPECT_LT(rels.find("Id=\"rId4\""), rels.find("Id=\"rId3\""));
    EXPECT_LT(rels.find("Id=\"rId3\""), rels.find("Id=\"rId2\""));
    const testkit::CommandResult check = CheckWorkbook(Book());
    EXPECT_EQ(check.code, 0) << check.output;
    EXPECT_NE(check.output.find("\"p4 caption\""), std::string::npos);
}

TEST_F(BorderWriterTest, AlwaysAWorksheet) {
    struct Case {
        std::vector<int32_t> pages;
        bool oneSheet;
        int written;  // pages handed over
        int sheets;
    };
    // A workbook needs at least one sheet, so a job without pages still gets one in either mode.
    // With one of three pages handed over, Finish adds the two other sheets. In the last case the
    // final page of the shared sheet never comes, so Finish has to write the sheet itself.
    const Case cases[] = {
        {{}, true, 0, 1}, {{}, false, 0, 1}, {{1, 2, 3}, false, 1, 3}, {{1, 2}, true, 1, 1}};
    for (const Case& c : cases) {
        CBorderSheetWriter writer;
        ASSERT_TRUE(writer.Begin(Job(c.pages, c.oneSheet)));
        for (int n = 1; n <= c.written; ++n) writer.WritePage(*RichPage(L"x"), n);
        ASSERT_TRUE(writer.Finish()) << writer.ErrorMessage();
        const testkit::CommandResult check = CheckWorkbook(Book());
        EXPECT_EQ(check.code, 0) << check.output;
        const std::string types = Unzipped(Book(), "[Content_Types].xml");
        for (int k = 1; k <= c.sheets; ++k) {
            EXPECT_FALSE(
                Unzipped(Book(), "xl/worksheets/sheet" + std::to_string(k) + ".xml").empty())
                << k;
        }
        if (c.written == 0) {
            // Without pages the shared strings part is still written, with both counts at zero.
            EXPECT_NE(
                Unzipped(Book(), "xl/sharedStrings.xml").find("count=\"0\" uniqueCount=\"0\">"),
                std::string::npos);
        }
    }
}

TEST_F(BorderWriterTest, BeginFailsWithoutItsFolders) {
    CBorderSheetWriter writer;
    BorderSheetJob job = Job({1}, false);
    // Begin has to notice the template's absence itself and name it in the message. The same
    // writer is then started again with a good program folder and a work folder that doesn't
    // exist.
    job.programFolder = (root_ / "nowhere").string();
    EXPECT_FALSE(writer.Begin(job));
    EXPECT_NE(writer.ErrorMessage().find("template"), std::string::npos);
    job = Job({1}, false);
    job.workFolder = (root_ / "missing").string();
    EXPECT_FALSE(writer.Begin(job));
    // After a failed Begin there is no job to complete, so Finish reports failure too.
    EXPECT_FALSE(writer.Finish());
}

TEST_F(BorderWriterTest, FinishFailsWhenTheWorkbookCannotBeWritten) {
    CBorderSheetWriter writer;
    BorderSheetJob job = Job({1}, false);
    // The folder "no" is never created. Begin doesn't look at the output path, so the job runs
    // normally and fails only when Finish writes the workbook, and even then the package folder
    // must be cleared away.
    job.outputPath = (root_ / "out" / "no" / "book.xlsx").string();
    ASSERT_TRUE(writer.Begin(job));
    writer.WritePage(*RichPage(L"x"), 1);
    EXPECT_FALSE(writer.Finish());
    EXPECT_NE(writer.ErrorMessage(), "");
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(BorderWriterTest, TooManyRowsFailTheJob) {
    CBorderSheetWriter writer;
    SheetLimits limits;
    // The caption and the table with their spacers take 2 + 3 = 5 rows, so the lines after them
    // would need a sixth.
    limits.rows = 5;
    ASSERT_TRUE(writer.Begin(Job({1}, true), limits));
    writer.WritePage(*RichPage(L"x"), 1);
    EXPECT_FALSE(writer.Finish());
    // The user is told a way out: with a sheet per page, each page has the row limit to itself.
    EXPECT_NE(writer.ErrorMessage().find("sheet per page"), std::string::npos);
    EXPECT_FALSE(fs::exists(Book()));
}

TEST_F(BorderWriterTest, StoppedFinishWritesNoMoreSheets) {
    // Pages 2 and 3 never came: the finish would write their sheets.
    CBorderSheetWriter writer;
    ASSERT_TRUE(writer.Begin(Job({1, 2, 3}, false)));
    writer.WritePage(*RichPage(L"x"), 1);
    stop_ = true;
    EXPECT_FALSE(writer.Finish());
    // Stopped before the sheets, not by a failed write of the workbook.
    EXPECT_NE(writer.ErrorMessage().find("cancelled"), std::string::npos) << writer.ErrorMessage();
    // A cancelled job leaves no half-finished workbook behind and clears its package folder like a
    // completed one.
    EXPECT_FALSE(fs::exists(Book()));
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(BorderWriterTest, AbortLeavesNothing) {
    // This test goes through the general job writer interface, so the options are given in its
    // form and not as a BorderSheetJob.
    std::unique_ptr<CJobWriter> writer = MakeBorderSheetJobWriter();
    WriterOptions options;
    options.format = kFormatXlsx;
    options.outputPath = Book().string();
    options.pages = {1, 2};
    options.workFolder = (root_ / "work").string();
    options.programFolder = PAGINOR_SOURCE_DIR;
    options.measureText = testkit::FakeMeasure;
    ASSERT_TRUE(writer->Begin(options));
    writer->WritePage(*RichPage(L"x"), 1);
    // Checked before the abort so that the folder's absence afterwards is known to be the work of
    // Abort.
    EXPECT_TRUE(fs::exists(Temp()));
    writer->Abort();
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_FALSE(fs::exists(Book()));
}

TEST_F(BorderWriterTest, CsvFilesThroughTheJobWriter) {
    struct Case {
        bool oneSheet;
        std::vector<std::string> files;
    };
    const Case cases[] = {{false, {"Page1.csv", "Page2.csv"}}, {true, {"sheet.csv"}}};
    for (const Case& c : cases) {
        // For CSV the output path names a folder that receives the files. SetUp doesn't create it,
        // so the writer has to.
        const fs::path folder = root_ / (c.oneSheet ? "one" : "pages");
        std::unique_ptr<CJobWriter> writer = MakeBorderSheetJobWriter();
        WriterOptions options;
        options.format = kFormatCsv;
        options.outputPath = folder.string();
        // The files are numbered by place in the job, like the sheets: pages 3 and 7 become
        // Page1.csv and Page2.csv.
        options.pages = {3, 7};
        // The first of the four values selects one sheet for all pages, which for CSV means a
        // single file.
        options.sheetOptions = {static_cast<uint8_t>(c.oneSheet), 0, 0, 0};
        options.measureText = testkit::FakeMeasure;
        ASSERT_TRUE(writer->Begin(options));
        EXPECT_FALSE(fs::exists(Temp())) << "CSV needs no package folder";
        writer->WritePage(*RichPage(L"a"), 1);
        writer->WritePage(*RichPage(L"b"), 2);
        ASSERT_TRUE(writer->Finish());
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.files);
        // The last file holds the second page in both modes: Page2.csv has it alone, and sheet.csv
        // has it after the first.
        const std::string text = ReadFile(folder / c.files.back());
        EXPECT_NE(text.find("\"R&D web\","), std::string::npos) << text;
        // A comma follows every field, the last one included. The header merged over two columns
        // gives its text and then an empty field, which makes two commas before the line break.
        EXPECT_NE(text.find("\"b head\",,\n\"+42\","), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace nsPDFData
