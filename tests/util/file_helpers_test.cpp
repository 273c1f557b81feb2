/*
 * Writes, appends and deletes through the file helpers inside a scratch folder whose name goes
 * beyond ASCII. The fixture makes the folder before each test and removes it with
 * DeleteFolderTree, which is itself under test here. In() turns a wide name into a UTF-8 path
 * below that folder. ReadFile and Exists look at the disk without the helpers, so a test judges
 * both the returned value and what was really left there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/taken_descriptors.h"
#include "util/file_helpers.h"
#include "util/paths.h"
#include "util/text_convert.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened also reads as an empty
    // string, so tests for absence use Exists instead.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links: a dangling link counts as existing, and a removed link as gone
    // even though its target stays.
    return lstat(path.c_str(), &info) == 0;
}

// A scratch folder whose name holds letters from several scripts, none of them narrowed.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TempPath(WideToUtf8(L"\u00DCbung \u6587\u4EF6\u5939 \u0416 \U0001F4C1"));
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    // This runs even when SetUp failed; folder_ may then be empty, a path DeleteFolderTree
    // refuses.
    void TearDown() override { DeleteFolderTree(folder_); }

    std::string In(const std::wstring& name) const { return JoinPath(folder_, WideToUtf8(name)); }

    std::string folder_;
};

TEST_F(FileHelpers, WritesUtf8UnderANonAsciiFolderAndReadsItBack) {
    const std::string path = In(L"Seite \u00E9\u4E2D\U0001F600.xml");
    ASSERT_TRUE(WriteUtf8File(path, L"<a>\u4E2D\n\u00E9</a>", {}));
    EXPECT_EQ(ReadFile(path), "<a>\xE4\xB8\xAD\n\xC3\xA9</a>");
    // The name on disk is the UTF-8 of the wide name, byte for byte.
    const auto entry = *fs::directory_iterator(folder_);
    // The file just written is the only entry in the folder, so the first one the iterator gives
    // must be it.
    EXPECT_EQ(entry.path().filename().string(), WideToUtf8(L"Seite \u00E9\u4E2D\U0001F600.xml"));
}

TEST_F(FileHelpers, EmptyTextLeavesTheFileAlone) {
    const std::string path = In(L"old.txt");
    ASSERT_TRUE(WriteNarrowFile(path, "old", {}));
    // The old content has to survive the refused call, so the file may not be truncated before the
    // text is found to be empty.
    EXPECT_FALSE(WriteUtf8File(path, L"", {}));
    EXPECT_FALSE(WriteNarrowFile(path, "", {}));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_FALSE(WriteUtf8File(In(L"new.txt"), L"", {}));
    EXPECT_FALSE(Exists(In(L"new.txt")));
}

TEST_F(FileHelpers, WritesNarrowBytesAndLineRanges) {
    // The explicit length keeps the NUL in the data; it, the 0xFF and the CR LF must all reach the
    // disk unchanged.
    const std::string bytes("a\0\xFF\r\n", 5);
    ASSERT_TRUE(WriteNarrowFile(In(L"raw.bin"), bytes, {}));
    EXPECT_EQ(ReadFile(In(L"raw.bin")), bytes);

    const std::vector<std::string> lines = {"0", "1", "2\n", "3\n", "4", "5"};
    // The end of the range is exclusive: 2 to 4 writes elements 2 and 3. No line ends are added,
    // the elements bring their own.
    ASSERT_TRUE(WriteNarrowLines(lines, In(L"lines.txt"), 2, 4, {}));
    EXPECT_EQ(ReadFile(In(L"lines.txt")), "2\n3\n");
    // An end past the list stops at its last element, so 4 to 100 writes "4" and "5" with nothing
    // between them.
    ASSERT_TRUE(WriteNarrowLines(lines, In(L"tail.txt"), 4, 100, {}));
    EXPECT_EQ(ReadFile(In(L"tail.txt")), "45");
    EXPECT_FALSE(WriteNarrowLines({}, In(L"none.txt"), 0, 4, {}));
    EXPECT_FALSE(Exists(In(L"none.txt")));
}

TEST_F(FileHelpers, WritesCodePage936Text) {
    EXPECT_FALSE(WriteNarrowTextFile("", L"x", {}));
    // Unlike the UTF-8 and narrow writers above, this one accepts empty text and leaves an empty
    // file.
    ASSERT_TRUE(WriteNarrowTextFile(In(L"empty.csv"), L"", {}));
    EXPECT_EQ(ReadFile(In(L"empty.csv")), "");
    ASSERT_TRUE(WriteNarrowTextFile(In(L"page1.csv"), L"\u4E2D,\u20AC\n", {}));
    EXPECT_EQ(ReadFile(In(L"page1.csv")), "\xD6\xD0,\x80\n");
    // U+00C4 is not in code page 936, so the whole text goes to GB18030, where it takes four bytes
    // while U+4E2D keeps its two.
    ASSERT_TRUE(WriteNarrowTextFile(In(L"page2.csv"), L"\u00C4,\u4E2D", {}));
    EXPECT_EQ(ReadFile(In(L"page2.csv")), "\x81\x30\x87\x32,\xD6\xD0");  // GB18030
}

TEST_F(FileHelpers, WritesBytes) {
    const unsigned char data[] = {0xFF, 0xD8, 0x00, 0xD9};
    ASSERT_TRUE(WriteBytesToFile(In(L"image.jpg"), data, sizeof data, {}));
    EXPECT_EQ(ReadFile(In(L"image.jpg")), std::string("\xFF\xD8\x00\xD9", 4));
    // A null pointer is accepted only with a size of zero, which still makes the file; with a size
    // of 4 it is refused.
    ASSERT_TRUE(WriteBytesToFile(In(L"zero.bin"), nullptr, 0, {}));
    EXPECT_EQ(ReadFile(In(L"zero.bin")), "");
    EXPECT_FALSE(WriteBytesToFile(In(L"null.bin"), nullptr, 4, {}));
}

TEST_F(FileHelpers, AppendingWritesTheMarkEveryTime) {
    const std::string path = In(L"out.txt");
    ASSERT_TRUE(AppendUtf8TextFile(path, L"first\n"));
    ASSERT_TRUE(AppendUtf8TextFile(path, L"\u4E8C"));
    // The second mark lands in the middle of the file. The literal is split after the first mark
    // because the f of "first" is a hex digit and would be read as part of the escape.
    EXPECT_EQ(ReadFile(path),
              "\xEF\xBB\xBF"
              "first\n\xEF\xBB\xBF\xE4\xBA\x8C");
}

TEST_F(FileHelpers, MissingFoldersAreNotCreated) {
    const std::string path = JoinPath(In(L"missing"), "a.txt");
    EXPECT_FALSE(WriteUtf8File(path, L"x", {}));
    EXPECT_FALSE(WriteNarrowFile(path, "x", {}));
    EXPECT_FALSE(WriteNarrowTextFile(path, L"x", {}));
    EXPECT_FALSE(WriteBytesToFile(path, "x", 1, {}));
    EXPECT_FALSE(AppendUtf8TextFile(path, L"x"));
    EXPECT_FALSE(Exists(In(L"missing")));
    // Passed on as a C string this path would end at the NUL and name a different file, "a", so it
    // must be refused.
    EXPECT_FALSE(WriteUtf8File(std::string("a\0b", 3), L"x", {}));
}

TEST_F(FileHelpers, DeleteFolderTreeRemovesEveryLevel) {
    const std::string tree = In(L"\u6811");
    const std::string deep = JoinPath(JoinPath(tree, "one"), WideToUtf8(L"zw\u00F6lf"));
    fs::create_directories(deep);
    fs::create_directory(JoinPath(tree, "empty"));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(tree, "top.txt"), "1", {}));
    // A walk that skipped dot files would leave this one behind, and the folders above it could
    // then not be removed.
    ASSERT_TRUE(WriteNarrowFile(JoinPath(deep, ".hidden"), "3", {}));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(JoinPath(tree, "one"), "mid.txt"), "2", {}));
    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(Exists(tree));
}

TEST_F(FileHelpers, DeleteFolderTreeRemovesLinksButNotTheirTargets) {
    const std::string outside = In(L"outside");
    fs::create_directory(outside);
    ASSERT_TRUE(WriteNarrowFile(JoinPath(outside, "keep.txt"), "keep", {}));
    const std::string tree = In(L"tree");
    fs::create_directories(JoinPath(tree, "sub"));
    // The link to a folder has to be unlinked, not entered: a walk that went through it would
    // delete keep.txt outside the tree.
    fs::create_directory_symlink(outside, JoinPath(tree, "sub/folder-link"));
    fs::create_symlink(JoinPath(outside, "keep.txt"), JoinPath(tree, "file-link"));
    // A check that follows links would take this entry for missing and leave it in the folder.
    fs::create_symlink(JoinPath(tree, "nowhere"), JoinPath(tree, "dangling"));

    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(Exists(tree));
    EXPECT_EQ(ReadFile(JoinPath(outside, "keep.txt")), "keep");

    // A link given as the folder itself goes, its target stays.
    const std::string link = In(L"link-to-outside");
    fs::create_directory_symlink(outside, link);
    EXPECT_TRUE(DeleteFolderTree(link));
    EXPECT_FALSE(Exists(link));
    EXPECT_EQ(ReadFile(JoinPath(outside, "keep.txt")), "keep");
}

// A process near its limit of open files (`ulimit -n`) still removes a deep tree: the walk
// holds two descriptors at most, not one per level.
TEST_F(FileHelpers, DeleteFolderTreeNeedsTwoFreeDescriptorsAtAnyDepth) {
    const std::string tree = In(L"deep");
    std::string deep = tree;
    // Twenty levels are far more than the two free descriptors, so a walk that kept one open per
    // level would run out on the way down.
    for (int level = 0; level < 20; ++level) deep = JoinPath(deep, "level" + std::to_string(level));
    fs::create_directories(deep);
    ASSERT_TRUE(WriteNarrowFile(JoinPath(deep, "bottom.txt"), "x", {}));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(tree, "top.txt"), "x", {}));

    testkit::TakenDescriptors taken(256, 2);
    // The result is kept and checked later, so that the descriptors are given back before an
    // assertion can end the test and teardown needs some for itself.
    const bool removed = DeleteFolderTree(tree);
    taken.GiveBack();
    ASSERT_TRUE(taken.full());
    EXPECT_TRUE(removed);
    EXPECT_FALSE(Exists(tree));
}

TEST_F(FileHelpers, DeleteFolderTreeLeavesFilesAndMissingPathsAlone) {
    const std::string file = In(L"file.txt");
    ASSERT_TRUE(WriteNarrowFile(file, "x", {}));
    EXPECT_FALSE(DeleteFolderTree(file));
    EXPECT_EQ(ReadFile(file), "x");
    // A path that does not exist counts as success, since nothing is left to remove; a plain file
    // and an empty path do not.
    EXPECT_TRUE(DeleteFolderTree(In(L"never-made")));
    EXPECT_FALSE(DeleteFolderTree(""));
}

TEST_F(FileHelpers, DeleteFolderTreeGoesOnPastEntriesItCannotRemove) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    const std::string tree = In(L"tree");
    const std::string locked = JoinPath(tree, "b-locked");
    fs::create_directories(locked);
    // These two siblings can be removed and must be gone afterwards, in whatever order the folder
    // is read and wherever the locked one comes.
    fs::create_directories(JoinPath(tree, "a"));
    fs::create_directories(JoinPath(tree, "c"));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(locked, "stuck.txt"), "x", {}));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(tree, "a/x.txt"), "x", {}));
    ASSERT_TRUE(WriteNarrowFile(JoinPath(tree, "c/x.txt"), "x", {}));
    // Mode 0500 lets the folder be listed and entered but not changed, so stuck.txt cannot be
    // unlinked and both its folder and the tree stay. It is set last because making the file needs
    // write permission.
    chmod(locked.c_str(), 0500);

    EXPECT_FALSE(DeleteFolderTree(tree));
    EXPECT_TRUE(Exists(JoinPath(locked, "stuck.txt")));
    EXPECT_FALSE(Exists(JoinPath(tree, "a")));
    EXPECT_FALSE(Exists(JoinPath(tree, "c")));

    // With write permission back, a second call finishes what the first one left.
    chmod(locked.c_str(), 0700);
    EXPECT_TRUE(DeleteFolderTree(tree));
}

}  // namespace
