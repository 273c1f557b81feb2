// pgconvert and pgdump as scripts, ssh sessions and cron start them: passwords kept off the
// command line, legacy code page 936 passwords, a desktop's display platform without a display,
// names that would forge output lines, --help, and inputs that cannot be read, with the cause.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
// Its user password is "密码" in code page 936 (C3 DC C2 EB); its owner password "owner4".
const std::string kCp936Pdf = kData + "/converter_cp936.pdf";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

struct PasswordRun {
    const char* name;
    std::string script;  // after "$PGCONVERT" come the arguments, then the input and folder
    int code;
    const char* said;  // in the output; empty for nothing in particular
};

// The code page 936 document opens with its password typed as text, from the command line, a
// file or the standard input (the line end, also "\r\n", is not part of it), and is refused
// with a wrong one.
TEST(Passwords, ACodePage936PasswordOpensFromTheCommandLineAFileOrTheStandardInput) {
    const fs::path root = pgrun::FreshFolder("cp936_password");
    std::ofstream(root / "right") << u8"密码" << "\n";
    std::ofstream(root / "wrong") << u8"密" << "\n";
    const std::string file = "\"$PGCONVERT\" --format txt --pages 1 --password-file ";
    const std::string tail = " \"$@\"";
    const std::vector<PasswordRun> runs = {
        {"typed",
         "\"$PGCONVERT\" --format txt --pages 1 --password " + std::string(u8"密码") + tail, 0, ""},
        {"typed wrong", "\"$PGCONVERT\" --format txt --pages 1 --password wrong" + tail, 1,
         "wrong password for"},
        {"file", file + ShellQuote((root / "right").string()) + tail, 0, ""},
        {"file wrong", file + ShellQuote((root / "wrong").string()) + tail, 1,
         "wrong password for"},
        {"standard input", "printf '" + std::string(u8"密码") + "\\r\\n' | " + file + "-" + tail, 0,
         ""},
        {"no password", "\"$PGCONVERT\" --format txt --pages 1" + tail, 1,
         "is encrypted: give its password"},
        {"missing file", file + ShellQuote((root / "missing").string()) + tail, 1,
         "cannot read the password file"},
    };
    for (const PasswordRun& run : runs) {
        SCOPED_TRACE(run.name);
        const fs::path out = root / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        pgrun::Child child({kCp936Pdf, out.string()}, root / "tmp", Script(run.script));
        EXPECT_EQ(child.Finish(), run.code) << child.Output();
        EXPECT_TRUE(Has(child.Output(), run.said)) << child.Output();
        if (run.code == 0) {
            EXPECT_TRUE(Has(ReadAll(out / "converter_cp936.txt"), "Page 1 of the sample"));
        } else {
            EXPECT_TRUE(Names(out).empty());
        }
        EXPECT_TRUE(Names(root / "tmp").empty());
    }
    fs::remove_all(root);
}

// A platform a desktop profile sets, with no display to reach (ssh, cron): both tools measure
// text offscreen all the same, print no notice of Qt's, and leave nothing in the temporary
// folder.
TEST(HeadlessPlatform, ADesktopPlatformWithoutADisplayStillConverts) {
    const fs::path root = pgrun::FreshFolder("headless_platform");
    const std::string base = ShellQuote(kData + "/converter_base.pdf");
    for (const std::string platform : {"xcb", "wayland", "eglfs"}) {
        SCOPED_TRACE(platform);
        const fs::path out = root / platform;
        fs::create_directories(out);
        const std::string environment =
            "unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR; export "
            "QT_QPA_PLATFORM=" +
            platform + "; ";
        pgrun::Child convert({}, root / "tmp",
                             Script(environment + "\"$PGCONVERT\" --format txt --pages 1 " + base +
                                    " " + ShellQuote(out.string())));
        EXPECT_EQ(convert.Finish(), 0) << convert.Output();
        EXPECT_EQ(Names(out), std::vector<std::string>{"converter_base.txt"});
        pgrun::Child dump({}, root / "tmp",
                          Script(environment + ShellQuote(PGDUMP_PATH) + " " + base +
                                 " --pages 1 >" + ShellQuote((root / "dump.json").string())));
        EXPECT_EQ(dump.Finish(), 0) << dump.Output();
        EXPECT_TRUE(Has(ReadAll(root / "dump.json"), "\"text\":\"sample\""));
        for (const std::string& output : {convert.Output(), dump.Output()}) {
            EXPECT_FALSE(Has(output, "qt.qpa")) << output;
            EXPECT_FALSE(Has(output, "QStandardPaths")) << output;
        }
        EXPECT_TRUE(Names(root / "tmp").empty());
    }
    fs::remove_all(root);
}

