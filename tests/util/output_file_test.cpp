// Output names: cut to the file system's limit at a whole character, claimed without ever
// replacing what is there, by two claimers at once too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "util/output_file.h"

namespace fs = std::filesystem;

namespace {

// 报 is three bytes in UTF-8.
const std::string kWide = "\xE6\x8A\xA5";

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(FittedOutputName, CutsTheBaseAtAWholeCharacter) {
    struct Case {
        std::string base;
        int n;
        std::string extension;
        size_t nameMax;
        std::string expected;
    };
    const std::string chinese = Repeat(kWide, 83);  // 249 bytes, as "<87 characters>.pdf" less 4
    const std::vector<Case> cases = {
        {"report", 0, ".docx", 255, "report.docx"},
        {"report", 2, ".docx", 255, "report(2).docx"},
        {"abcdefgh", 0, ".txt", 10, "abcdef.txt"},
        {"abcdefgh", 12, "", 10, "abcdef(12)"},
        // 249 + 5 fits; with "(1)" the name would be 257 bytes: two whole characters go.
        {chinese, 0, ".docx", 255, chinese + ".docx"},
        {chinese, 1, ".docx", 255, Repeat(kWide, 82) + "(1).docx"},
        {chinese, 0, ".epub", 250, Repeat(kWide, 81) + ".epub"},
        {"ab" + kWide, 0, ".x", 5, "ab.x"},
        // Never cut to nothing, which would hide the output as ".docx": one whole character.
        {kWide + "abc", 0, ".docx", 6, kWide + ".docx"},
        {"abc", 0, ".docx", 5, "a.docx"},
    };
    for (const Case& c : cases) {
        const std::string name = FittedOutputName(c.base, c.n, c.extension, c.nameMax);
        EXPECT_EQ(name, c.expected) << c.base.size() << " " << c.n;
        if (c.expected.size() <= c.nameMax) EXPECT_LE(name.size(), c.nameMax);
    }
}

class ClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("output_file_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Staged(bool isFolder, const std::string& content) {
        int error = 0;
        const std::string staging = MakeStagingOutput(folder_.string(), isFolder, error);
        EXPECT_FALSE(staging.empty()) << error;
        const fs::path file = isFolder ? fs::path(staging) / "1.jpeg" : fs::path(staging);
        std::ofstream(file) << content;
        return staging;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(ClaimTest, ATakenNameMovesOnAndNothingIsReplaced) {
    std::ofstream(folder_ / "a.docx") << "first";
    fs::create_directory(folder_ / "a(1).docx");
    std::ofstream(folder_ / "b") << "a file in the way of a folder output";
    int error = 0;
    const std::string file = Staged(false, "second");
    EXPECT_EQ(ClaimOutputName(file, folder_.string(), "a", ".docx", false, 0, error),
              (folder_ / "a(2).docx").string());
    const std::string images = Staged(true, "jpeg");
    EXPECT_EQ(ClaimOutputName(images, folder_.string(), "b", "", true, 0, error),
              (folder_ / "b(1)").string());
    // Numbered on from the counter the job's name carries, never "(4)(1)".
    std::ofstream(folder_ / "c(4).txt") << "taken";
    EXPECT_EQ(ClaimOutputName(Staged(false, "x"), folder_.string(), "c", ".txt", false, 4, error),
              (folder_ / "c(5).txt").string());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a(1).docx", "a(2).docx", "a.docx", "b", "b(1)",
                                                 "c(4).txt", "c(5).txt"}));
    std::ifstream first(folder_ / "a.docx");
    std::string text;
    first >> text;
    EXPECT_EQ(text, "first");
}

TEST_F(ClaimTest, ClaimersAtOnceAllKeepTheirOutput) {
    constexpr int kClaimers = 8;
    std::vector<std::string> staged;
    for (int i = 0; i < kClaimers; ++i) staged.push_back(Staged(i % 2 == 1, std::to_string(i)));
    std::vector<std::string> finals(kClaimers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClaimers; ++i) {
        threads.emplace_back([&, i] {
            int error = 0;
            finals[i] =
                ClaimOutputName(staged[i], folder_.string(), "report", "", i % 2 == 1, 0, error);
        });
    }
    for (std::thread& t : threads) t.join();
    const std::set<std::string> distinct(finals.begin(), finals.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kClaimers));
    EXPECT_EQ(distinct.count(""), 0u);
    EXPECT_EQ(Names().size(), static_cast<size_t>(kClaimers));  // no staging name is left
}

