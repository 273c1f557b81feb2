// XLSX and CSV jobs end to end: fixture PDFs printed from spreadsheets, converted by pgconvert,
// read back by openpyxl and LibreOffice and compared with the fixtures' truth.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/checkout_paths.h"
#include "support/run_command.h"

namespace fs = std::filesystem;

namespace {

// Joins standard error to the output, so that the tests can look for error messages and print them
// when a check fails.
testkit::CommandResult RunCommand(const std::string& command) {
    return testkit::RunCommand(command + " 2>&1");
}

const std::string kSource = PAGINOR_SOURCE_DIR;
const std::string kPython = "/usr/bin/python3 ";

std::string Fixture(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/sheets/" + name;
}

// Gives each test an output folder named after it. Convert writes into that folder, and Compare
// and Check run Python scripts over the result; the tests take exit code 0 as a pass and print the
// script's output otherwise.
class PgconvertSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = fs::path(::testing::TempDir()) /
               ("sheets_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an earlier run would change the result: where "sheet_statement" exists
        // already, the CSV job writes to "sheet_statement(1)".
        fs::remove_all(out_);
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    // The options go in unquoted so that the shell splits them into separate arguments; the paths
    // are quoted, as they may hold spaces.
    testkit::CommandResult Convert(const std::string& options, const std::string& input,
                                   const std::string& program = PGCONVERT_PATH) {
        return RunCommand(testkit::ShellQuote(program) + " " + options + " " +
                          testkit::ShellQuote(input) + " " + testkit::ShellQuote(out_.string()));
    }
    // The truth file is fixed, so the output compared has to come from sheet_statement.pdf. The
    // mode tells the script how to read it.
    testkit::CommandResult Compare(const std::string& mode, const fs::path& output) {
        return RunCommand(
            kPython +
            testkit::ShellQuote(kSource + "/tests/writers/xlsx/compare_sheet_outputs.py") + " " +
            testkit::ShellQuote(Fixture("sheet_statement.truth.json")) + " " + mode + " " +
            testkit::ShellQuote(output.string()));
    }
    testkit::CommandResult Check(const fs::path& book) {
        return RunCommand(kPython +
                          testkit::ShellQuote(kSource + "/tests/support/spreadsheetml_checks.py") +
                          " " + testkit::ShellQuote(book.string()));
    }

    fs::path out_;
};

TEST_F(PgconvertSheetsTest, SheetPerPageWorkbookHoldsEveryCellInPlace) {
    const testkit::CommandResult run = Convert("--format xlsx", Fixture("sheet_statement.pdf"));
    // A failed conversion ends the test here, since the checks below would only report a missing
    // workbook.
    ASSERT_EQ(run.code, 0) << run.output;
    const fs::path book = out_ / "sheet_statement.xlsx";
    const testkit::CommandResult check = Check(book);
    EXPECT_EQ(check.code, 0) << check.output;
    const testkit::CommandResult openpyxl = Compare("xlsx", book);
    EXPECT_EQ(openpyxl.code, 0) << openpyxl.output;
    // The same workbook is compared a second time through LibreOffice, so that it does not rest on
    // one reader alone.
    const testkit::CommandResult office = Compare("libreoffice", book);
    EXPECT_EQ(office.code, 0) << office.output;
}

// The comparison has a mode of its own here, because the rows of all pages share one sheet and no
// longer sit where a sheet per page has them.
TEST_F(PgconvertSheetsTest, OneSheetWorkbookStacksThePages) {
    const testkit::CommandResult run =
        Convert("--format xlsx --one-sheet --keep-formatting", Fixture("sheet_statement.pdf"));
    ASSERT_EQ(run.code, 0) << run.output;
    const fs::path book = out_ / "sheet_statement.xlsx";
    const testkit::CommandResult check = Check(book);
    EXPECT_EQ(check.code, 0) << check.output;
    const testkit::CommandResult openpyxl = Compare("one-sheet", book);
    EXPECT_EQ(openpyxl.code, 0) << openpyxl.output;
}

TEST_F(PgconvertSheetsTest, CsvFilesHoldTheSameGrids) {
    const testkit::CommandResult run = Convert("--format csv", Fixture("sheet_statement.pdf"));
    ASSERT_EQ(run.code, 0) << run.output;
    const testkit::CommandResult compare = Compare("csv", out_ / "sheet_statement");
    EXPECT_EQ(compare.code, 0) << compare.output;

    // Converts again into the same folder. The first result is still there, so this one goes to
    // "sheet_statement(1)".
    const testkit::CommandResult one =
        Convert("--format csv --one-sheet --tables-only", Fixture("sheet_statement.pdf"));
    ASSERT_EQ(one.code, 0) << one.output;
    // The count is needed besides the names: over an empty folder the loop would check nothing and
    // pass.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(out_ / "sheet_statement(1)")) {
        EXPECT_EQ(entry.path().filename(), "sheet.csv");
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

// With pages 1 and 3 chosen, page 3 is second in the list and becomes Page2.csv; no Page3.csv may
// appear.
TEST_F(PgconvertSheetsTest, FilesAreNamedByPositionInThePageList) {
    const testkit::CommandResult run =
        Convert("--format csv --pages 1,3", Fixture("sheet_statement.pdf"));
    ASSERT_EQ(run.code, 0) << run.output;
    const fs::path folder = out_ / "sheet_statement";
    EXPECT_TRUE(fs::exists(folder / "Page1.csv"));
    EXPECT_FALSE(fs::exists(folder / "Page3.csv"));
    // The header row shows that Page2.csv holds the content expected of the page listed second. If
    // the file can't be opened, the header stays empty and the comparison fails.
    std::ifstream second(folder / "Page2.csv", std::ios::binary);
    std::string header;
    std::getline(second, header);
    // Each field is quoted, and a comma follows the last one too.
    EXPECT_EQ(header, "\"Item\",\"Qty\",\"Price\",\"Note\",");
}

TEST_F(PgconvertSheetsTest, DocumentWithoutPagesFailsWithItsReasonAndLeavesNothing) {
    // Both formats run before the folder is looked at, so the checks after the loop cover what
    // either job might leave: a workbook or a folder of CSV files.
    for (const char* format : {"--format xlsx", "--format csv"}) {
        const testkit::CommandResult run =
            RunCommand(testkit::ShellQuote(PGCONVERT_PATH) + " " + format + " " +
                       testkit::ShellQuote(Fixture("sheet_no_pages.pdf")) + " " +
                       testkit::ShellQuote(out_.string()) + " 2>&1");
        EXPECT_EQ(run.code, 1) << format;
        // The exit code alone would not tell this failure from another, so the reason is looked
        // for as well.
        EXPECT_NE(run.output.find("the document has no pages"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(out_ / "sheet_no_pages.xlsx"));
    EXPECT_FALSE(fs::exists(out_ / "sheet_no_pages"));
}

TEST_F(PgconvertSheetsTest, MissingTemplateFolderFailsTheJobWithItsMessage) {
    // A copy of the program without the Resource folder beside it.
    const fs::path bin = out_ / "bin";
    fs::create_directories(bin);
    fs::copy_file(PGCONVERT_PATH, bin / "pgconvert");
    // The job gets a folder apart from the program's copy: out_ already holds "bin", so only a
    // folder of its own can show that the failed job left nothing.
    const fs::path output = out_ / "result";
    fs::create_directories(output);
    const testkit::CommandResult run =
        RunCommand(testkit::ShellQuote((bin / "pgconvert").string()) + " --format xlsx " +
                   testkit::ShellQuote(Fixture("sheet_statement.pdf")) + " " +
                   testkit::ShellQuote(output.string()));
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("template folder is missing"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_empty(output));
}

}  // namespace
