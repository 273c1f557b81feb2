// A job's entries in shared folders (its staging output, its private temporary folder) stay as
// long as the job lives, whatever its process id looks like from another job: a job in a PID
// namespace of its own (a sandbox, a container sharing the folder) looks ended from outside.
// A job whose output another process took away under it fails with that reason and publishes
// nothing.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::LongJob;
using pgrun::Names;

namespace {

constexpr const char kStagingPrefix[] = ".paginor-part-";

// pgconvert as process 1 of a PID namespace with its own /proc.
pgrun::Launch InItsOwnPidNamespace() {
    pgrun::Launch launch;
    launch.script = "exec unshare --pid --fork --mount-proc \"$PGCONVERT\" \"$@\"";
    return launch;
}

bool PidNamespacesRefused(std::string& why) {
    const testkit::CommandResult r =
        testkit::RunCommand("unshare --pid --fork --mount-proc true 2>&1");
    why = r.output;
    return !r.exited || r.code != 0;
}

std::vector<std::string> JobArgs(const std::string& format, const std::string& pages,
                                 const fs::path& out) {
    return {"--format", format, "--pages", pages, LongJob(), out.string()};
}

// Two quick pages and a slow one: a job caught at its first progress line is still at work,
// however late a busy machine lets the test send its signal.
constexpr const char kHeldPages[] = "199-201";
constexpr size_t kHeldPageCount = 3;

std::vector<std::string> HeldJobArgs(const std::string& format, const fs::path& out) {
    return {"--format", format, "--pages", kHeldPages, pgrun::LongThenSlowJob(), out.string()};
}

bool IsStaging(const std::string& name) {
    return name.rfind(kStagingPrefix, 0) == 0;
}

// Whether `names` is one job's entry in a folder of normal length: its staging entry alone, at
// every step of the job (a DOCX package too is packed into it).
bool OneJobsEntry(const std::vector<std::string>& names) {
    return names.size() == 1 && IsStaging(names.front());
}

// Whether `names` holds `outputs` published names and one job's entries near the path limit: a
// short entry and its mark, which names the entry between "-~" and "~".
bool OneJobsEntriesBeside(const std::vector<std::string>& names, size_t outputs) {
    std::vector<std::string> hidden;
    for (const std::string& name : names)
        if (name[0] == '.') hidden.push_back(name);
    if (names.size() - hidden.size() != outputs || hidden.size() != 2) return false;
    const auto isMark = [](const std::string& name) { return name.find('~') != std::string::npos; };
    const std::string& entry = isMark(hidden[0]) ? hidden[1] : hidden[0];
    const std::string& mark = isMark(hidden[0]) ? hidden[0] : hidden[1];
    return !isMark(entry) && mark.find("-~" + entry + "~") != std::string::npos;
}

// Job A runs in its own PID namespace and is held (SIGSTOP) with its entries in place while
// two jobs start into the same output folder and temporary folder, each sweeping what ended
// jobs left. A then goes on and publishes every page.
TEST(JobInItsOwnPidNamespace, KeepsEveryPageWhileOtherJobsStart) {
    std::string why;
    if (PidNamespacesRefused(why)) GTEST_SKIP() << "no PID namespace here: " << why;
    const fs::path root = pgrun::FreshFolder("liveness_namespace");
    const fs::path tmp = root / "tmp";
    for (const std::string format : {"image", "docx"}) {
        const fs::path out = root / format;
        fs::create_directories(out);
        pgrun::Child a(HeldJobArgs(format, out), tmp, InItsOwnPidNamespace());
        ASSERT_TRUE(a.WaitForProgress(10)) << a.Output();
        a.Signal(SIGSTOP);
        const std::vector<std::string> aOut = Names(out);
        const std::vector<std::string> aTmp = Names(tmp);
        ASSERT_TRUE(OneJobsEntry(aOut)) << format << ": " << aOut.size();
        ASSERT_EQ(aTmp.size(), 1u) << format;
        for (int b = 0; b < 2; ++b) {
            std::string output;
            EXPECT_EQ(pgrun::Run(JobArgs(format, "1", out), tmp, output), 0) << output;
        }
        for (const std::string& name : aOut) EXPECT_TRUE(fs::exists(out / name)) << name;
        for (const std::string& name : aTmp) EXPECT_TRUE(fs::exists(tmp / name)) << name;
        a.Signal(SIGCONT);
        EXPECT_EQ(a.Finish(), 0) << format << "\n" << a.Output();
        // Its staging entry went with the job.
        for (const std::string& name : aOut) EXPECT_FALSE(fs::exists(out / name)) << name;
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 3u) << format;
        size_t pages = 0;
        for (const std::string& name : names) {
            EXPECT_EQ(pgrun::OutputProblem(format, out / name), "") << name;
            if (format == "image") pages = std::max(pages, Names(out / name).size());
        }
        if (format == "image") EXPECT_EQ(pages, kHeldPageCount) << "A's pages, all of them";
        EXPECT_TRUE(Names(tmp).empty());
    }
    fs::remove_all(root);
}

