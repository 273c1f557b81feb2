// Packing folder trees and copying template trees.

#include "zip/package_assembly.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/checkout_paths.h"
#include "util/output_file.h"
#include "util/paths.h"
#include "zip/crc32.h"
#include "zip/deflate_coder.h"
#include "zip/folder_listing.h"
#include "zip/package_folders.h"
#include "zip/zip_checker.h"
#include "zip/zip_test_files.h"
#include "zip/zip_test_inputs.h"

using namespace ziptest;

namespace {

// The fixtures are read straight from the source checkout, so tests only read from here and write
// into a ScratchFolder.
const std::string kData = std::string(PAGINOR_SOURCE_DIR) + "/tests/zip/data";

// A tree with nested and empty folders, an empty file, names of compressed formats, names
// that sort differently by case and by byte, a non-ASCII name, and things that are skipped.
void MakeFixtureTree(const std::string& root) {
    // MakeFolder creates missing parents too, so this line also makes B itself.
    MakeFolder(root + "/B/C");
    MakeFolder(root + "/B/empty");
    MakeFolder(root + "/_rels");
    WriteFile(root + "/a.txt", "first by name\n");
    // Each random file has its own seed, so the contents differ and data packed under the wrong
    // name would show up when the trees are compared.
    WriteFile(root + "/archive.tgz", RandomBytes(3000, 1));
    WriteFile(root + "/data.gz", RandomBytes(100, 2));
    WriteFile(root + "/inner.zip", RandomBytes(5000, 3));
    // JPEG bytes under a .png name. The packing test expects this entry to be deflated, unlike the
    // three archive names.
    WriteFile(root + "/image.png", FixtureJpeg());
    WriteFile(root + "/empty.dat", "");
    WriteFile(root + "/Upper.TXT", "upper");
    WriteFile(root + "/[Content_Types].xml", "<Types/>");
    WriteFile(root + "/_rels/.rels", "<Relationships/>");
    WriteFile(root + "/B/C/deep.xml", WordText(200000, 4));
    // C3 BC is the UTF-8 form of U+00FC. It is the one name outside ASCII, and so the one that
    // needs the UTF-8 flag in its header.
    WriteFile(root + "/\xC3\xBC-name.txt", "umlaut");
    // Link targets are resolved from the link's own folder, so both links lead to entries inside
    // the tree.
    symlink("a.txt", (root + "/link.txt").c_str());
    symlink("B", (root + "/linkdir").c_str());
    // Opening a fifo for reading blocks until a writer comes, so a packer that tried to read it
    // would hang here instead of failing.
    mkfifo((root + "/fifo").c_str(), 0600);
}

// A folder's entry ends in a slash and comes directly before its contents, which are finished
// before the next sibling starts. Letters compare as capitals: U (0x55) comes before [ (0x5B) and
// _ (0x5F), which is why Upper.TXT precedes [Content_Types].xml. The two links and the fifo have
// no entry.
const std::vector<std::string> kFixtureOrder = {"a.txt",     "archive.tgz",  "B/",
                                                "B/C/",      "B/C/deep.xml", "B/empty/",
                                                "data.gz",   "empty.dat",    "image.png",
                                                "inner.zip", "Upper.TXT",    "[Content_Types].xml",
                                                "_rels/",    "_rels/.rels",  "\xC3\xBC-name.txt"};

// One archive goes through three readers. CheckArchive looks at the headers and order, then unzip
// and Python each extract it, and both results must equal a snapshot of the source tree.
// SnapshotTree leaves out links and fifos, so the things the packer skips do not count as
// differences.
TEST(ZipFolder, FixtureTreePacksAndUnpacksIdentically) {
    ScratchFolder scratch;
    const std::string tree = scratch / "tree";
    MakeFixtureTree(tree);
    const std::string zip = scratch / "out.zip";
    ASSERT_EQ(ZipFolder(zip, tree, {}), 0);

    CheckedArchive a = CheckArchive(zip);
    ASSERT_TRUE(a.ok) << ::testing::PrintToString(a.problems);
    EXPECT_EQ(a.Names(), kFixtureOrder);
    for (const CheckedEntry& e : a.entries) {
        SCOPED_TRACE(e.name);
        const bool folder = e.name.back() == '/';
        // These three names are stored as they are. The choice shows in the method and in the
        // flags, so both checks below use it.
        const bool stored = e.name == "archive.tgz" || e.name == "data.gz" || e.name == "inner.zip";
        EXPECT_EQ(e.method, folder || stored ? 0 : 8);
        // The mask keeps bits 0 to 10 and leaves the name flag to the next check. Bit 1 alone,
        // value 2, marks maximum compression for a deflated entry; a stored entry has no such
        // option to report.
        EXPECT_EQ(e.flags & 0x7FF, folder || stored ? 0 : 2);
        // Bit 11 says that the name is UTF-8. It is expected only for the name that begins with
        // byte C3, while plain ASCII names go without it.
        EXPECT_EQ((e.flags & 0x800) != 0, e.name[0] == '\xC3');
        // The local field is 2 bytes of id, 2 of length, 1 of flags and three 4-byte times, 17 in
        // all. The central one carries a single time: 2 + 2 + 1 + 4 = 9.
        EXPECT_EQ(e.localExtraLength, 17);
        EXPECT_EQ(e.centralExtraLength, 9);
        // The upper half is the Unix mode and the lower half the DOS attributes. 0x41C0 is a
        // folder with mode 0700 and 0x10 the folder bit; 0x8180 is a regular file with mode 0600
        // and 0x20 the archive bit.
        EXPECT_EQ(e.externalAttributes, folder ? 0x41C00010u : 0x81800020u);
    }
    // Even an empty file is deflated, to one final block with fixed codes. The bits are 1 for
    // last, 01 for the type and seven zeros for the end code, 10 bits that fill the two bytes 03
    // 00.
    EXPECT_EQ(a.Find("empty.dat")->rawData, (std::vector<uint8_t>{0x03, 0x00}));

    EXPECT_EQ(RunCommand("unzip -tq " + Quote(zip)).code, 0);
    // Taken from the source tree itself, so the expected contents need no second list that must be
    // kept in step with MakeFixtureTree.
    const auto expected = SnapshotTree(tree);
    const std::string byUnzip = scratch / "unzip";
    EXPECT_EQ(RunCommand("unzip -q " + Quote(zip) + " -d " + Quote(byUnzip)).code, 0);
    EXPECT_EQ(SnapshotTree(byUnzip), expected);
    const std::string byPython = scratch / "python";
    // testzip gives None when every entry's CRC matches. A failed assert or an exception ends
    // Python with a nonzero code, and its traceback is printed by the check below.
    CommandResult py = RunCommand(
        "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
        "assert z.testzip() is None; z.extractall(sys.argv[2])\" " +
        Quote(zip) + " " + Quote(byPython));
    EXPECT_EQ(py.code, 0) << py.output;
    EXPECT_EQ(SnapshotTree(byPython), expected);
}

// A part deflated as it was written packs as the same part written whole: same place, method,
// flags, CRC, sizes and stored bytes; only the entry times may differ.
TEST(ZipFolder, ADeflatedPartPacksAsItsWholeFileWould) {
    // Two trees are built alike except for document.xml, which is plain in one and already a raw
    // deflate stream in the other. Both are packed and the archives compared entry by entry.
    ScratchFolder scratch;
    const std::vector<uint8_t> part = WordText(300000, 6);
    const std::string plain = scratch / "plain";
    const std::string deflated = scratch / "deflated";
    DeflatedParts parts;
    for (const std::string& tree : {plain, deflated}) {
        MakeFolder(tree + "/word/media");
        WriteFile(tree + "/word/styles.xml", "<styles/>");
        WriteFile(tree + "/[Content_Types].xml", "<Types/>");
    }
    WriteFile(plain + "/word/document.xml", part);
    std::vector<uint8_t> packed;
    // The level has to be the one ZipFolder deflates with, or the stored bytes could not be
    // expected to match below.
    CDeflateStream stream(kZipDeflateLevel, [&](const uint8_t* data, size_t size) {
        packed.insert(packed.end(), data, data + size);
        return true;
    });
    // The 300000 bytes go in as 60 writes of 5000, so equal results also show that the size of the
    // writes does not affect the stream. The minimum keeps the last write inside the part when its
    // size is no multiple of 5000.
    for (size_t at = 0; at < part.size(); at += 5000)
        stream.Write(part.data() + at, std::min<size_t>(5000, part.size() - at));
    // Finish must come before packed is written out, since the stream can still hand over its last
    // bytes here. An empty text means success.
    ASSERT_EQ(stream.Finish(), "");
    WriteFile(deflated + "/word/document.xml", packed);
    // The key is the path relative to the tree, with forward slashes. The CRC and size are those
    // of the plain bytes, because the headers describe the unpacked part while the file on disk
    // holds only the packed one.
    parts["word/document.xml"] = {UpdateCrc32(0, part.data(), part.size()), part.size()};

    ASSERT_EQ(ZipFolder(scratch / "plain.zip", plain, {}), 0);
    ASSERT_EQ(ZipFolder(scratch / "deflated.zip", deflated, {}, parts), 0);
    const CheckedArchive a = CheckArchive(scratch / "plain.zip");
    const CheckedArchive b = CheckArchive(scratch / "deflated.zip");
    ASSERT_TRUE(b.ok) << ::testing::PrintToString(b.problems);
    // This has to stop the test on a difference, because the loop below uses one index for both
    // entry lists.
    ASSERT_EQ(a.Names(), b.Names());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        const CheckedEntry& x = a.entries[i];
        const CheckedEntry& y = b.entries[i];
        EXPECT_EQ(x.flags, y.flags) << x.name;
        EXPECT_EQ(x.method, y.method) << x.name;
        EXPECT_EQ(x.crc, y.crc) << x.name;
        EXPECT_EQ(x.size, y.size) << x.name;
        EXPECT_EQ(x.compressedSize, y.compressedSize) << x.name;
        // Equal offsets mean that everything before this entry takes up the same number of bytes
        // in both archives.
        EXPECT_EQ(x.localHeaderOffset, y.localHeaderOffset) << x.name;
        EXPECT_EQ(x.externalAttributes, y.externalAttributes) << x.name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the entry name and not the whole
        // contents of two large vectors.
        EXPECT_TRUE(x.rawData == y.rawData) << x.name;
    }
    EXPECT_TRUE(b.Find("word/document.xml")->data == part);

