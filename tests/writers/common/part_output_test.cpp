// A part written piece by piece reaches its file as the same UTF-8 as the whole text would, and
// a file that cannot be made or filled is reported, not taken for written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/test_files.h"
#include "util/text_convert.h"
#include "writers/common/part_output.h"
#include "zip/crc32.h"

namespace {

namespace fs = std::filesystem;

using testkit::FreshFolder;
using testkit::ReadFile;

// Pieces of every length from empty to well past a write's chunk, with characters of two, three
// and four UTF-8 bytes, so that many pieces straddle the points where the part is flushed.
void WritePieces(CPartOutput& out, std::wstring& whole) {
    for (int i = 0; i < 3000; ++i) {
        std::wstring piece = L"<e n=\"" + std::to_wstring(i) + L"\">\x00e9\x4e2d\x1f600" +
                             std::wstring(static_cast<size_t>(i * 7 % 131), L'a' + i % 26);
        if (i % 500 == 0) piece.append(20000, L'\x4e2d');
        if (i % 3 == 0) piece.clear();
        out << piece;
        whole += piece;
    }
}

TEST(PartOutput, PiecesReachTheFileAsTheWholeTextWould) {
    const fs::path folder = FreshFolder("part_output_pieces");
    const fs::path path = folder / "part.xml";
    std::wstring whole;
    ASSERT_TRUE(
        WritePartFile(path.string(), [&](CPartOutput& out) { WritePieces(out, whole); }, {}));
    EXPECT_GT(whole.size(), 200000u);
    EXPECT_TRUE(ReadFile(path) == WideToUtf8(whole));

    // An output that was never opened keeps the same text.
    CPartOutput kept;
    std::wstring again;
    WritePieces(kept, again);
    EXPECT_TRUE(kept.TakeText() == whole);
    EXPECT_FALSE(kept.Close());

    // Opening replaces what the file held.
    ASSERT_TRUE(WritePartFile(path.string(), [](CPartOutput& out) { out << L"short"; }, {}));
    EXPECT_EQ(ReadFile(path), "short");
    fs::remove_all(folder);
}

// Opened deflated, the file takes what the coder makes of the whole part, and the part's CRC and
// size are known for its entry.
TEST(PartOutput, ADeflatedPartHoldsTheWholeTextDeflated) {
    const fs::path folder = FreshFolder("part_output_deflated");
    const fs::path path = folder / "part.xml";
    std::wstring whole;
    CPartOutput out;
    ASSERT_TRUE(out.OpenDeflated(path.string(), {}));
    WritePieces(out, whole);
    ASSERT_TRUE(out.Close());

    const std::string bytes = WideToUtf8(whole);
    std::vector<uint8_t> expected;
    size_t at = 0;
    ASSERT_EQ(DeflateCompress(
                  kZipDeflateLevel,
                  [&](uint8_t* buffer, size_t size) {
                      const size_t n = std::min(size, bytes.size() - at);
                      std::copy_n(bytes.data() + at, n, buffer);
                      at += n;
                      return static_cast<long>(n);
                  },
                  [&](const uint8_t* data, size_t size) {
                      expected.insert(expected.end(), data, data + size);
                      return true;
                  }),
              "");
    EXPECT_TRUE(ReadFile(path) == std::string(expected.begin(), expected.end()));
    EXPECT_EQ(out.deflated().size, bytes.size());
    EXPECT_EQ(out.deflated().crc,
              UpdateCrc32(0, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));

    // A plain part opened after it keeps no deflated facts.
    ASSERT_TRUE(out.Open(path.string(), {}));
    out << L"<a/>";
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFile(path), "<a/>");
    EXPECT_EQ(out.deflated().size, 0u);
    fs::remove_all(folder);
}

TEST(PartOutput, AFileThatCannotBeMadeOrFilledFails) {
    const fs::path folder = FreshFolder("part_output_failures");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", (folder / "missing" / "part.xml").string()},
        {"empty path", ""},
        {"NUL in the path", (folder / "a").string() + std::string(1, '\0') + "b"},
        {"a folder in the way", folder.string()},
        {"full disk", "/dev/full"},
    };
    for (const Case& c : cases) {
        if (c.path == "/dev/full" && ::access("/dev/full", W_OK) != 0) continue;
        bool called = false;
        std::wstring whole;
        EXPECT_FALSE(WritePartFile(c.path,
                                   [&](CPartOutput& out) {
                                       called = true;
                                       WritePieces(out, whole);
                                   },
                                   {}))
            << c.what;
        // Only the full disk opens; the rest never reach the writing.
        EXPECT_EQ(called, c.path == "/dev/full") << c.what;
    }
    // Nothing was made beside the folder, not even under the name before the NUL.
    EXPECT_TRUE(fs::is_empty(folder));

    // A short part to a full disk fails at the close, when it is flushed.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(WritePartFile("/dev/full", [](CPartOutput& out) { out << L"<a/>"; }, {}));
    }
    fs::remove_all(folder);
}

// A piece lost once fails the part, though the pieces after it reach the file.
TEST(PartOutput, APieceLostOnceFailsThePartForGood) {
    const fs::path folder = FreshFolder("part_output_sticky");
    CPartOutput out;
    ASSERT_TRUE(out.Open((folder / "part.xml").string(), {}));
    {
        testkit::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        out << std::wstring(20000, L'a');
    }
    out << std::wstring(20000, L'b') << L"<end/>";
    EXPECT_FALSE(out.Close());
    fs::remove_all(folder);
}

}  // namespace
