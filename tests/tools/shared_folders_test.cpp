// Jobs writing into a folder other users share: another user's links planted in a job's staging
// folder, or a folder of links swapped in for it, are never written through; the staging folder
// is private while the job runs and gets the mode mkdir gives once published; jobs of one input
// started at once number their outputs from the input's own name; a disk out of file entries is
// named as such.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Has;
using pgrun::LongJob;
using pgrun::Names;
using pgrun::ReadAll;

namespace {

constexpr const char kStagingPrefix[] = ".paginor-part-";
constexpr const char kVictimBytes[] = "bytes of a file the job must never write";

std::string PageName(const std::string& format, int n) {
    return format == "image" ? std::to_string(n) + ".jpeg" : "Page" + std::to_string(n) + ".csv";
}

// The one staging entry of a held job in `out`.
fs::path StagingOf(const fs::path& out) {
    const std::vector<std::string> names = Names(out);
    EXPECT_EQ(names.size(), 1u);
    if (names.size() != 1 || names.front().rfind(kStagingPrefix, 0) != 0) return {};
    return out / names.front();
}

// Runs `command` as the user nobody; false when this machine cannot (no such user, not root).
bool RunAsNobody(const std::string& command, testkit::CommandResult& result) {
    result = testkit::RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups -- " +
                                 command + " 2>&1");
    return result.exited && !Has(result.output, "setpriv:");
}

struct Planting {
    const char* name;
    const char* format;
    bool swapped;  // the staging folder renamed away and a folder of links put in its place
};

void PrintTo(const Planting& c, std::ostream* out) {
    *out << c.name;
}

class PlantedLinks : public ::testing::TestWithParam<Planting> {};