    // Its real readers take it: unzip tests every entry, Python reads the part back whole.
    const std::string zip = scratch / "deflated.zip";
    const CommandResult unzip = RunCommand("unzip -tq " + Quote(zip));
    EXPECT_EQ(unzip.code, 0) << unzip.output;
    // The plain tree's file is the reference, so Python inflates the part and compares it without
    // any of the code under test.
    const CommandResult py = RunCommand(
        "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
        "assert z.testzip() is None; "
        "assert z.read('word/document.xml') == open(sys.argv[2],'rb').read()\" " +
        Quote(zip) + " " + Quote(plain + "/word/document.xml"));
    EXPECT_EQ(py.code, 0) << py.output;
}

TEST(ZipFolder, EpubTreeStartsWithStoredMimetype) {
    ScratchFolder scratch;
    const std::string zip = scratch / "book.epub";
    ASSERT_EQ(ZipFolder(zip, kData + "/epub_tree", {}), 0);
    CheckedArchive a = CheckArchive(zip);
    ASSERT_TRUE(a.ok) << ::testing::PrintToString(a.problems);
    EXPECT_EQ(a.Names(),
              (std::vector<std::string>{"mimetype", "META-INF/", "META-INF/container.xml", "OEBPS/",
                                        "OEBPS/content.opf", "OEBPS/Text/",
                                        "OEBPS/Text/page1.xhtml", "OEBPS/toc.ncx"}));
    const CheckedEntry& mimetype = a.entries[0];
    EXPECT_EQ(mimetype.localHeaderOffset, 0u);
    EXPECT_EQ(mimetype.method, 0);
    EXPECT_EQ(mimetype.flags, 0);
    EXPECT_EQ(mimetype.localExtraLength, 0);
    EXPECT_EQ(mimetype.centralExtraLength, 0);
    // Readers find the media type at a fixed offset.
    EXPECT_EQ(ReadText(zip).substr(30, 28), "mimetypeapplication/epub+zip");
}

