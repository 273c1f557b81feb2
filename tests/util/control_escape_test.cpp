// Escaped names as both tools print them: no two names print alike, and nothing a terminal
// obeys passes through.

#include <gtest/gtest.h>

#include <string>

#include "util/control_escape.h"

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string printed;
};

TEST(EscapeControlCharacters, EachControlAndTheBackslashHaveAnEscapeOfTheirOwn) {
    const EscapeCase cases[] = {
        {"plain", "report 2024.pdf", "report 2024.pdf"},
        {"line end and tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"other ASCII controls", std::string("a\0b\x1b[31m\x7f", 9), "a\\x00b\\x1b[31m\\x7f"},
        {"backslash then n", "a\\nb.pdf", "a\\\\nb.pdf"},
        {"C1 controls",
         "a\xc2\x80"
         "b\xc2\x85"
         "c\xc2\x9b"
         "d\xc2\x9f",
         "a\\u0080b\\u0085c\\u009bd\\u009f"},
        {"letters beyond ASCII", u8"café 密码 \u00a0 \U0001F600", u8"café 密码 \u00a0 \U0001F600"},
        {"bytes of no character",
         "a\x9b"
         "b\xff"
         "c\xc2",
         "a\\x9bb\\xffc\\xc2"},
        {"overlong and surrogate forms", "\xc0\xaf \xe0\x80\xaf \xed\xa0\x80",
         "\\xc0\\xaf \\xe0\\x80\\xaf \\xed\\xa0\\x80"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeControlCharacters(c.text), c.printed);
    }
}

// A name that holds an escape's text and one that holds what the escape stands for differ.
TEST(EscapeControlCharacters, NamesThatDifferPrintDifferently) {
    const std::string pairs[][2] = {
        {"a\\nb", "a\nb"},         {"a\\x1b", "a\x1b"},
        {"a\\u0085", "a\xc2\x85"}, {"a\\xc2\\x85", "a\xc2\x85"},
        {"a\\x9b", "a\x9b"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        EXPECT_NE(EscapeControlCharacters(pair[0]), EscapeControlCharacters(pair[1]));
    }
}

}  // namespace
