// What the tools read from their user and print back, and the signals that end them there: a
// password file nobody writes to, Ctrl+\, refused password files, pgdump's reasons in words,
// and names that would print alike.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Has;
using pgrun::Names;
using pgrun::ReadAll;
using pgrun::Script;
using testkit::ShellQuote;

namespace {

const std::string kData = PAGINOR_TEST_DATA;
// Its user password is "密码" in code page 936; its owner password "owner4".
const std::string kCp936Pdf = kData + "/converter_cp936.pdf";

// Whether the process catches `signal` (its handlers are in place).
bool Catches(pid_t pid, int signal) {
    std::istringstream status(ReadAll("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const std::uint64_t bits = std::strtoull(line.c_str() + 7, nullptr, 16);
        return (bits >> (signal - 1)) & 1;
    }
    return false;
}

// The child's end, or its death by SIGKILL once `seconds` have passed: a child that does not
// answer fails the test instead of holding it.
int FinishWithin(pgrun::Child& child, int seconds) {
    std::atomic<bool> finished{false};
    const pid_t pid = child.Pid();
    std::thread guard([&finished, pid, seconds] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!finished && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!finished) ::kill(pid, SIGKILL);
    });
    const int code = child.Finish();
    finished = true;
    guard.join();
    return code;
}

// Waits until the child catches SIGTERM: from there on, only its own handling ends it.
void WaitUntilCaught(pgrun::Child& child) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!Catches(child.Pid(), SIGTERM)) {
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "SIGTERM never caught";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A password file that is a named pipe nobody writes to, or a standard input that never writes:
// the first SIGTERM ends the wait, the job and the process, which dies of it, leaving nothing.
TEST(PasswordWait, OneSignalEndsAWaitForAPasswordNobodyWrites) {
    const fs::path root = pgrun::FreshFolder("password_wait");
    const fs::path fifo = root / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string args = " --format txt --pages 1 \"$@\"";
    const std::string runs[] = {
        "exec \"$PGCONVERT\" --password-file " + ShellQuote(fifo.string()) + args,
        // Opened for reading and writing, the pipe has a writer (the reader itself) that never
        // writes.
        "exec 3<>" + ShellQuote(fifo.string()) + "; exec \"$PGCONVERT\" --password-file -" + args +
            " <&3 3<&-",
    };
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        const fs::path out = root / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        pgrun::Child child({kCp936Pdf, out.string()}, root / "tmp", Script(run));
        WaitUntilCaught(child);
        ::kill(child.Pid(), SIGTERM);
        EXPECT_EQ(FinishWithin(child, 60), 128 + SIGTERM) << child.Output();
        EXPECT_FALSE(Has(child.Output(), "wrong password")) << child.Output();
        EXPECT_EQ(Names(out), std::vector<std::string>{});
        EXPECT_EQ(Names(root / "tmp"), std::vector<std::string>{});
    }
    fs::remove_all(root);
}

// Ctrl+\ (SIGQUIT) cancels the job as SIGTERM does, its hidden staging output included, and
// then ends the process by that signal, as the user asked.
TEST(QuitSignal, CleansUpAndEndsTheProcessByIt) {
    const fs::path root = pgrun::FreshFolder("quit_signal");
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child child({"--format", "docx", pgrun::SlowJob(), out.string()}, root / "tmp");
    // The short first page is written: a long page is under way.
    ASSERT_TRUE(child.WaitForProgress(20)) << child.Output();
    child.Signal(SIGQUIT);
    EXPECT_EQ(FinishWithin(child, 300), 128 + SIGQUIT) << child.Output();
    EXPECT_TRUE(Has(child.Output(), "pgconvert: cancelling")) << child.Output();
    EXPECT_EQ(Names(out), std::vector<std::string>{});
    EXPECT_EQ(Names(root / "tmp"), std::vector<std::string>{});
    fs::remove_all(root);
}

struct PasswordFileRun {
    const char* name;
    std::string script;  // the arguments before the input and folder
    int code;
    const char* said;
};

