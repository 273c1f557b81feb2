// What a job killed outright (SIGKILL, the out-of-memory killer) leaves behind goes at the next
// start, while the same entries of a job that still runs stay.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::LongJob;
using pgrun::Names;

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
// keeps the second, which then finishes as if nothing had happened.
TEST(KilledJobLeftovers, GoAtTheNextStartWhileALiveJobsStay) {
    const fs::path root = pgrun::FreshFolder("leftovers");
    const fs::path tmp = root / "tmp";
    for (const std::string format : {"docx", "image", "pptx"}) {
        const fs::path out = root / format;
        fs::create_directories(out);
        const std::vector<std::string> args = {"--format", format,    "--pages",
                                               "1-20",     LongJob(), out.string()};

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
        paused.Signal(SIGSTOP);
        const std::set<std::string> pausedOut = Added(killedOut, NameSet(out));
        const std::set<std::string> pausedTmp = Added(killedTmp, NameSet(tmp));
        ASSERT_EQ(pausedOut.size(), 1u) << format;
        ASSERT_EQ(pausedTmp.size(), 1u) << format;

        std::string output;
        ASSERT_EQ(
            pgrun::Run({"--format", format, "--pages", "1", LongJob(), out.string()}, tmp, output),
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

}  // namespace
