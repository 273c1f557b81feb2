// The writer object: begin, pages, finish and abort, with real files checked by their readers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/run_command.h"
#include "support/test_files.h"
#include "util/job_signals.h"
#include "writers/xlsx/structure_sheet_job_writer.h"
#include "writers/xlsx/structure_sheet_writer.h"

namespace nsPDFData {
namespace {

namespace fs = std::filesystem;
using testkit::MakeTextLine;

// Runs whole jobs of the structure sheet writer in a folder of their own and checks the files that
// are left. A job goes through Begin, then its pages by position from 1, then Finish or Abort; the
// same writer can then begin again. With a sheet per page, output is written as each page comes;
// with one sheet, the pages are combined at the last announced page or at the finish. Workbooks
// are read back by a checker script, CSV files are compared byte for byte. Problems with limits or
// output files show up as a failed Finish and its message.
constexpr int kXlsx = 3;
constexpr int kCsv = 4;

// A page whose rows are lines of cells "r<row>c<column>", 100 points apart.
std::unique_ptr<CTextPage> TablePage(int rows, int columns, const std::wstring& tag = L"") {
    // Builds the page as a block that holds one paragraph with a line for each row, every cell
    // being the words of one text line. With the tag a, row 2 and column 3 give the text ar2c3 at
    // x 250 and y 70.
    testkit::PageBuilder builder;
    CTextLine* paragraph = new CTextLine(kKindParagraph);
    for (int r = 0; r < rows; ++r) {
        CTextLine* line = new CTextLine(kKindLine);
        for (int c = 0; c < columns; ++c) {
            CTextLine* cell =
                MakeTextLine(tag + L"r" + std::to_wstring(r + 1) + L"c" + std::to_wstring(c + 1),
                             50.0f + 100 * c, 50.0f + 20 * r);
            for (CTextBase* word : cell->children) line->children.push_back(word);
            // The words now belong to the row's line, so the list is emptied before the helper
            // line that brought them is deleted.
            cell->children.clear();
            delete cell;
        }
        testkit::FitBoxToChildren(*line);
        paragraph->members.push_back(line);
    }
    // The boxes are fitted from the inside out: the paragraph's box can be right only after its
    // lines have theirs.
    testkit::FitBoxToChildren(*paragraph);
    builder.AddItem(testkit::MakeContainer(kKindBlock, {paragraph}));
    return builder.Release();
}

using testkit::ReadFile;

testkit::CommandResult CheckWorkbook(const fs::path& path, bool values = false) {
    // Both branches end with the quote that opens the path, so a path with blanks stays one
    // argument. Error output is merged into the normal output, which lets a failed assertion print
    // what the checker said.
    return testkit::RunCommand(std::string("/usr/bin/python3 '") + SPREADSHEETML_CHECKER + "' " +
                               (values ? "--values '" : "'") + path.string() + "' 2>&1");
}

// Gives each test a folder named after it, with work for the writer's temporary files and out for
// results. The folder is cleared before and after, so the remains of a broken run cannot change a
// result. Begin fills in the usual arguments; the first option byte chooses one sheet. The writer
// gets a token that points to stop_, which is declared before writer_ and so outlives it.
class StructureWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) /
                ("xlsx_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "out");
    }
    void TearDown() override { fs::remove_all(root_); }

    bool Begin(int format, int pages, bool oneSheet, const fs::path& output,
               const std::string& program = PAGINOR_SOURCE_DIR) {
        const std::array<uint8_t, 4> options{static_cast<uint8_t>(oneSheet ? 1 : 0), 0, 0, 0};
        return writer_.Begin(program, (root_ / "work").string(), pages, format, output.string(),
                             options, testkit::FakeMeasure, {StopToken(&stop_), nullptr});
    }
    // Converts the pages, keeping them alive until the job ends as the converter does.
    void Pages(std::vector<std::unique_ptr<CTextPage>> pages) {
        for (size_t i = 0; i < pages.size(); ++i) {
            // Positions start at 1 and follow the order of arrival.
            writer_.WritePage(*pages[i], static_cast<int>(i + 1));
            // Moving the pointer leaves the page at the same address, so anything the writer still
            // refers to in it stays valid.
            pages_.push_back(std::move(pages[i]));
        }
    }
    fs::path Temp() const { return root_ / "work" / "TempCreateDir"; }
    std::vector<std::string> OutputNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_ / "out")) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::atomic<bool> stop_{false};  // the job's stop request
    CStructureSheetWriter writer_;
    std::vector<std::unique_ptr<CTextPage>> pages_;
};