// Outputs are made as any program makes its files: the umask decides, whatever it is.
TEST_F(ClaimTest, TheOutputGetsTheModeTheUmaskGives) {
    struct Case {
        mode_t umask;
        mode_t file;
        mode_t folder;
    };
    const Case cases[] = {
        {022, 0644, 0755}, {077, 0600, 0700}, {027, 0640, 0750}, {002, 0664, 0775}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umask);
        const mode_t saved = ::umask(c.umask);
        int error = 0;
        const std::string single =
            ClaimOutputName(Staged(false, "x"), folder_.string(), "one", ".txt", false, 0, error);
        const std::string pages =
            ClaimOutputName(Staged(true, "x"), folder_.string(), "pages", "", true, 0, error);
        ::umask(saved);
        struct stat st {};
        ASSERT_EQ(::stat(single.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file);
        ASSERT_EQ(::stat((pages + "/1.jpeg").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file);
        ASSERT_EQ(::stat(pages.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.folder);
        fs::remove_all(single);
        fs::remove_all(pages);
    }
}

TEST_F(ClaimTest, AStagingOutputIsHiddenAndRemovedWhole) {
    const std::string file = Staged(false, "x");
    const std::string images = Staged(true, "x");
    for (const std::string& path : {file, images})
        EXPECT_EQ(fs::path(path).filename().string().front(), '.') << path;
    RemoveStagingOutput(file, false);
    RemoveStagingOutput(images, true);
    EXPECT_TRUE(Names().empty());
}

// A staging output is whole only while it is the entry made here and, for a folder, holds
// every file made in it: removed, replaced or emptied under the job, it is not.
TEST_F(ClaimTest, StagingWholeOnlyWhileNothingWasTakenAway) {
    const std::string file = Staged(false, "x");
    const std::string replaced = Staged(false, "x");
    const std::string removed = Staged(true, "");
    const std::string emptied = Staged(true, "");
    const std::string kept = Staged(true, "");
    for (const std::string& folder : {removed, emptied, kept}) {
        for (const char* name : {"2.jpeg", "3.jpeg"}) {
            const int fd = MakeNewOutputFile((fs::path(folder) / name).string());
            ASSERT_GE(fd, 0) << name;
            ::close(fd);
        }
    }
    for (const std::string& path : {file, replaced, removed, emptied, kept})
        EXPECT_TRUE(StagingOutputIsWhole(path)) << path;
    fs::remove(file);
    fs::remove(replaced);
    std::ofstream(replaced) << "another file";
    fs::remove_all(removed);
    fs::remove(fs::path(emptied) / "3.jpeg");
    // A file the writer did not make there does not count either way.
    std::ofstream(fs::path(kept) / "unnoted") << "x";
    for (const std::string& path : {file, replaced, removed, emptied})
        EXPECT_FALSE(StagingOutputIsWhole(path)) << path;
    EXPECT_TRUE(StagingOutputIsWhole(kept));
    for (const std::string& path : {removed, emptied, kept}) RemoveStagingOutput(path, true);
    for (const std::string& path : {file, replaced}) RemoveStagingOutput(path, false);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What another process may put under the name of a page file still to come, in a staging folder
// of a shared output folder: the file is never made through it, and nothing outside changes.
TEST_F(ClaimTest, ANewPageFileIsNeverMadeThroughWhatIsUnderItsName) {
    const fs::path victim = folder_ / "victim";
    std::ofstream(victim) << "victim's bytes";
    const fs::path folder = Staged(true, "");
    fs::create_symlink(victim, folder / "2.jpeg");
    fs::create_symlink(folder_ / "made-through-link", folder / "3.jpeg");
    std::ofstream(folder / "4.jpeg") << "another's file";
    ASSERT_EQ(::mkfifo((folder / "5.jpeg").c_str(), 0666), 0);
    for (const char* name : {"2.jpeg", "3.jpeg", "4.jpeg", "5.jpeg"}) {
        errno = 0;
        EXPECT_EQ(MakeNewOutputFile((folder / name).string()), -1) << name;
        EXPECT_EQ(errno, EEXIST) << name;
    }
    EXPECT_EQ(ReadAll(victim), "victim's bytes");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "made-through-link")));
    EXPECT_EQ(ReadAll(folder / "4.jpeg"), "another's file");
    const int fd = MakeNewOutputFile((folder / "6.jpeg").string());
    ASSERT_GE(fd, 0);
    ::close(fd);
    RemoveStagingOutput(folder.string(), true);
    EXPECT_EQ(Names(), std::vector<std::string>{"victim"});
    EXPECT_EQ(ReadAll(victim), "victim's bytes");
}

