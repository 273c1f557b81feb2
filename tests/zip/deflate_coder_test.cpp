// The deflate coder against zlib's raw inflate and an independent decoder of the block layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zip/deflate_coder.h"
#include "zip/deflate_walker.h"
#include "zip/zip_test_inputs.h"

using namespace ziptest;

namespace {

// The deflate format allows distances up to 32768; the coder is held to 262 less.
constexpr unsigned kMaxDistance = 32506;

// The name is put in the trace of each failure, which tells the inputs of one loop apart.
struct CoderCase {
    std::string name;
    std::vector<uint8_t> input;
};

std::vector<uint8_t> Repeat(uint8_t byte, size_t count) {
    return std::vector<uint8_t>(count, byte);
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The values run from 0x90 to 0xC9 without a repeat, so there is nothing to match. The fixed codes
// spend nine bits on each literal from 144 up, 180 bits here for 160 bits of data.
std::vector<uint8_t> HighBytes() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<uint8_t>(0x90 + i * 3));
    return out;
}

// The runs of 257, 258 and 259 lie around 258, the longest match the format can express.
std::vector<CoderCase> Cases() {
    std::vector<CoderCase> cases = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"twenty letters", Bytes("ABCDEFGHIJKLMNOPQRST")},
        {"twenty high bytes", HighBytes()},
        {"70000 A", Repeat('A', 70000)},
        {"run 257", Repeat('r', 257)},
        {"run 258", Repeat('r', 258)},
        {"run 259", Repeat('r', 259)},
        {"random 300 KB", RandomBytes(300 * 1024, 7)},
        {"far repeats 2 MB", FarRepeatText(2 * 1024 * 1024, 11)},
        {"jpeg", FixtureJpeg()},
    };
    // Lengths just below, at and just above 32768 and 65536, where an error in handling window or
    // block limits would show.
    for (size_t size : {32767, 32768, 32769, 65535, 65536, 65537, 65536 + 262})
        cases.push_back({"text " + std::to_string(size), WordText(size, 3)});
    for (size_t size : {32768, 65536, 65537})
        cases.push_back({"random " + std::to_string(size), RandomBytes(size, 5)});
    return cases;
}

// Each input is decoded twice. Zlib shows that the stream is valid for others, while the walker
// also reports distances, match lengths and blocks, which inflating alone does not reveal.
TEST(DeflateCoder, EveryInputInflatesBackExactly) {
    for (const CoderCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::vector<uint8_t> packed = Deflate(c.input, kZipDeflateLevel, &error);
        EXPECT_EQ(error, "");

        std::vector<uint8_t> inflated;
        EXPECT_TRUE(ZlibInflateRaw(packed, inflated));
        EXPECT_TRUE(inflated == c.input);

        DeflateWalk walk = WalkDeflate(packed);
        // A walk that succeeded has read at least one block, which the call of back() below relies
        // on.
        ASSERT_TRUE(walk.ok) << walk.error;
        EXPECT_TRUE(walk.output == c.input);
        // Equality means that no bytes follow the final block.
        EXPECT_EQ(walk.bytesConsumed, packed.size());
        EXPECT_LE(walk.maxDistance, kMaxDistance);
        EXPECT_LE(walk.maxMatchLength, 258u);
        EXPECT_TRUE(walk.blocks.back().last);

        EXPECT_TRUE(Deflate(c.input) == packed) << "output changes between runs";
    }
}

TEST(DeflateCoder, OutputDoesNotDependOnHowInputIsRead) {
    std::vector<uint8_t> text = FarRepeatText(300000, 4);
    std::vector<uint8_t> whole = Deflate(text);
    for (size_t chunk : {1, 7, 1000, 32768}) {
        SCOPED_TRACE(chunk);
        EXPECT_TRUE(Deflate(text, kZipDeflateLevel, nullptr, chunk) == whole);
    }
}

// A thread packs its streams in one window block: what an earlier stream left in it never
// shows in the next one's output.
TEST(DeflateCoder, OutputDoesNotDependOnTheStreamBefore) {
    const std::vector<uint8_t> text = WordText(100000, 5);
    Deflate(FarRepeatText(200000, 6));
    // This result is the reference: the same text is packed again after a stream of quite
    // different content and must give the same bytes.
    const std::vector<uint8_t> afterRepeats = Deflate(text);
    Deflate(RandomBytes(200000, 7));
    EXPECT_TRUE(Deflate(text) == afterRepeats);
    Deflate(WordText(70000, 8));
    // The two calls run one after the other, so one follows the 70000-byte text and the other a
    // level 4 stream.
    EXPECT_TRUE(Deflate(text, 4) == Deflate(text, 4));
}

TEST(DeflateCoder, EmptyInputIsOneEmptyFixedBlock) {
    // The stream has ten bits: 1 for the final block, 01 for fixed codes, sent low bit first, and
    // seven zeros for the end of the block. Zero padding fills the second byte, giving 0x03 0x00.
    EXPECT_EQ(Deflate({}), (std::vector<uint8_t>{0x03, 0x00}));
}