// The same job killed outright: what it left goes at the next start.
TEST(JobInItsOwnPidNamespace, KilledLeavesWhatTheNextStartRemoves) {
    std::string why;
    if (PidNamespacesRefused(why)) GTEST_SKIP() << "no PID namespace here: " << why;
    const fs::path root = pgrun::FreshFolder("liveness_namespace_killed");
    const fs::path tmp = root / "tmp";
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child killed(HeldJobArgs("image", out), tmp, InItsOwnPidNamespace());
    ASSERT_TRUE(killed.WaitForProgress(10)) << killed.Output();
    killed.Signal(SIGKILL);
    killed.Finish();
    ASSERT_EQ(Names(out).size(), 1u);
    ASSERT_EQ(Names(tmp).size(), 1u);
    std::string output;
    ASSERT_EQ(pgrun::Run(JobArgs("image", "1", out), tmp, output), 0) << output;
    const std::vector<std::string> names = Names(out);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_FALSE(IsStaging(names.front()));
    EXPECT_TRUE(Names(tmp).empty());
    fs::remove_all(root);
}

// Near the path limit a staging output takes a short name without the job's tag; a mark of
// the job's beside it tells it as the job's. A live job's short entries stay while other jobs
// start into the folder; a killed job's go at the next start, marks and all.
TEST(JobNearThePathLimit, KeepsALiveJobsEntriesAndRemovesAKilledOnes) {
    const fs::path root = pgrun::FreshFolder("liveness_long_folder");
    const fs::path tmp = root / "tmp";
    for (const std::string format : {"image", "docx"}) {
        const fs::path out = pgrun::FolderOfLength(root / format, 4070);
        pgrun::Child live(HeldJobArgs(format, out), tmp);
        ASSERT_TRUE(live.WaitForProgress(10)) << live.Output();
        live.Stop();
        const std::vector<std::string> held = Names(out);
        ASSERT_TRUE(OneJobsEntriesBeside(held, 0)) << format << ": " << held.size();
        std::string output;
        EXPECT_EQ(pgrun::Run(JobArgs(format, "1", out), tmp, output), 0) << output;
        // The mark's path is longer than the system takes: looked for by listing the folder.
        const std::vector<std::string> after = Names(out);
        for (const std::string& name : held)
            EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
        live.Signal(SIGCONT);
        EXPECT_EQ(live.Finish(), 0) << format << "\n" << live.Output();
        // Gone with the job, its mark too (looked for by listing, as above).
        const std::vector<std::string> ended = Names(out);
        for (const std::string& name : held)
            EXPECT_EQ(std::find(ended.begin(), ended.end(), name), ended.end()) << name;
        ASSERT_EQ(Names(out).size(), 2u) << format << ": two outputs and nothing else";

        pgrun::Child killed(HeldJobArgs(format, out), tmp);
        ASSERT_TRUE(killed.WaitForProgress(10)) << killed.Output();
        killed.Signal(SIGKILL);
        killed.Finish();
        ASSERT_TRUE(OneJobsEntriesBeside(Names(out), 2))
            << format << ": the killed job's entries and marks beside two outputs";
        EXPECT_EQ(pgrun::Run(JobArgs(format, "1", out), tmp, output), 0) << output;
        const std::vector<std::string> names = Names(out);
        EXPECT_EQ(names.size(), 3u) << format;
        for (const std::string& name : names) EXPECT_NE(name[0], '.') << name;
        EXPECT_TRUE(Names(tmp).empty()) << format;
    }
    std::error_code error;
    fs::remove_all(root, error);
}