// An end record without a comment is 22 bytes long, so this size also shows that the root folder
// gets no entry of its own.
TEST(ZipFolder, EmptyFolderGivesTheEndRecordAlone) {
    ScratchFolder scratch;
    MakeFolder(scratch / "empty");
    ASSERT_EQ(ZipFolder(scratch / "out.zip", scratch / "empty", {}), 0);
    EXPECT_EQ(ReadFileBytes(scratch / "out.zip").size(), 22u);
}

TEST(ZipFolder, ReplacesAnOldArchive) {
    ScratchFolder scratch;
    MakeFolder(scratch / "tree");
    WriteFile(scratch / "tree/new.txt", "new");
    // The old file is far longer than the new archive. If it were overwritten without being cut
    // short, the tail of o characters would remain and CheckArchive would find no end record in
    // the last 22 bytes.
    WriteFile(scratch / "out.zip", std::string(100000, 'o'));
    ASSERT_EQ(ZipFolder(scratch / "out.zip", scratch / "tree", {}), 0);
    CheckedArchive a = CheckArchive(scratch / "out.zip");
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.Names(), std::vector<std::string>{"new.txt"});
}

// The output path is a folder with a file in it, which a plain remove cannot delete. The call must
// report that it cannot open the output and leave the contents as they were.
TEST(ZipFolder, OutputThatCannotBeRemovedIsLeftAlone) {
    ScratchFolder scratch;
    MakeFolder(scratch / "tree");
    MakeFolder(scratch / "out.zip");
    WriteFile(scratch / "out.zip/keep.txt", "keep");
    EXPECT_EQ(ZipFolder(scratch / "out.zip", scratch / "tree", {}), kZipCannotOpen);
    EXPECT_EQ(ReadText(scratch / "out.zip/keep.txt"), "keep");
}

