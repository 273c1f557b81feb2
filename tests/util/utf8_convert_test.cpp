/*
 * Pins down the conversions between UTF-8 bytes and wide text, where one wchar_t element holds a
 * whole code point. Two kinds of behaviour are kept apart. Utf8ToWide and WideToUtf8 put U+FFFD in
 * place of what they cannot convert and carry on, while NarrowToWide and CharsToWide give empty
 * text and WideToChars returns -1. A NUL ends the text in the conversions tried with one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/text_convert.h"

namespace {

// The size is passed because a string made from a bare literal would end at its first NUL, losing
// the bytes these cases are about.
std::string Bytes(const char* data, std::size_t size) {
    return std::string(data, size);
}

struct DecodeCase {
    const char* name;
    std::string input;
    std::wstring expected;
};

TEST(Utf8ToWide, ConvertsAndReplacesMalformedInput) {
    const DecodeCase cases[] = {
        {"empty", "", L""},
        {"ascii", "abc", L"abc"},
        {"two and three bytes", "\xC3\xA9\xE4\xB8\xAD", L"\u00E9\u4E2D"},
        {"outside the BMP is one element", "\xF0\x9F\x98\x80", std::wstring(1, 0x1F600)},
        {"stray continuation byte", "a\x80z", L"a\uFFFDz"},
        {"invalid lead bytes", "\xFF\xC0", L"\uFFFD\uFFFD"},
        {"truncated at the end", "a\xE4\xB8", L"a\uFFFD"},
        {"truncated before ASCII", "\xE4\xB8z", L"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stops at the first NUL", Bytes("ab\0cd", 5), L"ab"},
        {"NUL inside a sequence", Bytes("\xE4\0\xAD", 3), L"\uFFFD"},
    };
    // The number of U+FFFD matters: a sequence cut short gives one for the whole valid start, so
    // E4 B8 gives one, but bytes that can never begin a valid sequence give one each, so E0 80 AF
    // gives three.
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.input), c.expected) << c.name;
    }
}

TEST(WideToUtf8, EncodesAndReplacesValuesThatAreNotCodePoints) {
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(WideToUtf8(L"a\u00E9\u4E2D"), "a\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(WideToUtf8(std::wstring(1, 0x1F600)), "\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToUtf8(std::wstring(1, 0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(std::wstring(1, 0x110000)), "\xEF\xBF\xBD");
    // Whether wchar_t is signed or not, -1 must count as out of range; a check of the upper bound
    // alone would miss it where the type is signed.
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(-1))), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
}

// Runs of ASCII are encoded a block at a time: a character that ends a run, at any place in or
// after a block, is encoded as itself, and a NUL anywhere ends the text.
TEST(WideToUtf8, AsciiRunsEndWhereverTheirFirstOtherCharacterIs) {
    // 0x7F is the last one-byte character and 0x80 the first two-byte one, so a limit wrong by one
    // shows here.
    const struct {
        wchar_t character;
        std::string bytes;
    } enders[] = {{0x7F, "\x7F"},
                  {0x80, "\xC2\x80"},
                  {0xE9, "\xC3\xA9"},
                  {0x4E2D, "\xE4\xB8\xAD"},
                  {0x1F600, "\xF0\x9F\x98\x80"},
                  {0xD800, "\xEF\xBF\xBD"}};
    for (const auto& ender : enders) {
        // The last place is 39 of 48, so at least eight plain characters follow the ender and a
        // run has to start again after it.
        for (std::size_t at = 0; at < 40; ++at) {
            std::wstring text;
            std::string expected;
            for (std::size_t k = 0; k < 48; ++k) {
                // The fill goes from '!' to 'P' without repeating, so a lost, doubled or shifted
                // character changes the result.
                const wchar_t c = k == at ? ender.character : static_cast<wchar_t>(L'!' + k);
                text += c;
                expected += k == at ? ender.bytes : std::string(1, static_cast<char>(c));
            }
            EXPECT_EQ(WideToUtf8(text), expected) << at;
            // Every character before the NUL takes one byte, so the index in the text is also the
            // byte length expected.
            text[at] = 0;
            EXPECT_EQ(WideToUtf8(text), expected.substr(0, at)) << at;
        }
    }
}

TEST(Utf8Conversion, EveryCodePointSurvivesTheRoundTrip) {
    std::wstring all;
    // NUL is left out because it would end the text, and surrogates because they come back as
    // U+FFFD.
    for (wchar_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF) all += cp;
    }
    const std::string utf8 = WideToUtf8(all);
    EXPECT_EQ(Utf8ToWide(utf8), all);
}

TEST(NarrowToWide, DecodesUtf8AndGivesNothingForInvalidBytes) {
    EXPECT_EQ(NarrowToWide("Arial-BoldMT"), L"Arial-BoldMT");
    EXPECT_EQ(NarrowToWide("\xE5\xAE\x8B\xE4\xBD\x93"), L"\u5B8B\u4F53");
    EXPECT_EQ(NarrowToWide("\xCB\xCE\xCC\xE5"), L"");  // GBK bytes are not UTF-8
    // The invalid FF lies behind the NUL; if it were looked at, the result would be empty.
    EXPECT_EQ(NarrowToWide(Bytes("ab\0\xFF", 4)), L"ab");
}

TEST(CharsToWide, ConvertsTheWholeTextAndClearsOnFailure) {
    std::wstring out = L"old";
    CharsToWide(nullptr, out, 10);
    EXPECT_EQ(out, L"");

    CharsToWide("http://example.com/\xC3\xA9", out, 2);  // the count is no limit
    EXPECT_EQ(out, L"http://example.com/\u00E9");

    // The text still holds the address from the call before, so an empty result shows that it was
    // cleared and that the valid start "bad" was not kept.
    CharsToWide("bad\xFF", out, 0);
    EXPECT_EQ(out, L"");
}

// The result is -1 for null or unencodable text, 0 once bytes are written, and otherwise the size
// needed with a terminating NUL.
TEST(WideToChars, ReportsTheSizeOrWritesExactlyTheBytes) {
    EXPECT_EQ(WideToChars(nullptr, nullptr, 0), -1);
    EXPECT_EQ(WideToChars(L"ab", nullptr, 100), 3);
    EXPECT_EQ(WideToChars(L"\u4E2D", nullptr, 0), 4);
    EXPECT_EQ(WideToChars(L"", nullptr, 0), 1);

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // Empty text reports 1 and writes nothing, even when the buffer has room.
    EXPECT_EQ(WideToChars(L"", buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], '#');

    EXPECT_EQ(WideToChars(L"/opt/\u4E2D", buffer, 2), 9);  // too small: untouched
    EXPECT_EQ(buffer[0], '#');

    // Five ASCII bytes and three for the last character make 8, which is enough although 9 was
    // reported, since no NUL is written.
    EXPECT_EQ(WideToChars(L"/opt/\u4E2D", buffer, 8), 0);
    EXPECT_EQ(std::string(buffer, 8), "/opt/\xE4\xB8\xAD");

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(WideToChars(L"ab", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, 3), "ab#");  // no terminating NUL

    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xDC00), 0};
    EXPECT_EQ(WideToChars(lone, nullptr, 0), -1);
}

}  // namespace
