// What a job killed outright (SIGKILL, the out-of-memory killer) leaves behind goes at the next
// start, while the same entries of a job that still runs stay. A job has one entry in the output
// folder at every step, its staging output, and one in the temporary folder.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;
using pgrun::SlowJob;

namespace {

std::set<std::string> NameSet(const fs::path& folder) {
    const std::vector<std::string> names = Names(folder);
    return {names.begin(), names.end()};
}

std::set<std::string> Added(const std::set<std::string>& before,
                            const std::set<std::string>& after) {
    std::set<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    return added;
}

// Killed holds the entries of a SIGKILLed job; Paused those of a job stopped (SIGSTOP) on its
// way, alive. A third job in the same output and temporary folders removes the first set and
// keeps the second, which then finishes as if nothing had happened. Each job is signalled after
// its short first page, with a long page of seconds ahead: however late the signal lands, the
// job is still under way, never packing nor done.
TEST(KilledJobLeftovers, GoAtTheNextStartWhileALiveJobsStay) {
    const fs::path root = pgrun::FreshFolder("leftovers");
    const fs::path tmp = root / "tmp";
    for (const std::string format : {"docx", "image", "pptx"}) {
        const fs::path out = root / format;
        fs::create_directories(out);
        const std::vector<std::string> args = {"--format", format,    "--pages",
                                               "1-2",      SlowJob(), out.string()};

        pgrun::Child killed(args, tmp);
        ASSERT_TRUE(killed.WaitForProgress(1)) << killed.Output();
        killed.Signal(SIGKILL);
        killed.Finish();
        const std::set<std::string> killedOut = NameSet(out);
        const std::set<std::string> killedTmp = NameSet(tmp);
        ASSERT_EQ(killedOut.size(), 1u) << format << ": the staging output";
        ASSERT_EQ(killedTmp.size(), 1u) << format << ": the private temporary folder";

        pgrun::Child paused(args, tmp);
        ASSERT_TRUE(paused.WaitForProgress(1)) << paused.Output();
        paused.Stop();
        const std::set<std::string> pausedOut = Added(killedOut, NameSet(out));
        const std::set<std::string> pausedTmp = Added(killedTmp, NameSet(tmp));
        ASSERT_EQ(pausedOut.size(), 1u) << format;
        ASSERT_EQ(pausedTmp.size(), 1u) << format;

        std::string output;
        ASSERT_EQ(
            pgrun::Run({"--format", format, "--pages", "1", SlowJob(), out.string()}, tmp, output),
            0)
            << output;
        const std::set<std::string> afterOut = NameSet(out);
        const std::set<std::string> afterTmp = NameSet(tmp);
        for (const std::string& name : killedOut) EXPECT_EQ(afterOut.count(name), 0u) << name;
        for (const std::string& name : killedTmp) EXPECT_EQ(afterTmp.count(name), 0u) << name;
        for (const std::string& name : pausedOut) EXPECT_EQ(afterOut.count(name), 1u) << name;
        for (const std::string& name : pausedTmp) EXPECT_EQ(afterTmp.count(name), 1u) << name;

        paused.Signal(SIGCONT);
        EXPECT_EQ(paused.Finish(), 0) << paused.Output();
        // The third job's output and the paused one's, both whole; nothing else.
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 2u) << format;
        for (const std::string& name : names)
            EXPECT_EQ(pgrun::OutputProblem(format, out / name), "") << format << " " << name;
        EXPECT_TRUE(Names(tmp).empty()) << format;
    }
    fs::remove_all(root);
}

// A DOCX job killed while its package is packed leaves its staging file alone in the output
// folder (the package goes into that file, never into a second one), and its private temporary
// folder: both go at the next start. Text pages, so that the packing lasts long enough to be
// caught; a try whose job packed its whole file between two looks is let finish and run again.
TEST(KilledJobLeftovers, WhilePackedAreTheStagingFileAndTheTemporaryFolder) {
    const std::string report = std::string(PAGINOR_TEST_DATA) + "/bounded/report_1000.pdf";
    constexpr int kTries = 8;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const fs::path root = pgrun::FreshFolder("leftovers_packing");
        const fs::path out = root / "out";
        const fs::path tmp = root / "tmp";
        fs::create_directories(out);
        pgrun::Child killed({"--format", "docx", "--pages", "1-100", report, out.string()}, tmp);
        ASSERT_TRUE(killed.WaitForProgress(100)) << killed.Output();
        if (!pgrun::StopWhilePacking(killed, out)) {
            killed.Signal(SIGCONT);
            EXPECT_EQ(killed.Finish(), 0) << killed.Output();
            fs::remove_all(root);
            continue;
        }
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Finish(), 128 + SIGKILL);
        const std::vector<std::string> killedOut = Names(out);
        ASSERT_EQ(killedOut.size(), 1u) << "the staging file, half packed";
        ASSERT_EQ(Names(tmp).size(), 1u) << "the private temporary folder";

        std::string output;
        ASSERT_EQ(
            pgrun::Run({"--format", "docx", "--pages", "1", report, out.string()}, tmp, output), 0)
            << output;
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 1u) << "the new job's output alone";
        EXPECT_NE(names.front(), killedOut.front());
        EXPECT_EQ(pgrun::OutputProblem("docx", out / names.front()), "");
        EXPECT_TRUE(Names(tmp).empty());
        fs::remove_all(root);
        return;
    }
    FAIL() << "the staging file was never seen while the package was packed in " << kTries
           << " jobs";
}

}  // namespace
