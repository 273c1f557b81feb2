// pgconvert as a user runs it: clear failures, exit codes, and no crash on any test file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/document/pdf_converter.h"
#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "worker/convert_worker.h"
#include "worker/job_builder.h"

namespace fs = std::filesystem;

namespace {

testkit::CommandResult RunPgconvert(const std::string& arguments) {
    return testkit::RunCommand(testkit::ShellQuote(PGCONVERT_PATH) + " " + arguments + " 2>&1");
}

std::string Data(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/" + name;
}

// The exit code a conversion of `path` must end with: done (0) when the file opens and this
// build has a writer for the format (tables found from the text structure, no OCR), else
// failed (1). An RTF document, an EPUB book and a presentation need a page: a file without any
// fails.
int ExpectedExit(const std::string& path, OutputFormat format, const std::string& password = "") {
    CConvertJob job;
    job.format = format;
    job.tableMethod = 2;
    const int32_t pages = GetPdfPageCount(path, password, password, StopToken());
    // A document without pages fails in every format, and so does one none of whose pages can
    // be read (every entry of its page tree is the tree itself, or it was cut before any page's
    // contents).
    const fs::path name = fs::path(path).filename();
    const bool noPageRead =
        name == "converter_no_page_read.pdf" || name == "cut_before_contents.pdf";
    return pages > 0 && !noPageRead && CConvertWorker().HasWriterFor(job) ? 0 : 1;
}

OutputFormat FormatNamed(const std::string& name) {
    for (int code = kFormatDocx; code <= kFormatDoc; ++code)
        if (FormatName(static_cast<OutputFormat>(code)) == name)
            return static_cast<OutputFormat>(code);
    return kFormatDocx;
}

class PgconvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test may run in a process of its own at the same time as the others.
        // The process id keeps apart runs of other checkouts sharing the temporary folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name
        out_ = fs::path(::testing::TempDir()) /
               ("pgconvert_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(out_);
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    testkit::CommandResult Convert(const std::string& options, const std::string& input) {
        return RunPgconvert(options + " " + testkit::ShellQuote(input) + " " +
                            testkit::ShellQuote(out_.string()));
    }

    fs::path out_;
};

TEST_F(PgconvertTest, FailsClearlyOnFilesItCannotOpen) {
    const struct {
        const char* options;
        const char* file;
        const char* message;
    } cases[] = {
        {"", "no_such_file.pdf", "no such file"},
        {"", "hostile", "is a folder, not a PDF"},
        {"", "converter_not_a_pdf.pdf", "not a PDF"},
        {"", "converter_rc4.pdf", "give its password"},
        {"--password wrong", "converter_rc4.pdf", "wrong password"},
        {"--pages 2-9", "converter_base.pdf", "invalid page range"},
    };
    for (const auto& c : cases) {
        const testkit::CommandResult r = Convert(c.options, Data(c.file));
        EXPECT_TRUE(r.exited) << c.file;
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(PgconvertTest, RefusesAMissingOutputFolderAndBadArguments) {
    testkit::CommandResult r = RunPgconvert(testkit::ShellQuote(Data("converter_base.pdf")) + " " +
                                            testkit::ShellQuote((out_ / "none").string()));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("output folder " + (out_ / "none").string() + " does not exist"),
              std::string::npos)
        << r.output;
    for (const char* arguments : {"", "--format nope a b", "--lang xx a b", "a", "--pages",
                                  "--epub-options 12 a b", "--epub-options 1101 a b"}) {
        r = RunPgconvert(arguments);
        EXPECT_EQ(r.code, 1) << arguments;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
    }
}

TEST_F(PgconvertTest, ReportsTheJobItBuiltAndItsFinalState) {
    const testkit::CommandResult r =
        Convert("--format csv --pages 2-3 --password owner1", Data("converter_rc4.pdf"));
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, ExpectedExit(Data("converter_rc4.pdf"), kFormatCsv, "owner1")) << r.output;
    EXPECT_NE(r.output.find("2 pages to convert"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((out_ / "converter_rc4").string()), std::string::npos) << r.output;
    // A failed job leaves no output folder behind.
    EXPECT_EQ(fs::is_directory(out_ / "converter_rc4"), r.code == 0);
    EXPECT_NE(r.output.find(r.code == 0 ? "done" : "failed"), std::string::npos) << r.output;
}

// One run per file; the formats take turns so that each code path meets several files. Each
// format's turn is a test of its own, so that the runs share the machine's cores.
const char* const kTurnFormats[] = {"docx", "image", "csv", "txt", "epub", "rtf"};
constexpr size_t kTurns = sizeof kTurnFormats / sizeof kTurnFormats[0];

std::vector<fs::path> EveryTestFile() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(PAGINOR_TEST_DATA)) {
        if (!entry.is_regular_file()) continue;
        // The pages that ask for unbounded work or impossible memory go through their formats in
        // their own tests.
        const fs::path folder = entry.path().parent_path().filename();
        if (folder == "bounded" || folder == "lost_objects") continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class PgconvertEveryFile : public PgconvertTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(PgconvertEveryFile, NeverCrashes) {
    const std::vector<fs::path> files = EveryTestFile();
    const std::string format = kTurnFormats[GetParam()];
    for (size_t i = GetParam(); i < files.size(); i += kTurns) {
        const testkit::CommandResult r = Convert("--format " + format, files[i].string());
        EXPECT_TRUE(r.exited) << files[i] << "\n" << r.output;
        EXPECT_EQ(r.code, ExpectedExit(files[i].string(), FormatNamed(format))) << files[i] << "\n"
                                                                                << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, PgconvertEveryFile, ::testing::Range<size_t>(0, kTurns),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kTurnFormats[info.param]);
                         });

// Under the sanitizers: every test PDF under 512 KB once through pgconvert, whole (every page
// through its writer), the nine formats taking turns; each format's turn a test of its own. The
// fuzzer converts at most a few pages of a file and runs no writer.
const char* const kSanitizedTurnFormats[] = {"docx", "doc", "rtf",  "pptx", "xlsx",
                                             "csv",  "txt", "epub", "image"};
constexpr size_t kSanitizedTurns = sizeof kSanitizedTurnFormats / sizeof kSanitizedTurnFormats[0];
constexpr std::uintmax_t kSmallPdfBytes = 512 * 1024;

std::vector<fs::path> EverySmallTestPdf() {
    std::vector<fs::path> pdfs;
    for (const fs::path& file : EveryTestFile())
        if (file.extension() == ".pdf" && fs::file_size(file) < kSmallPdfBytes)
            pdfs.push_back(file);
    return pdfs;
}

class PgconvertEverySmallPdf : public PgconvertTest,
                               public ::testing::WithParamInterface<size_t> {};

TEST_P(PgconvertEverySmallPdf, ConvertsWhole) {
    const std::vector<fs::path> pdfs = EverySmallTestPdf();
    ASSERT_GT(pdfs.size(), 100u);
    const std::string format = kSanitizedTurnFormats[GetParam()];
    for (size_t i = GetParam(); i < pdfs.size(); i += kSanitizedTurns) {
        const testkit::CommandResult r = Convert("--format " + format, pdfs[i].string());
        EXPECT_TRUE(r.exited) << pdfs[i] << "\n" << r.output;
        EXPECT_EQ(r.code, ExpectedExit(pdfs[i].string(), FormatNamed(format))) << pdfs[i] << "\n"
                                                                               << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(SanitizedTurns, PgconvertEverySmallPdf,
                         ::testing::Range<size_t>(0, kSanitizedTurns),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kSanitizedTurnFormats[info.param]);
                         });

}  // namespace