// The first page has 2 rows of 3 cells and the second 1 row of 2, so 6 words and 2 words. The
// expected separators, padding, row limits and word counts below depend on these sizes.
std::vector<std::unique_ptr<CTextPage>> TwoPages() {
    std::vector<std::unique_ptr<CTextPage>> pages;
    pages.push_back(TablePage(2, 3, L"a"));
    pages.push_back(TablePage(1, 2, L"b"));
    return pages;
}

TEST_F(StructureWriterTest, SheetPerPageNumbersSheetsByPositionInTheJob) {
    const fs::path book = root_ / "out" / "book.xlsx";
    ASSERT_TRUE(Begin(kXlsx, 2, false, book));
    Pages(TwoPages());  // pages 3 and 5 of the document: positions 1 and 2
    // The second sheet is already on disk before the finish, which then makes the workbook and
    // removes the temporary folder.
    EXPECT_TRUE(fs::exists(Temp() / "xl/worksheets/sheet2.xml"));
    ASSERT_TRUE(writer_.Finish()) << writer_.ErrorMessage();
    EXPECT_FALSE(fs::exists(Temp()));
    const testkit::CommandResult check = CheckWorkbook(book, true);
    ASSERT_EQ(check.code, 0) << check.output;
    EXPECT_NE(check.output.find("{\"Page1\": [[\"ar1c1\", \"ar1c2\", \"ar1c3\"], "
                                "[\"ar2c1\", \"ar2c2\", \"ar2c3\"]], "
                                "\"Page2\": [[\"br1c1\", \"br1c2\"]]}"),
              std::string::npos)
        << check.output;
}

TEST_F(StructureWriterTest, SheetPerPageCsvFilesAreNamedByPosition) {
    // For CSV the output path is a folder, and the writer picks the file names in it.
    ASSERT_TRUE(Begin(kCsv, 2, false, root_ / "out"));
    Pages(TwoPages());
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Page1.csv", "Page2.csv"}));
    EXPECT_EQ(ReadFile(root_ / "out" / "Page2.csv"), "\"br1c1\",\"br1c2\",\n");
}