// Password files that hold no password, or two of them: refused with the cause, nothing
// written; neither tool opens the document with a password cut at a NUL byte.
TEST(PasswordFiles, OnlyOneFileWithAWholeFirstLineIsTaken) {
    const fs::path root = pgrun::FreshFolder("password_files");
    std::ofstream(root / "right") << u8"密码" << "\n";
    std::ofstream(root / "cut", std::ios::binary) << std::string(u8"密码\0junk\n", 12);
    std::ofstream(root / "empty") << "\n" << u8"密码" << "\n";
    const auto file = [&root](const char* name) {
        return " --password-file " + ShellQuote((root / name).string());
    };
    const std::string tool = "\"$PGCONVERT\" --format txt --pages 1";
    const std::string tail = " \"$@\"";
    const std::vector<PasswordFileRun> runs = {
        {"NUL byte", tool + file("cut") + tail, 1, "holds a NUL byte"},
        {"empty first line", tool + file("empty") + tail, 1, "is empty"},
        {"/dev/null", tool + " --password-file /dev/null" + tail, 1,
         "the first line of /dev/null is empty"},
        {"closed standard input", tool + " --password-file -" + tail + " <&-", 1,
         "the first line of the standard input is empty"},
        {"two files", tool + file("right") + file("right") + tail, 1, "give --password-file once"},
    };
    for (const PasswordFileRun& run : runs) {
        SCOPED_TRACE(run.name);
        const fs::path out = root / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        pgrun::Child child({kCp936Pdf, out.string()}, root / "tmp", Script(run.script));
        EXPECT_EQ(child.Finish(), run.code) << child.Output();
        EXPECT_TRUE(Has(child.Output(), run.said)) << child.Output();
        EXPECT_FALSE(Has(child.Output(), "give its password")) << child.Output();
        EXPECT_EQ(Names(out), std::vector<std::string>{});
    }

    const std::string pgdump =
        ShellQuote(PGDUMP_PATH) + " " + ShellQuote(kCp936Pdf) + " --pages 1 --format txt";
    const testkit::CommandResult cut = testkit::RunCommand(pgdump + file("cut") + " 2>&1");
    EXPECT_TRUE(cut.exited && cut.code == 1) << cut.output;
    EXPECT_TRUE(Has(cut.output, "holds a NUL byte")) << cut.output;
    const testkit::CommandResult two =
        testkit::RunCommand(pgdump + file("right") + file("right") + " 2>&1");
    EXPECT_TRUE(two.exited && two.code == 2) << two.output;
    EXPECT_TRUE(Has(two.output, "usage: pgdump")) << two.output;
    fs::remove_all(root);
}

struct DumpReason {
    const char* name;
    std::string input;
    std::string arguments;
    std::string said;
};

// pgdump says why a document does not open in pgconvert's words, never an internal number.
TEST(PgdumpReasons, AreThoseOfPgconvert) {
    const fs::path root = pgrun::FreshFolder("pgdump_reasons");
    const std::string text = (root / "notes.pdf").string();
    std::ofstream(text) << "not a PDF at all\n";
    const std::string missing = (root / "missing.pdf").string();
    const std::vector<DumpReason> reasons = {
        {"missing", missing, "", "cannot open " + missing + ": no such file"},
        {"not a PDF", text, "", text + " is not a PDF document or is too damaged to open"},
        {"encrypted", kCp936Pdf, "", kCp936Pdf + " is encrypted: give its password"},
        {"wrong password", kCp936Pdf, " --password wrong", "wrong password for " + kCp936Pdf},
        {"folder", root.string(), "", root.string() + " is a folder, not a PDF"},
    };
    for (const DumpReason& reason : reasons) {
        SCOPED_TRACE(reason.name);
        const testkit::CommandResult dump =
            testkit::RunCommand(ShellQuote(PGDUMP_PATH) + " " + ShellQuote(reason.input) +
                                reason.arguments + " 2>&1 >/dev/null");
        EXPECT_TRUE(dump.exited && dump.code == 1) << dump.output;
        // One line, the reason's words from its start.
        EXPECT_EQ(dump.output.rfind("pgdump: " + reason.said, 0), 0u) << dump.output;
        EXPECT_EQ(dump.output.find('\n'), dump.output.size() - 1) << dump.output;
        EXPECT_FALSE(Has(dump.output, "(-")) << dump.output;
    }
    fs::remove_all(root);
}

// A backslash in a name is escaped as well: "a\nb" (backslash, n) and "a<newline>b" print as
// two names, in both tools.
TEST(EscapedNames, ABackslashNameAndANewlineNamePrintApart) {
    const fs::path root = pgrun::FreshFolder("backslash_names");
    const fs::path out = root / "out";
    fs::create_directories(out);
    const fs::path slashed = root / "a\\nb.pdf";
    const fs::path broken = root / "a\nb.pdf";
    fs::copy_file(kData + "/converter_base.pdf", slashed);
    fs::copy_file(kData + "/converter_base.pdf", broken);
    std::string first;
    std::string second;
    ASSERT_EQ(pgrun::Run({"--format", "txt", "--pages", "1", slashed.string(), out.string()},
                         root / "tmp", first),
              0)
        << first;
    ASSERT_EQ(pgrun::Run({"--format", "txt", "--pages", "1", broken.string(), out.string()},
                         root / "tmp", second),
              0)
        << second;
    EXPECT_TRUE(Has(first, "input " + (root / "a\\\\nb.pdf").string())) << first;
    EXPECT_TRUE(Has(second, "input " + (root / "a\\nb.pdf").string())) << second;
    fs::remove(slashed);
    fs::remove(broken);
    const testkit::CommandResult dump = testkit::RunCommand(
        ShellQuote(PGDUMP_PATH) + " " + ShellQuote(slashed.string()) + " 2>&1 >/dev/null");
    EXPECT_TRUE(Has(dump.output, "cannot open " + (root / "a\\\\nb.pdf").string())) << dump.output;
    fs::remove_all(root);
}

}  // namespace
