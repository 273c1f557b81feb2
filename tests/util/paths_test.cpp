#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/taken_descriptors.h"
#include "util/file_helpers.h"
#include "util/owned_entries.h"
#include "util/paths.h"

extern char** environ;

namespace {

TEST(JoinPath, PutsOneSeparatorBetweenTheParts) {
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},
        {"a//", "//b/c", "a/b/c"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"/", "tmp", "/tmp"},
        {"/tmp/x", "TempCreateDir", "/tmp/x/TempCreateDir"},
        {"\xE6\x96\x87", "\xC3\x84.txt", "\xE6\x96\x87/\xC3\x84.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinPath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
    }
}

TEST(NativePath, KeepsTheUtf8BytesOfWideNames) {
    const std::wstring name = L"/tmp/\u6587\u4EF6 \u00C4 \U0001F600.csv";
    const std::filesystem::path path = NativePath(name);
    EXPECT_EQ(path.native(), "/tmp/\xE6\x96\x87\xE4\xBB\xB6 \xC3\x84 \xF0\x9F\x98\x80.csv");
    EXPECT_EQ(WidePath(path), name);
    EXPECT_EQ(WidePath(std::filesystem::path("a\xFF")), L"a\uFFFD");
}

TEST(TempRoot, IsAPrivateFolderThatHoldsTheFixedNames) {
    const std::string root = TempRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(TempRoot(), root);
    struct stat info;
    ASSERT_EQ(lstat(root.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(TempPath(kTempCreateDirName), root + "/TempCreateDir");
    EXPECT_EQ(TempPath(kEPubDirName), root + "/EPubDir");
}

TEST(MakeTempFile, CreatesDistinctFilesInTheRoot) {
    const std::string first = MakeTempFile("cpc", {});
    const std::string second = MakeTempFile("cpc", {});
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(TempRoot() + "/cpc", 0), 0u);
    struct stat info;
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(ProgramFolder, HoldsThisTestProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_NE(folder.back(), '/');
    struct stat info;
    EXPECT_EQ(stat(JoinPath(folder, "util_file_tests").c_str(), &info), 0);
}

// Run in a child process of its own (see below): reports the temporary root that eight threads
// get on a first call made at the same time.
TEST(TempRootChild, ReportsTheRootOfAFreshProcess) {
    const char* report = std::getenv("PAGINOR_TEMP_ROOT_REPORT");
    if (report == nullptr)
        GTEST_SKIP() << "runs only inside TempRoot.FreshProcessUsesTmpdirAndCleansUpAtExit";
    std::vector<std::string> roots(8);
    std::vector<std::thread> threads;
    for (std::string& root : roots) threads.emplace_back([&root] { root = TempRoot(); });
    for (std::thread& t : threads) t.join();
    const std::set<std::string> distinct(roots.begin(), roots.end());
    ASSERT_EQ(distinct.size(), 1u);
    ASSERT_TRUE(WriteNarrowFile(JoinPath(roots[0], "marker"), "x", {}));
    std::ofstream(report) << roots[0];
}

// Runs the tests of this program that `filter` names in a child process with TMPDIR set to
// `base` and the variable `reportVariable` naming `report`; the child's wait status.
int RunInChild(const std::string& filter, const std::string& base,
               const std::string& reportVariable, const std::string& report) {
    std::vector<std::string> env = {"TMPDIR=" + base, reportVariable + "=" + report};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("GTEST_", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {program.data(), filterArgument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}

// A TMPDIR where another user could rename the private folder away and put one of theirs in
// its place (writable by others, no sticky bit) is passed over for /tmp.
TEST(TempRoot, FreshProcessUsesTmpdirAndCleansUpAtExit) {
    const struct {
        mode_t mode;
        bool used;
    } cases[] = {{0700, true}, {01777, true}, {0777, false}, {0775, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string base = TempPath("custom-tmpdir");
        ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
        ASSERT_EQ(chmod(base.c_str(), c.mode), 0);
        const std::string report = JoinPath(base, "report.txt");

        const int status = RunInChild("TempRootChild.ReportsTheRootOfAFreshProcess", base,
                                      "PAGINOR_TEMP_ROOT_REPORT", report);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        std::string childRoot;
        std::ifstream(report) >> childRoot;
        const std::string expected = c.used ? base + "/paginor-" : "/tmp/paginor-";
        EXPECT_EQ(childRoot.rfind(expected, 0), 0u) << childRoot;
        struct stat info;
        EXPECT_NE(lstat(childRoot.c_str(), &info), 0) << "left behind: " << childRoot;
        DeleteFolderTree(base);
    }
}

// Run in a child process of its own (see below): with every descriptor in use the root cannot
// be held locked, and a root that is not held is none (a sweep could take it from under the
// process).
TEST(TempRootChild, GivesNoRootItCannotHold) {
    const char* report = std::getenv("PAGINOR_TEMP_ROOT_UNHELD_REPORT");
    if (report == nullptr) GTEST_SKIP() << "runs only inside TempRoot.IsNoneWhenItCannotBeHeld";
    // Read while it can be: the sanitizers' checks of a stream need descriptors of their own.
    OwnerTag();
    testkit::TakenDescriptors taken(64, 0);
    const std::string root = TempRoot();
    taken.GiveBack();
    ASSERT_TRUE(taken.full());
    std::ofstream(report) << (root.empty() ? "none" : root);
}

TEST(TempRoot, IsNoneWhenItCannotBeHeld) {
    const std::string base = TempPath("unheld-tmpdir");
    ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
    const std::string report = JoinPath(base, "report.txt");
    const int status = RunInChild("TempRootChild.GivesNoRootItCannotHold", base,
                                  "PAGINOR_TEMP_ROOT_UNHELD_REPORT", report);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string childRoot;
    std::ifstream(report) >> childRoot;
    EXPECT_EQ(childRoot, "none");
    // Only the report is left: no root was made and kept.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(base))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"report.txt"});
    DeleteFolderTree(base);
}

}  // namespace
