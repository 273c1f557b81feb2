// A deflate stream fed piece by piece codes exactly what the coder codes over the whole input,
// however the pieces are cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zip/deflate_coder.h"
#include "zip/zip_test_inputs.h"

using namespace ziptest;

namespace {

// The stream's output for the input cut into pieces of the given sizes, taken in turn.
std::vector<uint8_t> Streamed(const std::vector<uint8_t>& input, int level,
                              const std::vector<size_t>& pieces, std::string& error) {
    // The sink appends to this vector by reference, so it is complete only after Finish has
    // returned.
    std::vector<uint8_t> out;
    CDeflateStream stream(level, [&](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    });
    size_t at = 0;
    // The sizes are reused in a cycle, and the last piece is cut to what is left: {7, 4093, 65536}
    // over 5000 bytes gives 7, 4093 and 900. The list must not be empty, because of the modulo.
    // For empty input no Write happens, and Finish alone has to produce the stream.
    for (size_t k = 0; at < input.size(); ++k) {
        const size_t size = std::min(pieces[k % pieces.size()], input.size() - at);
        EXPECT_TRUE(stream.Write(input.data() + at, size));
        at += size;
    }
    error = stream.Finish();
    return out;
}

TEST(DeflateStream, CodesAsTheWholeInputWouldBeCoded) {
    struct Input {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Input inputs[] = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"text 65798", WordText(65536 + 262, 3)},
        {"text 300 KB", WordText(300 * 1024, 4)},
        {"far repeats 600 KB", FarRepeatText(600 * 1024, 11)},
        {"random 100 KB", RandomBytes(100 * 1024, 5)},
    };
    // SIZE_MAX hands over the whole input at once. The other cuts lie at and beside 65536 and 262,
    // or mix small and large pieces so that boundaries fall at changing positions.
    const std::vector<std::vector<size_t>> cuts = {{SIZE_MAX}, {1},        {7, 4093, 65536},
                                                   {65536},    {65537, 3}, {261, 262, 263}};
    for (const Input& input : inputs) {
        for (const int level : {1, 3, 4, 8}) {
            std::string error;
            // The reference is coded once per input and level, and each cut is compared with it.
            const std::vector<uint8_t> whole = Deflate(input.bytes, level, &error);
            ASSERT_EQ(error, "");
            // The 65798-byte text is under the limit and so still goes through in single bytes.
            for (const std::vector<size_t>& cut : cuts) {
                // Single bytes only where the input is small: a byte a call costs a copy each.
                if (cut.front() == 1 && input.bytes.size() > 70000) continue;
                const std::vector<uint8_t> streamed = Streamed(input.bytes, level, cut, error);
                EXPECT_EQ(error, "");
                EXPECT_TRUE(streamed == whole)
                    << input.name << " level " << level << " cut " << cut.front();
            }
        }
    }
}

TEST(DeflateStream, AFailedSinkOrALateWriteIsAnError) {
    const std::vector<uint8_t> input = RandomBytes(200 * 1024, 9);
    CDeflateStream failing(8, [](const uint8_t*, size_t) { return false; });
    // The result of Write is left unchecked here; what counts is that the failure is still
    // reported by Finish.
    failing.Write(input.data(), input.size());
    EXPECT_EQ(failing.Finish(), "write error");

    CDeflateStream stream(8, [](const uint8_t*, size_t) { return true; });
    EXPECT_TRUE(stream.Write(input.data(), 10));
    EXPECT_EQ(stream.Finish(), "");
    // Finish ends the stream for good, so a later Write must be refused, even though the sink
    // still accepts data.
    EXPECT_FALSE(stream.Write(input.data(), 10));

    // A constructor has no result to return, so the bad level shows in Write's false and is named
    // by Finish.
    CDeflateStream badLevel(9, [](const uint8_t*, size_t) { return true; });
    EXPECT_FALSE(badLevel.Write(input.data(), 10));
    EXPECT_EQ(badLevel.Finish(), "bad pack level");
}

}  // namespace
