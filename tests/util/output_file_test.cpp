// Output names: cut to the file system's limit at a whole character, claimed without ever
// replacing what is there, by two claimers at once too.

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
    EXPECT_EQ(ClaimOutputName(file, folder_.string(), "a", ".docx", false, error),
              (folder_ / "a(2).docx").string());
    const std::string images = Staged(true, "jpeg");
    EXPECT_EQ(ClaimOutputName(images, folder_.string(), "b", "", true, error),
              (folder_ / "b(1)").string());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a(1).docx", "a(2).docx", "a.docx", "b", "b(1)"}));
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
                ClaimOutputName(staged[i], folder_.string(), "report", "", i % 2 == 1, error);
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
            ClaimOutputName(Staged(false, "x"), folder_.string(), "one", ".txt", false, error);
        const std::string pages =
            ClaimOutputName(Staged(true, "x"), folder_.string(), "pages", "", true, error);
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
// every file noted in it: removed, replaced or emptied under the job, it is not.
TEST_F(ClaimTest, StagingWholeOnlyWhileNothingWasTakenAway) {
    const std::string file = Staged(false, "x");
    const std::string replaced = Staged(false, "x");
    const std::string removed = Staged(true, "");
    const std::string emptied = Staged(true, "");
    const std::string kept = Staged(true, "");
    for (const std::string& folder : {removed, emptied, kept}) {
        for (const char* name : {"1.jpeg", "2.jpeg"}) {
            std::ofstream(fs::path(folder) / name) << name;
            NoteStagedFile((fs::path(folder) / name).string());
        }
    }
    for (const std::string& path : {file, replaced, removed, emptied, kept})
        EXPECT_TRUE(StagingOutputIsWhole(path)) << path;
    fs::remove(file);
    fs::remove(replaced);
    std::ofstream(replaced) << "another file";
    fs::remove_all(removed);
    fs::remove(fs::path(emptied) / "2.jpeg");
    // A file the writer did not note does not count either way.
    std::ofstream(fs::path(kept) / "unnoted") << "x";
    for (const std::string& path : {file, replaced, removed, emptied})
        EXPECT_FALSE(StagingOutputIsWhole(path)) << path;
    EXPECT_TRUE(StagingOutputIsWhole(kept));
    for (const std::string& path : {removed, emptied, kept}) RemoveStagingOutput(path, true);
    for (const std::string& path : {file, replaced}) RemoveStagingOutput(path, false);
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
        const std::string beside = MakeNewFileBeside(file, error);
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
                             error == ECANCELED && OpenOutputDescriptor(file) < 0 &&
                             !MoveFileBesideOver(beside, file);
        stop = true;
        writer.join();
        ::_exit(refused ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "made, opened or moved after the end began";
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