// A name may hold a newline, a tab or an escape: printed, each is escaped, so a reader taking
// the output line by line never sees a line the job did not write ("done" of a failed job).
TEST(EscapedNames, ANameCannotForgeALine) {
    const fs::path root = pgrun::FreshFolder("escaped_names");
    const fs::path input = root / "forged\ndone\t\x1b[31m.pdf";
    fs::copy_file(kData + "/converter_base.pdf", input);
    const fs::path out = root / "out";
    fs::create_directories(out);
    std::string output;
    ASSERT_EQ(pgrun::Run({"--format", "txt", "--pages", "1", input.string(), out.string()},
                         root / "tmp", output),
              0)
        << output;
    const std::string escaped = (root / "forged\\ndone\\t\\x1b[31m").string();
    const std::vector<std::string> lines = Lines(output);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "input " + escaped + ".pdf (5 pages)"),
              lines.end())
        << output;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "output " + (out.string() + "/") + "forged\\ndone\\t\\x1b[31m.txt"),
              lines.end())
        << output;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "done"), 1) << output;
    EXPECT_FALSE(Has(output, "\x1b")) << output;

    // A failure's reason on the standard error: no "done" of a job that failed.
    const fs::path missing = root / "gone\ndone";
    ASSERT_EQ(
        pgrun::Run({"--format", "txt", input.string(), missing.string()}, root / "tmp", output), 1)
        << output;
    EXPECT_TRUE(Has(output, (root / "gone\\ndone").string() + " does not exist")) << output;
    const std::vector<std::string> failed = Lines(output);
    EXPECT_EQ(std::count(failed.begin(), failed.end(), "done"), 0) << output;

    // pgdump's reasons are escaped as well.
    const testkit::CommandResult dump = testkit::RunCommand(
        ShellQuote(PGDUMP_PATH) + " " + ShellQuote(missing.string() + ".pdf") + " 2>&1 >/dev/null");
    EXPECT_TRUE(dump.exited && dump.code == 1) << dump.output;
    EXPECT_EQ(Lines(dump.output).size(), 1u) << dump.output;
    EXPECT_TRUE(Has(dump.output, "pgdump: cannot open " + (root / "gone\\ndone").string() + ".pdf"))
        << dump.output;
    fs::remove_all(root);
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
    const testkit::CommandResult help =
        testkit::RunCommand(ShellQuote(PGCONVERT_PATH) + " --help 2>/dev/null");
    EXPECT_TRUE(help.exited && help.code == 0) << help.output;
    EXPECT_EQ(help.output.rfind("usage: pgconvert", 0), 0u) << help.output;
    EXPECT_TRUE(Has(help.output, "--password-file")) << help.output;
    EXPECT_TRUE(Has(help.output, "process")) << help.output;
    const testkit::CommandResult errors =
        testkit::RunCommand(ShellQuote(PGCONVERT_PATH) + " --help 2>&1 >/dev/null");
    EXPECT_EQ(errors.output, "");
}

// A link that leads to itself, and a file its reader may not read (as the user nobody, where
// this machine lets the test become it): the reason gives the cause.
TEST(UnreadableInputs, TheReasonGivesTheCause) {
    const fs::path root = pgrun::FreshFolder("unreadable_inputs");
    fs::permissions(root, fs::perms::all);
    const fs::path out = root / "out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    fs::create_symlink("loop.pdf", root / "loop.pdf");
    std::string output;
    EXPECT_EQ(pgrun::Run({(root / "loop.pdf").string(), out.string()}, root / "tmp", output), 1)
        << output;
    EXPECT_TRUE(Has(output, "cannot open " + (root / "loop.pdf").string() +
                                ": too many levels of symbolic links"))
        << output;

    const fs::path locked = root / "locked.pdf";
    fs::copy_file(kData + "/converter_base.pdf", locked);
    fs::permissions(locked, fs::perms::none);
    const testkit::CommandResult nobody =
        testkit::RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups -- env TMPDIR=" +
                            ShellQuote(out.string()) + " " + ShellQuote(PGCONVERT_PATH) + " " +
                            ShellQuote(locked.string()) + " " + ShellQuote(out.string()) + " 2>&1");
    if (nobody.exited && !Has(nobody.output, "setpriv:")) {
        EXPECT_EQ(nobody.code, 1) << nobody.output;
        EXPECT_TRUE(Has(nobody.output, "cannot open " + locked.string() + ": permission denied"))
            << nobody.output;
    }
    EXPECT_TRUE(Names(out).empty());
    fs::remove_all(root);
}

}  // namespace