TEST(ZipFolder, ReportsFailuresToItsCaller) {
    ScratchFolder scratch;
    // A missing source folder gives -1, which is told apart from an output that cannot be created,
    // checked on the next line.
    EXPECT_EQ(ZipFolder(scratch / "out.zip", scratch / "missing", {}), -1);
    EXPECT_EQ(ZipFolder(scratch / "no/such/dir/out.zip", scratch.Path(), {}), kZipCannotOpen);

    // A relative name over the archive writer's limit ends the walk; what came before stays
    // readable.
    const std::string tree = scratch / "tree";
    // Each folder name alone is short enough for the file system; only the joined path grows too
    // long. With their slashes the three entries have 201, 402 and 603 characters, and the third
    // is the one refused.
    const std::string longPart(200, 'x');
    MakeFolder(tree + "/" + longPart + "/" + longPart + "/" + longPart);
    WriteFile(tree + "/0-first.txt", "first");
    WriteFile(tree + "/z-last.txt", "last");
    EXPECT_EQ(ZipFolder(scratch / "long.zip", tree, {}), kZipBadArguments);
    // The archive must pass the full check although packing failed, so the end record is written
    // on this path too. z-last.txt sorts after the long folder and is never reached.
    CheckedArchive a = CheckArchive(scratch / "long.zip");
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"0-first.txt", longPart + "/",
                                                   longPart + "/" + longPart + "/"}));
}

// Uses lstat, so a link put under the name is reported as itself and not as its target. The result
// is 0 when the path cannot be examined.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A staging file is packed into the very file made exclusively under its name: its name is
// never free, nor is another file put under it written.
TEST(ZipIntoStaging, WritesTheFileMadeExclusivelyAndNoOther) {
    ScratchFolder scratch;
    MakeFolder(scratch / "tree");
    WriteFile(scratch / "tree/a.txt", "packed");
    int error = 0;
    const std::string staging = MakeStagingOutput(scratch.Path(), false, error);
    ASSERT_FALSE(staging.empty()) << error;
    const ino_t made = InodeOf(staging);
    ASSERT_EQ(ZipFolder(staging, scratch / "tree", {}), 0);
    // The same inode shows that the archive was written into the existing file, not into a new one
    // that took over its name.
    EXPECT_EQ(InodeOf(staging), made);
    EXPECT_TRUE(CheckArchive(staging).ok);

    // Another file put under the staging name is neither written nor taken for the output.
    ASSERT_EQ(::unlink(staging.c_str()), 0);
    // The name is the same but the file is a new one, so a check by name alone would accept it.
    // The packer has to refuse it and leave its text untouched.
    WriteFile(staging, "someone else's");
    EXPECT_NE(ZipFolder(staging, scratch / "tree", {}), 0);
    EXPECT_EQ(ReadText(staging), "someone else's");
    EXPECT_FALSE(StagingOutputIsWhole(staging));
    // Removed: the name is not made again.
    ASSERT_EQ(::unlink(staging.c_str()), 0);
    EXPECT_NE(ZipFolder(staging, scratch / "tree", {}), 0);
    // The failed call must not have created the file as a side effect.
    EXPECT_NE(::access(staging.c_str(), F_OK), 0);
    RemoveStagingOutput(staging, false);
}

// A null handle counts as already closed and gives the success code, not an error.
TEST(ZipFolder, CloseArchiveIgnoresANullHandle) {
    EXPECT_EQ(CloseArchive(nullptr), 0);
}