// Another process renames the staging folder away and puts a folder of links in its place: the
// job's files still go into its own folder, the job sees that its output is not whole, and its
// removal leaves the other's folder and empties its own where it went.
TEST_F(ClaimTest, ASwappedStagingFolderGetsNothingOfTheJobs) {
    const fs::path victim = folder_ / "victim";
    std::ofstream(victim) << "victim's bytes";
    const std::string staging = Staged(true, "page 1");
    const fs::path moved = folder_ / "moved";
    fs::rename(staging, moved);
    fs::create_directory(staging);
    fs::create_symlink(victim, fs::path(staging) / "2.jpeg");
    const int fd = MakeNewOutputFile(staging + "/2.jpeg");
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "page 2", 6), 6);
    ::close(fd);
    EXPECT_EQ(ReadAll(victim), "victim's bytes");
    EXPECT_EQ(ReadAll(moved / "2.jpeg"), "page 2");
    EXPECT_FALSE(StagingOutputIsWhole(staging));
    RemoveStagingOutput(staging, true);
    EXPECT_TRUE(fs::is_symlink(fs::path(staging) / "2.jpeg"));
    EXPECT_TRUE(fs::is_empty(moved));
    EXPECT_EQ(ReadAll(victim), "victim's bytes");
}

// A staging folder stays private while it is written and is claimed with the mode mkdir gives a
// folder there: the umask, and a shared folder's setgid bit, as for a folder made beside it.
TEST_F(ClaimTest, AStagingFolderIsPrivateUntilClaimedThenTakesMkdirsMode) {
    struct Case {
        mode_t umask;
        mode_t parent;
    };
    const Case cases[] = {{022, 0755}, {002, 02775}, {077, 0700}, {0, 0777}, {027, 02770}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(c.parent));
        const fs::path parent = folder_ / ("parent" + std::to_string(c.parent));
        fs::create_directory(parent);
        ASSERT_EQ(::chmod(parent.c_str(), c.parent), 0);
        const mode_t saved = ::umask(c.umask);
        ASSERT_EQ(::mkdir((parent / "beside").c_str(), 0777), 0);
        int error = 0;
        const std::string staging = MakeStagingOutput(parent.string(), true, error);
        ::umask(saved);
        ASSERT_FALSE(staging.empty()) << error;
        struct stat beside {};
        struct stat made {};
        ASSERT_EQ(::stat((parent / "beside").c_str(), &beside), 0);
        ASSERT_EQ(::stat(staging.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0700u);
        EXPECT_EQ(made.st_mode & S_ISGID, beside.st_mode & S_ISGID);
        const std::string claimed =
            ClaimOutputName(staging, parent.string(), "pages", "", true, 0, error);
        ASSERT_EQ(::stat(claimed.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, beside.st_mode & 07777);
        EXPECT_EQ(made.st_gid, beside.st_gid);
    }
}

// A process ending at once removes its staging outputs while a writer still adds files to one
// of them, and from then on no staging output is made or opened for writing. Run in a child
// process: the ending is for good.
TEST_F(ClaimTest, EndingAtOnceLeavesNothingWhileAWriterGoesOn) {
    const pid_t child = ::fork();
    if (child == 0) {
        int error = 0;
        const std::string pages = MakeStagingOutput(folder_.string(), true, error);
        const std::string file = MakeStagingOutput(folder_.string(), false, error);
        // Enough files that the removal takes a while, and the writer adds pages meanwhile.
        for (int n = 0; n < 20000; ++n) std::ofstream(pages + "/filler-" + std::to_string(n));
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            for (int n = 0; !stop && n < 1000000; ++n)
                std::ofstream(pages + "/" + std::to_string(n) + ".jpeg") << "page";
        });
        while (!fs::exists(pages + "/10.jpeg")) std::this_thread::yield();
        RemoveLiveStagingOutputs();
        const bool refused = MakeStagingOutput(folder_.string(), false, error).empty() &&
                             error == ECANCELED && OpenOutputDescriptor(file) < 0;
        stop = true;
        writer.join();
        ::_exit(refused ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "made or opened after the end began";
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