// The job is held after its first pages while links to a file outside the output folder are
// put under the names of its pages still to come. The job never writes through them: the file
// keeps its bytes, the job fails saying why, and nothing is published.
TEST_P(PlantedLinks, AreNeverWrittenThrough) {
    const Planting& c = GetParam();
    const fs::path root = pgrun::FreshFolder(std::string("planted_") + c.name);
    const fs::path out = root / "out";
    fs::create_directories(out);
    const fs::path victim = root / "victim";
    std::ofstream(victim) << kVictimBytes;
    // Seventeen quick pages and three slow ones: a job seen at its fifth page is still at work
    // when the stop lands, however fast the build.
    pgrun::Child child(
        {"--format", c.format, "--pages", "184-203", pgrun::LongThenSlowJob(), out.string()},
        root / "tmp");
    ASSERT_TRUE(child.WaitForProgress(20)) << child.Output();
    child.Stop();
    const fs::path staging = StagingOf(out);
    ASSERT_FALSE(staging.empty());
    fs::path planted = staging;
    if (c.swapped) {
        fs::rename(staging, out / "moved");
        fs::create_directory(staging);
    }
    std::vector<fs::path> links;
    for (int n = 1; n <= 20; ++n) {
        const fs::path link = planted / PageName(c.format, n);
        std::error_code taken;
        fs::create_symlink(victim, link, taken);
        if (!taken) links.push_back(link);
    }
    ASSERT_FALSE(links.empty());
    child.Signal(SIGCONT);
    EXPECT_EQ(child.Finish(), 1) << child.Output();
    EXPECT_TRUE(ReadAll(victim) == kVictimBytes) << "the file the links lead to was written";
    EXPECT_TRUE(Has(child.Output(),
                    c.swapped ? "the output or its folder was moved or removed while it was "
                                "being written"
                              : "another process put a file under one of its "
                                "names while it was being written"))
        << child.Output();
    EXPECT_FALSE(Has(child.Output(), kStagingPrefix)) << child.Output();
    if (c.swapped) {
        // The other's folder is left as it was put there; the job's own went empty.
        EXPECT_EQ(Names(out), (std::vector<std::string>{staging.filename().string(), "moved"}));
        for (const fs::path& link : links) EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_TRUE(Names(out / "moved").empty());
    } else {
        EXPECT_TRUE(Names(out).empty());
    }
    EXPECT_TRUE(Names(root / "tmp").empty());
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PlantedLinks,
                         ::testing::Values(Planting{"image_links", "image", false},
                                           Planting{"csv_links", "csv", false},
                                           Planting{"image_swapped", "image", true},
                                           Planting{"csv_swapped", "csv", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A team folder: setgid, group-writable, umask 002. While the job runs its staging folder is the
// owner's alone (no other user can put a link in it); published, the output has the mode and
// group a folder made there by mkdir gets, and its files those of any new file.
TEST(StagingFolderMode, PrivateWhileTheJobRunsThenAsMkdirGives) {
    const fs::path root = pgrun::FreshFolder("staging_mode");
    fs::permissions(root, fs::perms::all);
    const fs::path out = root / "team";
    fs::create_directories(out);
    const struct group* users = ::getgrnam("users");
    const gid_t team = users ? users->gr_gid : ::getgid();
    ASSERT_EQ(::chown(out.c_str(), static_cast<uid_t>(-1), team), 0);
    ASSERT_EQ(::chmod(out.c_str(), 02777), 0);
    pgrun::Launch launch;
    launch.umask = 002;
    // A slow page last: the job is still at work when the stop lands.
    pgrun::Child child(
        {"--format", "image", "--pages", "184-201", pgrun::LongThenSlowJob(), out.string()},
        root / "tmp", launch);
    ASSERT_TRUE(child.WaitForProgress(20)) << child.Output();
    child.Stop();
    const fs::path staging = StagingOf(out);
    ASSERT_FALSE(staging.empty());
    struct stat held {};
    ASSERT_EQ(::stat(staging.c_str(), &held), 0);
    EXPECT_EQ(held.st_mode & 07777, 02700u);
    testkit::CommandResult planted;
    if (RunAsNobody("ln -s /etc/passwd " + testkit::ShellQuote((staging / "9.jpeg").string()),
                    planted)) {
        EXPECT_NE(planted.code, 0) << planted.output;
        EXPECT_FALSE(fs::is_symlink(staging / "9.jpeg"));
    }
    child.Signal(SIGCONT);
    ASSERT_EQ(child.Finish(), 0) << child.Output();
    const std::vector<std::string> names = Names(out);
    ASSERT_EQ(names.size(), 1u);
    struct stat published {};
    ASSERT_EQ(::stat((out / names.front()).c_str(), &published), 0);
    EXPECT_EQ(published.st_mode & 07777, 02775u);
    EXPECT_EQ(published.st_gid, team);
    for (const std::string& page : Names(out / names.front())) {
        struct stat file {};
        ASSERT_EQ(::stat((out / names.front() / page).c_str(), &file), 0);
        EXPECT_EQ(file.st_mode & 07777, 0664u) << page;
    }
    fs::remove_all(root);
}

// Two jobs of one input: the first is held after its output name was chosen, the second takes
// that name; the first then numbers on from the input's name, "prose3(2)", not "prose3(1)(1)".
TEST(SameInputJobs, NumberOnFromTheInputsOwnName) {
    const fs::path root = pgrun::FreshFolder("same_input");
    const fs::path out = root / "out";
    fs::create_directories(out);
    const fs::path input = root / "prose3.pdf";
    fs::copy_file(LongJob(), input);
    std::ofstream(out / "prose3.txt") << "there before";
    pgrun::Child first({"--format", "txt", "--pages", "1-20", input.string(), out.string()},
                       root / "tmp");
    ASSERT_TRUE(first.WaitForLine("output " + (out / "prose3(1).txt").string())) << first.Output();
    first.Stop();
    std::string output;
    ASSERT_EQ(pgrun::Run({"--format", "txt", "--pages", "1", input.string(), out.string()},
                         root / "tmp2", output),
              0)
        << output;
    first.Signal(SIGCONT);
    ASSERT_EQ(first.Finish(), 0) << first.Output();
    EXPECT_TRUE(Has(first.Output(), "output " + (out / "prose3(2).txt").string() +
                                        " (the first name could not be used)"))
        << first.Output();
    EXPECT_EQ(Names(out),
              (std::vector<std::string>{"prose3(1).txt", "prose3(2).txt", "prose3.txt"}));
    fs::remove_all(root);
}

// A disk with free blocks and no free file entries (inodes): the reason says that no new file
// can be made there, as `df -i` shows, and nothing is left.
TEST(OutOfFileEntries, TheReasonSaysNoNewFileCanBeMade) {
    const fs::path root = pgrun::FreshFolder("out_of_inodes");
    const fs::path out = root / "disk";
    fs::create_directories(out);
    if (::mount("tmpfs", out.c_str(), "tmpfs", 0, "size=64m,nr_inodes=12") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    std::string output;
    const int code = pgrun::Run({"--format", "image", "--pages", "1-20", LongJob(), out.string()},
                                root / "tmp", output);
    const std::vector<std::string> left = Names(out);
    ::umount(out.c_str());
    EXPECT_EQ(code, 1) << output;
    EXPECT_TRUE(Has(output, "no new file can be made in " + out.string() +
                                " (the disk has no free file entries)"))
        << output;
    EXPECT_FALSE(Has(output, "no space left")) << output;
    EXPECT_TRUE(left.empty());
    fs::remove_all(root);
}

}  // namespace