TEST_F(StructureWriterTest, OneSheetIsWrittenAtTheLastPage) {
    const fs::path book = root_ / "out" / "book.xlsx";
    ASSERT_TRUE(Begin(kXlsx, 3, true, book));
    auto pages = TwoPages();
    pages.push_back(TablePage(1, 1, L"c"));
    writer_.WritePage(*pages[0], 1);
    writer_.WritePage(*pages[1], 2);
    // Two of three announced pages are not enough: the combined sheet is written only when the
    // page at position 3 arrives.
    EXPECT_FALSE(fs::exists(Temp() / "xl/worksheets/sheet1.xml"));
    writer_.WritePage(*pages[2], 3);
    EXPECT_TRUE(fs::exists(Temp() / "xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(writer_.Finish());
    const testkit::CommandResult check = CheckWorkbook(book, true);
    ASSERT_EQ(check.code, 0) << check.output;
    // The rows are 2 + 1 separator + 1 + 1 separator + 1 = 6, and all are filled up to the 3
    // columns of the widest page.
    EXPECT_NE(check.output.find("{\"Sheet1\": [[\"ar1c1\", \"ar1c2\", \"ar1c3\"], "
                                "[\"ar2c1\", \"ar2c2\", \"ar2c3\"], [null, null, null], "
                                "[\"br1c1\", \"br1c2\", null], [null, null, null], "
                                "[\"cr1c1\", null, null]]}"),
              std::string::npos)
        << check.output;
}

TEST_F(StructureWriterTest, OneSheetWithoutItsLastPageStillHoldsThePagesThatCame) {
    // Five pages are announced and two come, so no page completes the sheet and Finish has to
    // combine what it has.
    ASSERT_TRUE(Begin(kCsv, 5, true, root_ / "out"));
    Pages(TwoPages());
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(ReadFile(root_ / "out" / "sheet.csv"),
              "\"ar1c1\",\"ar1c2\",\"ar1c3\",\n\"ar2c1\",\"ar2c2\",\"ar2c3\",\n,,,\n"
              "\"br1c1\",\"br1c2\",,\n");
}

TEST_F(StructureWriterTest, OneSheetCsvIsOneFile) {
    ASSERT_TRUE(Begin(kCsv, 2, true, root_ / "out"));
    // Here the second page is the announced last one, so the text matches the case above although
    // the sheet is written on a different path.
    Pages(TwoPages());
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(OutputNames(), (std::vector<std::string>{"sheet.csv"}));
    EXPECT_EQ(ReadFile(root_ / "out" / "sheet.csv"),
              "\"ar1c1\",\"ar1c2\",\"ar1c3\",\n\"ar2c1\",\"ar2c2\",\"ar2c3\",\n,,,\n"
              "\"br1c1\",\"br1c2\",,\n");
}

TEST_F(StructureWriterTest, DocumentWithoutPagesStillGivesAWorkbookOrAFile) {
    for (bool oneSheet : {false, true}) {
        const fs::path book = root_ / "out" / (oneSheet ? "one.xlsx" : "per.xlsx");
        ASSERT_TRUE(Begin(kXlsx, 0, oneSheet, book));
        ASSERT_TRUE(writer_.Finish());
        const testkit::CommandResult check = CheckWorkbook(book, true);
        ASSERT_EQ(check.code, 0) << check.output;
        // With no pages, both modes name the only sheet Sheet1, since there is no page to name it
        // after.
        EXPECT_NE(check.output.find("{\"Sheet1\": []}"), std::string::npos) << check.output;
    }
    fs::create_directories(root_ / "out" / "csv");
    ASSERT_TRUE(Begin(kCsv, 0, false, root_ / "out" / "csv"));
    ASSERT_TRUE(writer_.Finish());
    // An empty CSV job still leaves a file, named as if for a first page and holding the two
    // quotes of an empty table.
    EXPECT_EQ(ReadFile(root_ / "out" / "csv" / "Page1.csv"), "\"\"");
}

TEST_F(StructureWriterTest, BlankPageGivesAnEmptySheetOrTwoQuotes) {
    const fs::path book = root_ / "out" / "book.xlsx";
    ASSERT_TRUE(Begin(kXlsx, 2, false, book));
    std::vector<std::unique_ptr<CTextPage>> pages;
    pages.push_back(TablePage(1, 1));
    pages.push_back(testkit::PageBuilder().Release());
    Pages(std::move(pages));
    ASSERT_TRUE(writer_.Finish());
    const testkit::CommandResult check = CheckWorkbook(book, true);
    ASSERT_EQ(check.code, 0) << check.output;
    // The blank page keeps its sheet, so the sheet numbers still match the positions of the pages.
    EXPECT_NE(check.output.find("\"Page2\": []"), std::string::npos) << check.output;

    // The first job has finished, so its pages can be freed before the next one begins.
    pages_.clear();
    ASSERT_TRUE(Begin(kCsv, 1, false, root_ / "out"));
    std::vector<std::unique_ptr<CTextPage>> blank;
    blank.push_back(testkit::PageBuilder().Release());
    Pages(std::move(blank));
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(ReadFile(root_ / "out" / "Page1.csv"), "\"\"");
}

TEST_F(StructureWriterTest, OneSheetBeyondTheRowLimitFailsWithTheWayOut) {
    const fs::path book = root_ / "out" / "book.xlsx";
    // Limits are rows first, then columns. They are lowered so that a few small pages reach them.
    writer_.SetLimits({4, 16384});
    ASSERT_TRUE(Begin(kXlsx, 2, true, book));
    Pages(TwoPages());  // 2 rows, a separator and 1 row: 4 rows fit
    ASSERT_TRUE(writer_.Finish()) << writer_.ErrorMessage();

    pages_.clear();
    writer_.SetLimits({3, 16384});
    ASSERT_TRUE(Begin(kXlsx, 2, true, book));
    Pages(TwoPages());
    EXPECT_FALSE(writer_.Finish());
    // The combined sheet needs 4 rows, so the 3 in the message is the limit. The message must also
    // point to the sheet per page mode, where each page is counted alone.
    EXPECT_NE(writer_.ErrorMessage().find("3 rows"), std::string::npos) << writer_.ErrorMessage();
    EXPECT_NE(writer_.ErrorMessage().find("sheet per page"), std::string::npos);
    // The first job wrote a workbook to this same path, so a failed job also leaves no older file
    // behind.
    EXPECT_FALSE(fs::exists(book));
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(StructureWriterTest, PageBeyondTheColumnLimitFails) {
    writer_.SetLimits({1048576, 2});
    ASSERT_TRUE(Begin(kXlsx, 1, false, root_ / "out" / "book.xlsx"));
    std::vector<std::unique_ptr<CTextPage>> pages;
    pages.push_back(TablePage(1, 3));
    Pages(std::move(pages));
    EXPECT_FALSE(writer_.Finish());
    // Here the message gives the page's own 3 columns, not the limit of 2.
    EXPECT_NE(writer_.ErrorMessage().find("3 columns"), std::string::npos);
    EXPECT_TRUE(OutputNames().empty());
}

TEST_F(StructureWriterTest, BeginFailsWithoutTemplatesOrWorkFolder) {
    EXPECT_FALSE(Begin(kXlsx, 1, false, root_ / "out" / "a.xlsx", (root_ / "nowhere").string()));
    EXPECT_NE(writer_.ErrorMessage().find("template"), std::string::npos);
    // Begin cleans up after itself when it fails, so no Abort is needed here.
    EXPECT_FALSE(fs::exists(Temp()));
    const std::array<uint8_t, 4> options{};
    // The fixture's Begin always passes the existing work folder, so the writer is called
    // directly. No measure function is needed, since the job ends before any text is measured.
    EXPECT_FALSE(writer_.Begin(PAGINOR_SOURCE_DIR, (root_ / "missing").string(), 1, kXlsx,
                               (root_ / "out" / "a.xlsx").string(), options, nullptr, {}));
    EXPECT_NE(writer_.ErrorMessage().find("temporary"), std::string::npos);
    // CSV needs no template.
    EXPECT_TRUE(Begin(kCsv, 1, false, root_ / "out", (root_ / "nowhere").string()));
    // This Begin succeeded, so the job has to be closed.
    writer_.Abort();
}

TEST_F(StructureWriterTest, UnwritableOutputFailsTheFinish) {
    ASSERT_TRUE(Begin(kXlsx, 1, false, root_ / "missing" / "book.xlsx"));
    Pages(TwoPages());
    // Begin does not look at the output folder. The missing folder shows up only when the workbook
    // is put in place, and the message then names the file.
    EXPECT_FALSE(writer_.Finish());
    EXPECT_NE(writer_.ErrorMessage().find("book.xlsx"), std::string::npos);
    EXPECT_FALSE(fs::exists(Temp()));

    pages_.clear();
    ASSERT_TRUE(Begin(kCsv, 2, false, root_ / "missing"));
    Pages(TwoPages());
    EXPECT_FALSE(writer_.Finish());
    // The first file that could not be written is the one named, although the second page came
    // after it.
    EXPECT_NE(writer_.ErrorMessage().find("Page1.csv"), std::string::npos);
}

TEST_F(StructureWriterTest, StoppedFinishBuildsNoSheetAndLeavesNoOutput) {
    // One sheet of pages that came without their last: the finish would combine them.
    for (const int format : {kXlsx, kCsv}) {
        pages_.clear();
        const fs::path output = format == kXlsx ? root_ / "out" / "book.xlsx" : root_ / "out";
        ASSERT_TRUE(Begin(format, 3, true, output));
        Pages(TwoPages());
        // The stop is set after the pages have come, so it is the finish that has to notice it.
        stop_ = true;
        EXPECT_FALSE(writer_.Finish()) << format;
        // The same flag serves both formats, so it must be cleared or the next job would begin
        // already stopped.
        stop_ = false;
        EXPECT_TRUE(OutputNames().empty()) << format;
        EXPECT_FALSE(fs::exists(Temp())) << format;
    }
}

TEST_F(StructureWriterTest, AbortLeavesNoOutputAndFreesTheJob) {
    // Counts are compared with this starting value, so words that live outside the test do not
    // matter.
    const int64_t wordsBefore = CTextWord::LiveCount();
    ASSERT_TRUE(Begin(kCsv, 3, false, root_ / "out"));
    Pages(TwoPages());
    // CSV pages go straight to the output folder, so Abort has to delete files that are already
    // there and not just the temporary ones.
    EXPECT_EQ(OutputNames().size(), 2u);
    writer_.Abort();
    EXPECT_TRUE(OutputNames().empty());
    pages_.clear();
    EXPECT_EQ(CTextWord::LiveCount(), wordsBefore);

    for (bool oneSheet : {false, true}) {
        ASSERT_TRUE(Begin(kXlsx, 3, oneSheet, root_ / "out" / "book.xlsx"));
        auto kept = TwoPages();
        // KeepPage hands the page over to the writer, unlike WritePage, where the caller keeps it
        // alive.
        writer_.KeepPage(std::move(kept[0]), 1);
        // A page of its own sheet is freed once written; the one sheet needs it to the end.
        EXPECT_EQ(CTextWord::LiveCount(), wordsBefore + (oneSheet ? 8 : 2));
        EXPECT_TRUE(fs::exists(Temp()));
        writer_.Abort();
        EXPECT_FALSE(fs::exists(Temp()));
        EXPECT_EQ(CTextWord::LiveCount(), wordsBefore + 2);  // only the second page is left
    }
}

TEST_F(StructureWriterTest, KeepFormattingReachesTheRuns) {
    const fs::path book = root_ / "out" / "book.xlsx";
    // The second option byte is set here, which the fixture's Begin leaves at 0, so the writer is
    // called directly.
    const std::array<uint8_t, 4> options{0, 1, 0, 0};
    ASSERT_TRUE(writer_.Begin(PAGINOR_SOURCE_DIR, (root_ / "work").string(), 1, kXlsx,
                              book.string(), options, testkit::FakeMeasure, {}));
    std::vector<std::unique_ptr<CTextPage>> pages;
    pages.push_back(TablePage(1, 1));
    writer_.WritePage(*pages[0], 1);
    // Shared strings are written only at the finish; their text grows with the pages.
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(CheckWorkbook(book).code, 0);
}

}  // namespace
}  // namespace nsPDFData

namespace nsPDFData {
namespace {

// Runs the same writer through the general job interface, where the settings come in one options
// object and pages are handed over. The object is used for two jobs in a row: a CSV job that is
// aborted and a one-sheet workbook that is finished.
TEST_F(StructureWriterTest, JobWriterKeepsPagesAndAbortsWithoutOutput) {
    std::unique_ptr<CJobWriter> job = MakeStructureSheetJobWriter();
    WriterOptions options;
    options.format = kFormatCsv;
    options.outputPath = (root_ / "out").string();
    // These are page numbers of the document. The writer needs only how many there are, so the
    // files are called Page1 and Page2, not Page3 and Page5.
    options.pages = {3, 5};
    options.workFolder = (root_ / "work").string();
    options.programFolder = PAGINOR_SOURCE_DIR;
    options.measureText = testkit::FakeMeasure;
    ASSERT_TRUE(job->Begin(options));
    // A true answer tells the caller to pass pages with KeepPage and give up ownership.
    EXPECT_TRUE(job->KeepsPages());
    auto pages = TwoPages();
    job->KeepPage(std::move(pages[0]), 1);
    job->KeepPage(std::move(pages[1]), 2);
    EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Page1.csv", "Page2.csv"}));
    job->Abort();
    EXPECT_TRUE(OutputNames().empty());

    options.format = kFormatXlsx;
    options.outputPath = (root_ / "out" / "book.xlsx").string();
    // The first byte asks for one sheet. Two pages are still announced, so the page at position 2
    // completes it.
    options.sheetOptions = {1, 0, 0, 0};
    ASSERT_TRUE(job->Begin(options));
    pages = TwoPages();
    job->KeepPage(std::move(pages[0]), 1);
    job->KeepPage(std::move(pages[1]), 2);
    ASSERT_TRUE(job->Finish());
    const testkit::CommandResult check = CheckWorkbook(root_ / "out" / "book.xlsx");
    EXPECT_EQ(check.code, 0) << check.output;
}

}  // namespace
}  // namespace nsPDFData