// Packs bits least significant first, Huffman codes most significant bit first.
class BitPacker {
public:
    void Bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    // Starts from the top bit because a decoder extends a Huffman code bit by bit from its most
    // significant end.
    void Code(unsigned code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    std::vector<uint8_t> Bytes() const { return bytes_; }

private:
    // A fresh zero byte is added whenever the count reaches a multiple of eight, so the unused
    // high bits of the last byte stay zero as padding.
    void Bit(unsigned bit) {
        if (count_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() |= bit << (count_ % 8);
        ++count_;
    }
    std::vector<uint8_t> bytes_;
    int count_ = 0;
};

TEST(DeflateCoder, ShortPlainTextIsAnAllLiteralFixedBlock) {
    const std::string text = "ABCDEFGHIJKLMNOPQRST";
    BitPacker expected;
    expected.Bits(1, 1);  // final block
    expected.Bits(1, 2);  // fixed codes
    // Literals 0 to 143 have the eight-bit fixed codes from 0x30 up, so 'A' (0x41) becomes 0x71.
    // The formula would not hold for bytes from 144 on.
    for (char c : text) expected.Code(0x30 + static_cast<unsigned>(c), 8);
    expected.Code(0, 7);  // end of block
    EXPECT_EQ(Deflate(Bytes(text)), expected.Bytes());
}

TEST(DeflateCoder, ChoosesTheBlockTypeThatFits) {
    DeflateWalk high = WalkDeflate(Deflate(HighBytes()));
    ASSERT_EQ(high.blocks.size(), 1u);
    EXPECT_EQ(high.blocks[0].type, 0) << "nine-bit literals cost more than storing";

    DeflateWalk random = WalkDeflate(Deflate(RandomBytes(300 * 1024, 7)));
    // Blocks are weighed by the bytes they decode to, so a few small compressed blocks do not
    // upset the result.
    size_t storedBytes = 0;
    for (const DeflateBlockInfo& b : random.blocks)
        if (b.type == 0) storedBytes += b.outputBytes;
    EXPECT_GT(storedBytes, random.output.size() / 2) << "random data is mostly stored";

    DeflateWalk text = WalkDeflate(Deflate(WordText(1 << 20, 9)));
    // With no blocks the loop below would check nothing and pass.
    ASSERT_FALSE(text.blocks.empty());
    for (const DeflateBlockInfo& b : text.blocks) EXPECT_EQ(b.type, 2);
}

// After one literal, 69999 bytes remain, which takes at least 272 matches of up to 258 bytes.
// Distance 1 makes each match copy the byte just written.
TEST(DeflateCoder, LongRunIsOneMatchChainAtDistanceOne) {
    std::vector<uint8_t> packed = Deflate(Repeat('A', 70000));
    DeflateWalk walk = WalkDeflate(packed);
    ASSERT_TRUE(walk.ok);
    EXPECT_LE(walk.literals, 2u);
    EXPECT_EQ(walk.maxDistance, 1u);
    EXPECT_EQ(walk.maxMatchLength, 258u);
    EXPECT_LT(packed.size(), 200u);
}

TEST(DeflateCoder, MatchesReachTheDistanceLimitButNotBeyond) {
    DeflateWalk walk = WalkDeflate(Deflate(FarRepeatText(1 << 20, 12)));
    ASSERT_TRUE(walk.ok);
    // The lower bound proves that far matches are really found; without it a coder that searched
    // only nearby would pass.
    EXPECT_GT(walk.maxDistance, 32000u);
    EXPECT_LE(walk.maxDistance, kMaxDistance);
}

TEST(DeflateCoder, OtherLevelsRoundTrip) {
    std::vector<uint8_t> text = FarRepeatText(200000, 21);
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        std::string error;
        std::vector<uint8_t> out;
        EXPECT_TRUE(ZlibInflateRaw(Deflate(text, level, &error), out));
        EXPECT_TRUE(out == text);
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(DeflateLevelFlags(8), 2);
    EXPECT_EQ(DeflateLevelFlags(2), 4);
    EXPECT_EQ(DeflateLevelFlags(5), 0);
}

TEST(DeflateCoder, RefusesLevelsOutsideOneToEight) {
    // The values next to both ends of the range, and a negative one.
    for (int level : {0, 9, -1}) {
        std::string error;
        Deflate(Bytes("abc"), level, &error);
        EXPECT_EQ(error, "bad pack level");
    }
}

TEST(DeflateCoder, ReadErrorIsReported) {
    std::vector<uint8_t> text = WordText(100000, 2);
    size_t pos = 0;
    auto read = [&](uint8_t* buf, size_t size) -> long {
        // Reads succeed while pos is below 50000 and give at most 10000 bytes, so the copy ends
        // before 60000, well inside the text. The failure thus comes after some input was taken.
        if (pos >= 50000) return -1;
        size_t n = std::min(size, size_t{10000});
        std::copy(text.begin() + pos, text.begin() + pos + n, buf);
        pos += n;
        return static_cast<long>(n);
    };
    auto write = [](const uint8_t*, size_t) { return true; };
    EXPECT_EQ(DeflateCompress(8, read, write), "read error");
}

TEST(DeflateCoder, WriteErrorIsReported) {
    std::vector<uint8_t> text = RandomBytes(2 << 20, 2);
    size_t pos = 0;
    auto read = [&](uint8_t* buf, size_t size) -> long {
        // At the end of the text n becomes 0, which tells the coder that the input is over.
        size_t n = std::min(size, text.size() - pos);
        std::copy(text.begin() + pos, text.begin() + pos + n, buf);
        pos += n;
        return static_cast<long>(n);
    };
    int writes = 0;
    // The first write succeeds and the second fails, so the error arises in the middle of the
    // stream.
    auto write = [&](const uint8_t*, size_t) { return ++writes < 2; };
    EXPECT_EQ(DeflateCompress(8, read, write), "write error");
    // Unread input shows that the coder stopped at the failed write instead of reading on to the
    // end.
    EXPECT_LT(pos, text.size()) << "compression goes on after its output failed";
}

}  // namespace
