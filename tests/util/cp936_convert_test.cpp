// Code page 936 output checked against Python's codecs (tables made by make_cp936_tables.py).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "util/text_convert.h"

namespace {

// Checks WideToNarrowChs against byte sequences read from text tables in the source tree and
// against a few written out here. DataLines drops blank lines and lines starting with #,
// HexToBytes turns pairs of digits into bytes, and Cp936Runs uses both to build runs of
// consecutive code points. Each run is converted one character at a time and then again as one
// text.
std::string DataPath(const char* name) {
    return std::string(PAGINOR_SOURCE_DIR) + "/tests/util/" + name;
}

std::string HexToBytes(const std::string& hex) {
    std::string bytes;
    // Two digits make one byte, so "D6D0" gives 0xD6 and 0xD0; a single digit left at the end is
    // dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

struct Mapping {
    wchar_t codePoint;
    std::string bytes;
};

std::vector<std::string> DataLines(const char* name) {
    // A file that cannot be opened gives no lines and no error, which is why the tests also check
    // how much they read.
    std::ifstream in(DataPath(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// Each line: first code point, then the bytes of it and of the code points that follow.
std::vector<std::vector<Mapping>> Cp936Runs() {
    std::vector<std::vector<Mapping>> runs;
    for (const std::string& line : DataLines("cp936_table.txt")) {
        std::istringstream fields(line);
        std::string field;
        fields >> field;
        // Only the first code point is written in the line; the loop below counts on from it.
        // "4E00 D2BB B6A1" maps U+4E00 to D2 BB and U+4E01 to B6 A1.
        auto cp = static_cast<wchar_t>(std::stoul(field, nullptr, 16));
        std::vector<Mapping> run;
        while (fields >> field) run.push_back({cp++, HexToBytes(field)});
        runs.push_back(run);
    }
    return runs;
}

TEST(WideToNarrowChs, MatchesAnIndependentCp936Encoder) {
    const auto runs = Cp936Runs();
    std::size_t count = 0;
    for (const auto& run : runs) {
        std::wstring text;
        std::string bytes;
        for (const Mapping& m : run) {
            ASSERT_EQ(WideToNarrowChs(std::wstring(1, m.codePoint)), m.bytes)
                << "U+" << std::hex << static_cast<unsigned>(m.codePoint);
            text += m.codePoint;
            bytes += m.bytes;
        }
        // Converting the joined run must equal the joined bytes, so no character's output may
        // depend on its neighbours.
        EXPECT_EQ(WideToNarrowChs(text), bytes);
        count += run.size();
    }
    EXPECT_GT(count, 21000u);  // the table is all there
}

TEST(WideToNarrowChs, WritesTheEuroSignAsOnWindows) {
    // The one difference from Python's codec: Windows code page 936 has the euro at 0x80.
    EXPECT_EQ(WideToNarrowChs(L"\u20AC"), "\x80");
    // The literal is split before the 5 because a hex escape takes every hex digit that follows,
    // and \x805 would not fit a char.
    EXPECT_EQ(WideToNarrowChs(L"\u4EF7\u20AC5"),
              "\xBC\xDB\x80"
              "5");
}

TEST(WideToNarrowChs, FallsBackToGb18030ForTheWholeText) {
    const auto lines = DataLines("gb18030_samples.txt");
    ASSERT_GT(lines.size(), 100u);
    for (const std::string& line : lines) {
        // Code points in hex, parted by spaces, stand before the bar and the expected bytes after
        // it.
        const std::size_t bar = line.find('|');
        std::istringstream codes(line.substr(0, bar));
        std::wstring text;
        for (std::string code; codes >> code;) {
            text += static_cast<wchar_t>(std::stoul(code, nullptr, 16));
        }
        EXPECT_EQ(WideToNarrowChs(text), HexToBytes(line.substr(bar + 1))) << line;
    }
}

TEST(WideToNarrowChs, NeverGivesAnEmptyResultForNonEmptyText) {
    // Every value up to 0xFFFF is tried, surrogates included, then every 61st from 0x10000 on to
    // keep the run short. It starts at 1 because a NUL ends the text and rightly gives an empty
    // result.
    for (wchar_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x10000 ? 1 : 61)) {
        ASSERT_FALSE(WideToNarrowChs(std::wstring(1, cp)).empty())
            << "U+" << std::hex << static_cast<unsigned>(cp);
    }
    // Private-use code points whose GB18030 form changed between editions are still written.
    EXPECT_FALSE(WideToNarrowChs(std::wstring(1, 0xE78D)).empty());
}

TEST(WideToNarrowChs, TreatsValuesThatAreNotCodePointsAsReplacementCharacters) {
    const std::string replacement = "\x84\x31\xA4\x37";  // U+FFFD in GB18030
    EXPECT_EQ(WideToNarrowChs(std::wstring(1, 0xD800)), replacement);
    // 0x110000 is one past the last code point, while 0xD800 above is the first surrogate.
    EXPECT_EQ(WideToNarrowChs(std::wstring(1, 0x110000)), replacement);
}

TEST(WideToNarrowChs, StopsAtTheFirstNul) {
    EXPECT_EQ(WideToNarrowChs(L""), "");
    // The explicit length keeps the NUL inside the string; built from the literal alone, it would
    // already end there.
    EXPECT_EQ(WideToNarrowChs(std::wstring(L"\u4E2D\0\u6587", 3)), "\xD6\xD0");
    EXPECT_EQ(WideToNarrowChs(std::wstring(L"\0x", 2)), "");
}

}  // namespace
