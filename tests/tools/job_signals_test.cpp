// pgconvert among other commands: a reader of its output that goes away, Ctrl-C in a shell
// loop, a second signal while a page is under way, and a start under nohup.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::LongJob;
using pgrun::Names;
using pgrun::SlowJob;

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// `pgconvert | head -1`: the job is cancelled at its next progress line, saying why, nothing is
// left in the output folder or the temporary folder, and pgconvert ends as cancelled, not by
// SIGPIPE. The job's long pages hold it meanwhile: the reader is gone long before it could end.
TEST(ClosedOutput, AReaderThatGoesAwayCancelsTheJobInEveryFormat) {
    const fs::path root = pgrun::FreshFolder("closed_output");
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        pgrun::Launch launch;
        launch.script = "\"$PGCONVERT\" --format " + format + " " + Quoted(SlowJob()) + " " +
                        Quoted(out.string()) +
                        " | head -1; echo \"pgconvert exit ${PIPESTATUS[0]}\"";
        pgrun::Child child({}, root / "tmp", launch);
        EXPECT_EQ(child.Finish(), 0) << format;
        EXPECT_NE(child.Output().find("pgconvert exit 2\n"), std::string::npos) << format << "\n"
                                                                                << child.Output();
        EXPECT_NE(child.Output().find("pgconvert: the standard output was closed: cancelling\n"),
                  std::string::npos)
            << format << "\n"
            << child.Output();
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
    fs::remove_all(root);
}

// Ctrl-C reaches the shell and pgconvert alike: pgconvert cleans up and ends by SIGINT, so the
// shell stops its loop as it does for any command. The signal comes once the first page is
// written, while a long page holds the job.
TEST(ShellLoop, CtrlCStopsTheLoop) {
    const fs::path root = pgrun::FreshFolder("shell_loop");
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Launch launch;
    launch.script = "for i in 1 2; do \"$PGCONVERT\" --format docx " + Quoted(SlowJob()) + " " +
                    Quoted(out.string()) + "; echo \"after run $i\"; done";
    pgrun::Child loop({}, root / "tmp", launch);
    ASSERT_TRUE(loop.WaitForProgress(20)) << loop.Output();
    loop.Signal(SIGINT);
    EXPECT_EQ(loop.Finish(), 128 + SIGINT) << loop.Output();
    EXPECT_EQ(loop.Output().find("after run"), std::string::npos) << loop.Output();
    EXPECT_TRUE(Names(out).empty());
    EXPECT_TRUE(Names(root / "tmp").empty());
    fs::remove_all(root);
}

// Two signals while a page is under way (the process is held while they come, so neither is
// handled before the other arrives): the process ends at once, by the first, without waiting
// for the job to end as cancelled, and takes its staging output and temporary folder with it.
TEST(SecondSignal, EndsTheProcessWhileThePageIsUnderWay) {
    const fs::path root = pgrun::FreshFolder("second_signal");
    for (const std::string format : {"docx", "image", "txt"}) {
        const fs::path out = root / format;
        fs::create_directories(out);
        pgrun::Child child({"--format", format, pgrun::LongThenSlowJob(), out.string()},
                           root / "tmp");
        ASSERT_TRUE(child.WaitForProgress(1)) << child.Output();
        child.Signal(SIGSTOP);
        child.Signal(SIGINT);
        child.Signal(SIGTERM);
        child.Signal(SIGCONT);
        const int code = child.Finish();
        EXPECT_TRUE(code == 128 + SIGINT || code == 128 + SIGTERM)
            << format << " exit " << code << "\n"
            << child.Output();
        EXPECT_EQ(child.Output().find("\ncancelled"), std::string::npos)
            << format << ": the job was left to end as cancelled\n"
            << child.Output();
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
    fs::remove_all(root);
}

// A signal the process was started with ignored (SIGHUP under nohup, SIGINT of a background
// start) stays ignored: the job goes on to its end.
TEST(IgnoredAtStart, AnIgnoredSignalNeverCancelsTheJob) {
    const fs::path root = pgrun::FreshFolder("ignored_at_start");
    for (const int signal : {SIGHUP, SIGINT}) {
        const fs::path out = root / std::to_string(signal);
        fs::create_directories(out);
        pgrun::Launch launch;
        launch.ignored = {signal};
        pgrun::Child child({"--format", "txt", "--pages", "1-20", LongJob(), out.string()},
                           root / "tmp", launch);
        ASSERT_TRUE(child.WaitForProgress(0.1)) << child.Output();
        child.Signal(signal);
        EXPECT_EQ(child.Finish(), 0) << signal << "\n" << child.Output();
        EXPECT_EQ(Names(out).size(), 1u) << signal;
        EXPECT_TRUE(Names(root / "tmp").empty()) << signal;
    }
    fs::remove_all(root);
}

}  // namespace
