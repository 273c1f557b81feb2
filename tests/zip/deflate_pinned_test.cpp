// The coder's exact bytes, pinned: the parts of every package are compared byte for byte
// between builds, so a faster match search must choose every match as before.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "zip/crc32.h"
#include "zip/zip_test_inputs.h"

using namespace ziptest;

namespace {

// Word-processor XML as a page body writes it: the same few tags with changing numbers and
// words, so that chains of thousands of like positions run into the search's step limit.
std::vector<uint8_t> RunXml(size_t size, uint32_t seed) {
    static const char* const kWords[] = {"the",    "valgrind", "memory", "checker", "of",
                                         "thread", "errors",   "--tool", "heap",    "a"};
    std::string text;
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    char run[256];
    while (text.size() < size) {
        std::snprintf(run, sizeof run,
                      "\t\t\t<w:r>\n\t\t\t\t<w:rPr>\n\t\t\t\t\t<w:rFonts w:ascii=\"Arial\"/>\n"
                      "\t\t\t\t\t<w:sz w:val=\"%u\"/>\n\t\t\t\t\t<w:spacing w:val=\"%d\"/>\n"
                      "\t\t\t\t</w:rPr>\n\t\t\t\t<w:t xml:space=\"preserve\">%s </w:t>\n"
                      "\t\t\t</w:r>\n",
                      16 + next() % 8, static_cast<int>(next() % 40) - 20, kWords[next() % 10]);
        text += run;
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

struct Pinned {
    const char* name;
    std::vector<uint8_t> input;
    int level;
    size_t size;   // of the coded stream
    uint32_t crc;  // of the coded stream
};

}  // namespace

TEST(DeflateCoder, CodesEveryInputToTheBytesItAlwaysGave) {
    const std::vector<Pinned> cases = {
        {"run xml", RunXml(400000, 1), 8, 10093, 0x5baaec2a},
        {"run xml, level 6", RunXml(200000, 2), 6, 5647, 0xd16d0218},
        {"run xml, level 2", RunXml(200000, 3), 2, 8231, 0x96a35a1d},
        {"far repeats", FarRepeatText(1 << 20, 4), 8, 173328, 0xb1182c84},
        {"words", WordText(300000, 5), 8, 69967, 0xab24e049},
        {"words, level 4", WordText(300000, 6), 4, 83054, 0xb161c93a},
        {"random", RandomBytes(100000, 7), 8, 100020, 0xe2032a2d},
    };
    for (const Pinned& c : cases) {
        const std::vector<uint8_t> packed = Deflate(c.input, c.level);
        const uint32_t crc = UpdateCrc32(0, packed.data(), packed.size());
        EXPECT_TRUE(packed.size() == c.size && crc == c.crc)
            << c.name << ": " << packed.size() << " bytes, crc 0x" << std::hex << crc;
    }
}