TEST(FolderListing, SortsAsTheOriginalFileSystemDoes) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair in order: a before b. UTF-16 order puts a surrogate pair before U+FF21.
    for (const Case& c : {Case{"A", "b"},
                          {"a", "B"},
                          {"docProps", "_rels"},
                          {"word", "[x]"},
                          {"[Content_Types].xml", "_rels"},
                          {"a.txt", "archive.tgz"},
                          {"B", "b"},
                          {"z", "\xC3\xA9"},
                          {"\xF0\x9F\x98\x80", "\xEF\xBC\xA1"}}) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        // Both directions are checked, because a sort needs the comparison to change sign when its
        // arguments are swapped. Only the sign matters, not the value.
        EXPECT_LT(CompareFolderNames(c.a, c.b), 0);
        EXPECT_GT(CompareFolderNames(c.b, c.a), 0);
    }
    EXPECT_EQ(CompareFolderNames("same", "same"), 0);
}

TEST(CopyTemplateTree, CopiesTheTreeAndRenamesTempRels) {
    ScratchFolder scratch;
    const std::string source = scratch / "template";
    MakeFolder(source + "/_rels");
    MakeFolder(source + "/ppt/slides/_rels");
    MakeFolder(source + "/ppt/media");
    WriteFile(source + "/_rels/temp.rels", "package rels");
    // Differs from temp.rels only by its capital, which shows that the rename matches the exact
    // spelling.
    WriteFile(source + "/ppt/slides/_rels/Temp.rels", "keeps its name");
    WriteFile(source + "/[Content_Types].xml", "types");
    WriteFile(source + "/ppt/presentation.xml", "presentation");
    // The link to a file is expected to arrive as a regular file with the target's content, while
    // the link to a folder must not turn into a copied folder.
    symlink("presentation.xml", (source + "/ppt/linked.xml").c_str());
    symlink("slides", (source + "/ppt/linked-folder").c_str());
    const std::string dest = scratch / "TempCreateDir";
    MakeFolder(dest);
    // The destination already exists and holds a file of the same name, so the copy has to merge
    // into the folder and replace that file.
    WriteFile(dest + "/[Content_Types].xml", "old content, overwritten");

    CopyTemplateTree(source, dest, {});
    EXPECT_EQ(SnapshotTree(dest), (std::map<std::string, std::string>{
                                      {"[Content_Types].xml", "types"},
                                      {"_rels", "<folder>"},
                                      {"_rels/.rels", "package rels"},
                                      {"ppt", "<folder>"},
                                      {"ppt/linked.xml", "presentation"},
                                      {"ppt/media", "<folder>"},
                                      {"ppt/presentation.xml", "presentation"},
                                      {"ppt/slides", "<folder>"},
                                      {"ppt/slides/_rels", "<folder>"},
                                      {"ppt/slides/_rels/Temp.rels", "keeps its name"}}));
    struct stat st {};
    // lstat does not follow links, so a regular file here proves that the content was copied and
    // not the link.
    EXPECT_EQ(lstat((dest + "/ppt/linked.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(CopyTemplateTree, MissingSourceCopiesNothing) {
    ScratchFolder scratch;
    // The destination is made first because SnapshotTree throws for a folder that does not exist.
    MakeFolder(scratch / "dest");
    CopyTemplateTree(scratch / "missing", scratch / "dest", {});
    EXPECT_TRUE(SnapshotTree(scratch / "dest").empty());
}

// Works in the real TempRoot and not in a ScratchFolder, so the first reset may meet leftovers of
// an earlier run. The second reset must give the same path again and remove the nested content put
// there in between.
TEST(PackageFolders, WorkingFolderStartsEmptyInThePrivateRoot) {
    const std::string folder = ResetPackageFolder(kTempCreateDirName);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder, JoinPath(TempRoot(), "TempCreateDir"));
    MakeFolder(folder + "/word/media");
    WriteFile(folder + "/word/document.xml", "left over from an earlier job");
    EXPECT_EQ(ResetPackageFolder(kTempCreateDirName), folder);
    EXPECT_TRUE(SnapshotTree(folder).empty());
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, which must give access to the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(PackageFolders, TemplatesLieNextToTheProgram) {
    // Only the path is compared; the test does not look inside the folder.
    EXPECT_EQ(TemplateFolder("DocxRes"), ProgramFolder() + "/Resource/DocxRes");
}

}  // namespace
