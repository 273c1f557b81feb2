// Faults a user meets, in every output format: a job killed or logged out of at any moment,
// two conversions into one folder at once, a full disk, a page the engine cannot render, a
// truncated download and a scan converted to text.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::LongJob;
using pgrun::Names;
using pgrun::OutputProblem;

namespace {

const std::string kData = PAGINOR_TEST_DATA;

std::string OutputName(const std::string& base, const std::string& format) {
    if (format == "csv" || format == "image") return base;
    return base + "." + format;
}

bool HasStagingName(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (name.rfind(".paginor-part", 0) == 0) return true;
    return false;
}

// ---- Interrupted jobs ----------------------------------------------------------------------

// A format and the signal that interrupts its job: each pair is a test of its own, so the jobs
// share the machine's cores.
using InterruptCase = std::tuple<std::string, int>;

class InterruptedJob : public ::testing::TestWithParam<InterruptCase> {};

// A signal at each moment leaves the output folder and the temporary folder as they were and
// ends the process by that signal; only a job that had already finished when the signal came
// (exit 0) leaves its whole output.
TEST_P(InterruptedJob, LeavesNoPartialOutputAndNoTemporaries) {
    const std::string format = std::get<0>(GetParam());
    const int signal = std::get<1>(GetParam());
    const fs::path root =
        pgrun::FreshFolder("interrupted_" + format + "_" + std::to_string(signal));
    // -1: at once, before the program can have done anything; then on the way and at the end
    // of the pages, where the writer packs its output.
    const double moments[] = {-1, 0.1, 50, 100};
    for (double moment : moments) {
        const std::string what =
            format + " signal " + std::to_string(signal) + " at " + std::to_string(moment);
        const fs::path out = root / "out";
        const fs::path temporary = root / "tmp";
        fs::remove_all(out);
        fs::remove_all(temporary);
        fs::create_directories(out);
        pgrun::Child child({"--format", format, LongJob(), out.string()}, temporary);
        if (moment >= 0) {
            ASSERT_TRUE(child.WaitForProgress(moment)) << what;
        }
        child.Signal(signal);
        const int code = child.Finish();
        const std::vector<std::string> names = Names(out);
        EXPECT_TRUE(Names(temporary).empty()) << what << "\n" << child.Output();
        EXPECT_FALSE(HasStagingName(names)) << what;
        if (code == 0) {
            ASSERT_EQ(names,
                      std::vector<std::string>{OutputName(fs::path(LongJob()).stem(), format)})
                << what;
            EXPECT_EQ(OutputProblem(format, out / names.front()), "") << what;
        } else {
            // Ended by the signal itself, as any command, so a shell loop stops too.
            EXPECT_EQ(code, 128 + signal) << what << "\n" << child.Output();
            EXPECT_TRUE(names.empty()) << what << "\n" << child.Output();
        }
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, InterruptedJob,
                         ::testing::Combine(::testing::ValuesIn(pgrun::WrittenFormats()),
                                            ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
                         [](const ::testing::TestParamInfo<InterruptCase>& info) {
                             const int signal = std::get<1>(info.param);
                             const char* name = signal == SIGTERM  ? "term"
                                                : signal == SIGINT ? "int"
                                                                   : "hup";
                             return std::get<0>(info.param) + "_" + name;
                         });

// ---- Two conversions into one folder -------------------------------------------------------

// Two different PDFs named alike, converted at once into one folder: both results stay, each
// whole, one of five pages and one of three.
TEST(ConcurrentJobs, TwoPdfsOfOneNameKeepBothOutputs) {
    const fs::path root = pgrun::FreshFolder("concurrent");
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::copy_file(kData + "/converter_base.pdf", root / "a" / "report.pdf");
    fs::copy_file(LongJob(), root / "b" / "report.pdf");
    for (const std::string format : {"docx", "txt", "image", "epub"}) {
        for (int round = 0; round < 3; ++round) {
            const std::string what = format + " round " + std::to_string(round);
            const fs::path out = root / "out";
            fs::remove_all(out);
            fs::create_directories(out);
            pgrun::Child first(
                {"--format", format, (root / "a" / "report.pdf").string(), out.string()},
                root / "tmp1");
            pgrun::Child second({"--format", format, "--pages", "1-3",
                                 (root / "b" / "report.pdf").string(), out.string()},
                                root / "tmp2");
            EXPECT_EQ(first.Finish(), 0) << what << "\n" << first.Output();
            EXPECT_EQ(second.Finish(), 0) << what << "\n" << second.Output();
            const std::vector<std::string> names = Names(out);
            std::vector<std::string> expected = {OutputName("report", format),
                                                 OutputName("report(1)", format)};
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(names, expected) << what;
            // Pages in each output: "Hello" starts the second line of every page.
            std::vector<int> pages;
            for (const std::string& name : names) {
                EXPECT_EQ(OutputProblem(format, out / name), "") << what << " " << name;
                const std::string path = testkit::ShellQuote((out / name).string());
                std::string command = "grep -a -o Hello " + path + " | wc -l";
                if (format == "docx" || format == "epub")
                    command = "unzip -p " + path + " | grep -a -o Hello | wc -l";
                if (format == "image") command = "ls " + path + " | wc -l";
                pages.push_back(std::atoi(testkit::RunCommand(command).output.c_str()));
            }
            std::sort(pages.begin(), pages.end());
            EXPECT_EQ(pages, (std::vector<int>{3, 5})) << what;
        }
    }
    fs::remove_all(root);
}

// ---- Full disks ----------------------------------------------------------------------------

// A 64 KB tmpfs of the test's own, filled to the last block; skipped where the process may
// not mount one.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = pgrun::FreshFolder(std::string("full_disk_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        mount_ = root_ / "disk";
        fs::create_directories(mount_);
        mounted_ = ::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void TearDown() override {
        if (mounted_) ::umount(mount_.c_str());
        fs::remove_all(root_);
    }

    fs::path root_;
    fs::path mount_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AFullOutputDiskIsNamedInEveryFormat) {
    for (const std::string& format : pgrun::WrittenFormats()) {
        std::string output;
        const int code =
            pgrun::Run({"--format", format, kData + "/converter_base.pdf", mount_.string()},
                       root_ / "tmp", output);
        EXPECT_EQ(code, 1) << format << "\n" << output;
        EXPECT_NE(output.find("no space left on the disk of " + mount_.string()), std::string::npos)
            << format << "\n"
            << output;
        EXPECT_EQ(Names(mount_), std::vector<std::string>{"filler"}) << format;
        EXPECT_TRUE(Names(root_ / "tmp").empty()) << format;
    }
}

// Plain text and CSV keep nothing in the temporary folder: a full one costs them nothing, and a
// job that lost nothing is not failed on a guess from free space. Every other format fails.
TEST_F(FullDisk, AFullTemporaryFolderIsNamedInEveryFormat) {
    const fs::path out = root_ / "out";
    fs::create_directories(out);
    for (const std::string& format : pgrun::WrittenFormats()) {
        std::string output;
        const int code = pgrun::Run(
            {"--format", format, kData + "/converter_base.pdf", out.string()}, mount_, output);
        if (format == "txt" || format == "csv") {
            EXPECT_EQ(code, 0) << format << "\n" << output;
            const fs::path written = out / OutputName("converter_base", format);
            EXPECT_EQ(OutputProblem(format, written), "") << format;
            EXPECT_EQ(Names(out), std::vector<std::string>{written.filename()}) << format;
            fs::remove_all(written);
            EXPECT_EQ(Names(mount_), std::vector<std::string>{"filler"}) << format;
            continue;
        }
        EXPECT_EQ(code, 1) << format << "\n" << output;
        EXPECT_NE(output.find("the temporary folder " + mount_.string() + " is full"),
                  std::string::npos)
            << format << "\n"
            << output;
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_EQ(Names(mount_), std::vector<std::string>{"filler"}) << format;
    }
}

// ---- Pages and documents that cannot be read -----------------------------------------------

// Page 2 of a document whose page tree holds itself cannot be loaded: it becomes a white page
// with the engine's page warning, and page 1 is there as always.
TEST(UnreadablePages, APageThatCannotBeRenderedIsAWhiteJpeg) {
    const fs::path root = pgrun::FreshFolder("unrendered");
    std::string output;
    fs::create_directories(root / "out");
    ASSERT_EQ(pgrun::Run({"--format", "image", "--pages", "1-2",
                          kData + "/converter_page_tree_cycle.pdf", (root / "out").string()},
                         root / "tmp", output),
              0)
        << output;
    const fs::path images = root / "out" / "converter_page_tree_cycle";
    EXPECT_EQ(Names(images), (std::vector<std::string>{"1.jpeg", "2.jpeg"})) << output;
    EXPECT_EQ(OutputProblem("image", images), "");
    EXPECT_NE(output.find("page 2: the page cannot be read (cycle in page tree); the page is left "
                          "empty"),
              std::string::npos)
        << output;
    // White: the darkest sample of djpeg's grey-scale decoding of the page.
    const testkit::CommandResult grey = testkit::RunCommand(
        "djpeg -grayscale -pnm " + testkit::ShellQuote((images / "2.jpeg").string()) +
        " | /usr/bin/python3 -c 'import sys; d = sys.stdin.buffer.read(); "
        "print(min(d.split(b\"\\n\", 3)[3]))'");
    EXPECT_GE(std::atoi(grey.output.c_str()), 250) << grey.output;
    fs::remove_all(root);
}

// A download cut off after the catalog opens with no page: every format fails alike.
TEST(UnreadablePages, ATruncatedPdfFailsAlikeInEveryFormat) {
    const fs::path root = pgrun::FreshFolder("truncated");
    const fs::path out = root / "out";
    fs::create_directories(out);
    for (const std::string& format : pgrun::WrittenFormats()) {
        std::string output;
        const int code =
            pgrun::Run({"--format", format, kData + "/converter_cut_download.pdf", out.string()},
                       root / "tmp", output);
        EXPECT_EQ(code, 1) << format << "\n" << output;
        EXPECT_NE(output.find("pgconvert: the document has no pages"), std::string::npos)
            << format << "\n"
            << output;
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
    fs::remove_all(root);
}

// A scan holds no text without OCR: the job still writes the text file it reports.
TEST(UnreadablePages, AScanConvertedToTextWritesItsFile) {
    const fs::path root = pgrun::FreshFolder("scan_text");
    const fs::path out = root / "out";
    fs::create_directories(out);
    std::string output;
    ASSERT_EQ(pgrun::Run({"--format", "txt", kData + "/ocr/eng_scan.pdf", out.string()},
                         root / "tmp", output),
              0)
        << output;
    EXPECT_TRUE(fs::is_regular_file(out / "eng_scan.txt")) << output;
    EXPECT_NE(output.find("output " + (out / "eng_scan.txt").string()), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
