// pgconvert's standard streams and command line: progress output nobody reads or that cannot be
// written never holds the job, closed standard descriptors, no desktop login, page ranges and
// option values, output folders near the path limit, and documents with no page to read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "support/test_files.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;

namespace {

const std::string kData = PAGINOR_TEST_DATA;
const std::string kBase = kData + "/converter_base.pdf";

// How often `part` occurs in `text`.
int CountLines(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Waits until `done` answers true; false when `seconds` passed first (a guard against hangs).
bool WaitUntil(const std::function<bool()>& done, int seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool HoldsStagingOutput(const fs::path& folder) {
    for (const std::string& name : Names(folder))
        if (name.rfind(".paginor-part-", 0) == 0) return true;
    return false;
}

// A pipe whose reader never reads, filled to the brim: the next write to it blocks.
struct StuffedPipe {
    int fds[2] = {-1, -1};
    StuffedPipe() {
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(fds[1], block.data(), block.size()) > 0) {
        }
        ::fcntl(fds[1], F_SETFL, 0);
    }
    ~StuffedPipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
};

// `pgconvert ... | less` left on its first screen: the job does not wait on its progress lines,
// so one SIGTERM cancels it (its staging output goes), and the process ends by it though its
// last line can never be written. The job is held on its long pages meanwhile.
TEST(UnreadOutput, OneSignalCancelsAndEndsTheProcess) {
    const fs::path root = pgrun::FreshFolder("unread_output");
    const fs::path out = root / "out";
    fs::create_directories(out);
    const StuffedPipe pipe;
    ASSERT_GE(pipe.fds[1], 0);
    pgrun::Launch launch;
    launch.output = pipe.fds[1];
    pgrun::Child child({"--format", "txt", pgrun::SlowJob(), out.string()}, root / "tmp", launch);
    if (!WaitUntil([&] { return HoldsStagingOutput(out); }, 300)) {
        child.Signal(SIGKILL);
        FAIL() << "the job never began: it waits on its first lines";
    }
    child.Signal(SIGTERM);
    ASSERT_TRUE(child.WaitForLine("cancelling")) << child.Output();
    std::future<int> code = std::async(std::launch::async, [&child] { return child.Finish(); });
    if (code.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        child.Signal(SIGKILL);
        FAIL() << "the process waits for ever to write its last line";
    }
    EXPECT_EQ(code.get(), 128 + SIGTERM) << child.Output();
    EXPECT_TRUE(Names(out).empty());
    EXPECT_TRUE(Names(root / "tmp").empty());
    fs::remove_all(root);
}

// A standard output that fails for another reason than a reader gone (a full disk): one
// message, and the conversion goes on to its end.
TEST(UnwritableOutput, AFullStandardOutputConvertsToTheEndWithOneMessage) {
    const fs::path root = pgrun::FreshFolder("full_output");
    for (const std::string format : {"docx", "image"}) {
        const fs::path out = root / format;
        fs::create_directories(out);
        pgrun::Launch launch;
        launch.script = "\"$PGCONVERT\" --format " + format + " " + testkit::ShellQuote(kBase) +
                        " " + testkit::ShellQuote(out.string()) + " >/dev/full";
        std::string output;
        EXPECT_EQ(pgrun::Run({}, root / "tmp", output, launch), 0) << format << "\n" << output;
        EXPECT_EQ(CountLines(output, "pgconvert: "), 1) << format << "\n" << output;
        EXPECT_EQ(output.find("done"), std::string::npos) << format << "\n" << output;
        EXPECT_NE(output.find("pgconvert: cannot write to the standard output (No space left on "
                              "device)"),
                  std::string::npos)
            << output;
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 1u) << format;
        EXPECT_EQ(pgrun::OutputProblem(format, out / names.front()), "") << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
    fs::remove_all(root);
}

// Started with standard descriptors closed, the job runs as with /dev/null on them: no file it
// opens takes their place and receives what is meant for them.
TEST(ClosedDescriptors, AJobStartedWithoutThemConvertsAsUsual) {
    const fs::path root = pgrun::FreshFolder("closed_descriptors");
    struct Case {
        const char* name;
        const char* redirect;
    };
    const Case cases[] = {{"stdout", ">&-"}, {"stdin", "<&-"}, {"all", "<&- >&- 2>&-"}};
    for (const Case& c : cases) {
        const fs::path out = root / c.name;
        fs::create_directories(out);
        pgrun::Launch launch;
        launch.script = "\"$PGCONVERT\" --format txt " + testkit::ShellQuote(kBase) + " " +
                        testkit::ShellQuote(out.string()) + " " + c.redirect + "; echo \"exit $?\"";
        std::string output;
        EXPECT_EQ(pgrun::Run({}, root / "tmp", output, launch), 0) << c.name;
        EXPECT_NE(output.find("exit 0\n"), std::string::npos) << c.name << "\n" << output;
        const std::string text = testkit::ReadFile(out / "converter_base.txt");
        EXPECT_NE(text.find("Page 5 of the sample"), std::string::npos) << c.name << "\n" << text;
        EXPECT_TRUE(Names(root / "tmp").empty()) << c.name;
    }
    fs::remove_all(root);
}

// Without a desktop login (no XDG_RUNTIME_DIR) the tool prints only its own lines and leaves
// nothing in the temporary folder.
TEST(NoDesktopLogin, TheToolPrintsOnlyItsOwnLinesAndLeavesNothing) {
    const fs::path root = pgrun::FreshFolder("no_runtime_folder");
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Launch launch;
    launch.script = "unset XDG_RUNTIME_DIR; \"$PGCONVERT\" --format txt " +
                    testkit::ShellQuote(kBase) + " " + testkit::ShellQuote(out.string());
    std::string output;
    EXPECT_EQ(pgrun::Run({}, root / "tmp", output, launch), 0) << output;
    EXPECT_NE(output.find("\ndone\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("XDG_RUNTIME_DIR"), std::string::npos) << output;
    EXPECT_EQ(output.find("QStandardPaths"), std::string::npos) << output;
    EXPECT_TRUE(Names(root / "tmp").empty());
    fs::remove_all(root);
}

// A range whose ends are equal is that page.
TEST(CommandLine, ARangeEndingWhereItStartsIsThatPage) {
    const fs::path root = pgrun::FreshFolder("one_page_range");
    std::string output;
    ASSERT_EQ(pgrun::Run({"--format", "txt", "--pages", "3-3", kBase, root.string()}, root / "tmp",
                         output),
              0)
        << output;
    EXPECT_NE(output.find("1 pages to convert"), std::string::npos) << output;
    const std::string text = testkit::ReadFile(root / "converter_base.txt");
    EXPECT_NE(text.find("Page 3 of the sample"), std::string::npos) << text;
    EXPECT_EQ(text.find("Page 2 of"), std::string::npos) << text;
    EXPECT_EQ(text.find("Page 4 of"), std::string::npos) << text;
    fs::remove_all(root);
}

// Values a switch does not take are refused, naming those it takes; the usage lists only the
// formats the tool converts to.
TEST(CommandLine, ValuesOutOfRangeAreRefusedWithTheValidOnes) {
    const fs::path root = pgrun::FreshFolder("option_values");
    const fs::path out = root / "out";
    fs::create_directories(out);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--layout-mode", "0"}, "invalid value for --layout-mode: 0 (1, 2 or 3)"},
        {{"--layout-mode", "4"}, "invalid value for --layout-mode: 4 (1, 2 or 3)"},
        {{"--table-method", "3"},
         "invalid value for --table-method: 3 (1 by borders or 2 by text structure)"},
        {{"--format", "html"}, "invalid value for --format: html"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {kBase, out.string()});
        std::string output;
        EXPECT_EQ(pgrun::Run(args, root / "tmp", output), 1) << c.says;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_NE(output.find("F: docx pptx xlsx csv txt epub image rtf doc,"), std::string::npos)
            << output;
        EXPECT_EQ(output.find("html "), std::string::npos) << output;
    }
    EXPECT_TRUE(Names(out).empty());
    fs::remove_all(root);
}

// An output folder near the path limit: where the final name fits (cut shorter, as it may
// be), so does the staging output the job writes first.
TEST(LongFolder, TheStagingOutputFitsWhereTheFinalNameDoes) {
    const fs::path root = pgrun::FreshFolder("long_folder");
    for (const size_t length : {4055u, 4070u, 4083u}) {
        for (const std::string format : {"docx", "txt", "image"}) {
            const fs::path out = pgrun::FolderOfLength(root / "f", length);
            ASSERT_EQ(out.string().size(), length);
            std::string output;
            EXPECT_EQ(pgrun::Run({"--format", format, kBase, out.string()}, root / "tmp", output),
                      0)
                << format << " " << length << "\n"
                << output;
            // The consumers cannot open paths this long: the output is looked at from here.
            const std::vector<std::string> names = Names(out);
            ASSERT_EQ(names.size(), 1u) << format << " " << length;
            EXPECT_EQ(names.front()[0], 'c') << format << " " << length;
            const fs::path made = out / names.front();
            std::error_code error;
            if (format == "image") {
                EXPECT_EQ(Names(made).size(), 5u) << length;
            } else {
                EXPECT_GT(fs::file_size(made, error), 0u) << format << " " << length;
            }
            EXPECT_TRUE(Names(root / "tmp").empty()) << format;
            fs::remove_all(root / "f");
        }
    }
    fs::remove_all(root);
}

// A page tree each of whose entries is the tree itself: no page can be read, and the job fails with
// that reason in every format, leaving nothing.
TEST(NoReadablePage, AJobWhosePagesCannotBeReadFails) {
    const fs::path root = pgrun::FreshFolder("no_readable_page");
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        std::string output;
        EXPECT_EQ(
            pgrun::Run({"--format", format, kData + "/converter_no_page_read.pdf", out.string()},
                       root / "tmp", output),
            1)
            << format << "\n"
            << output;
        EXPECT_NE(output.find("pgconvert: none of the pages could be read\n"), std::string::npos)
            << format << "\n"
            << output;
        EXPECT_NE(output.find("\nfailed\n"), std::string::npos) << output;
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
    fs::remove_all(root);
}

}  // namespace