struct TakenAway {
    const char* name;
    const char* format;
    enum { kEntryRemoved, kFilesRemoved, kFolderMoved } how;  // files: the staging folder's
};

void PrintTo(const TakenAway& c, std::ostream* out) {
    *out << c.name;
}

class OutputTakenAway : public ::testing::TestWithParam<TakenAway> {};

// Another process removes the job's staging output, or the pages in it, or moves the output
// folder elsewhere, while the job is held: the job goes on, then fails saying so, nothing takes
// a final name, and what the job made is gone also from the moved folder.
TEST_P(OutputTakenAway, TheJobFailsSayingSoAndPublishesNothing) {
    const TakenAway& c = GetParam();
    const fs::path root = pgrun::FreshFolder(std::string("taken_away_") + c.name);
    const fs::path out = root / "out";
    const fs::path moved = root / "moved";
    fs::create_directories(out);
    // Held while its second page, slow by construction, is still being made: a job that ended
    // first would have nothing left to take away.
    pgrun::Child child({"--format", c.format, "--pages", "1-2", pgrun::SlowJob(), out.string()},
                       root / "tmp");
    ASSERT_TRUE(child.WaitForProgress(50)) << child.Output();
    child.Stop();
    const std::vector<std::string> names = Names(out);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_TRUE(IsStaging(names.front()));
    const fs::path staging = out / names.front();
    if (c.how == TakenAway::kFilesRemoved) {
        ASSERT_FALSE(Names(staging).empty());
        for (const std::string& name : Names(staging)) fs::remove(staging / name);
    } else if (c.how == TakenAway::kFolderMoved) {
        fs::rename(out, moved);
    } else {
        fs::remove_all(staging);
    }
    child.Signal(SIGCONT);
    EXPECT_EQ(child.Finish(), 1) << child.Output();
    EXPECT_NE(child.Output().find(
                  "the output or its folder was moved or removed while it was being written"),
              std::string::npos)
        << child.Output();
    EXPECT_EQ(child.Output().find(kStagingPrefix), std::string::npos) << child.Output();
    EXPECT_EQ(Names(out), std::vector<std::string>{});
    EXPECT_EQ(Names(moved), std::vector<std::string>{});
    EXPECT_TRUE(Names(root / "tmp").empty());
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputTakenAway,
    ::testing::Values(TakenAway{"image_folder_removed", "image", TakenAway::kEntryRemoved},
                      TakenAway{"image_pages_removed", "image", TakenAway::kFilesRemoved},
                      TakenAway{"csv_pages_removed", "csv", TakenAway::kFilesRemoved},
                      TakenAway{"docx_removed", "docx", TakenAway::kEntryRemoved},
                      TakenAway{"txt_removed", "txt", TakenAway::kEntryRemoved},
                      TakenAway{"rtf_removed", "rtf", TakenAway::kEntryRemoved},
                      TakenAway{"xlsx_removed", "xlsx", TakenAway::kEntryRemoved},
                      TakenAway{"image_output_folder_moved", "image", TakenAway::kFolderMoved},
                      TakenAway{"docx_output_folder_moved", "docx", TakenAway::kFolderMoved},
                      TakenAway{"txt_output_folder_moved", "txt", TakenAway::kFolderMoved}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
