// An inline picture left out is read past in its packed form: its data ends at the first "EI"
// standing alone, whatever bytes the data holds before it.

#include <gtest/gtest.h>

#include <string>

#include "engine/capture/inline_end_mark.h"

namespace {

struct MarkCase {
    const char* name;
    std::string data;
    int before;
    size_t expected;  // std::string::npos: no mark, the whole span read past
};

size_t Find(const MarkCase& c) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.data.data());
    const size_t at = FindInlineEndMark(bytes, c.data.size(), c.before);
    return at == c.data.size() ? std::string::npos : at;
}

TEST(InlineEndMark, FoundWhereItStandsAloneOnly) {
    const MarkCase cases[] = {
        {"after a line end", "x\x01\xff\nEI Q", 'a', 4},
        {"at the very start after ID's space", "EI Q", ' ', 0},
        {"after the end of hexadecimal data", "0a1b>EI\nQ", 'a', 5},
        {"followed by a name", "\x80 EI/Im1 Do", 'a', 2},
        {"followed by a dictionary", "\x80\rEI<<>>", 'a', 2},
        {"glued to the bytes before",
         "\x80\x81"
         "EI Q",
         'a', std::string::npos},
        {"glued to the keyword after", "\x80 EIQ\n", 'a', std::string::npos},
        {"E without I", "\x80 EX \x80 E1 ", 'a', std::string::npos},
        {"the second of two", "aEI \x80\tEI Q", 'a', 6},
        {"no mark at all", std::string("\0\x01\x02\xfe", 4), 'a', std::string::npos},
        // Cut by the span's end: the interpreter reads the mark on from its E.
        {"E at the span's end", "\x80 E", 'a', 2},
        {"EI at the span's end", "\x80 EI", 'a', 2},
        {"after white space ending the span before", "EI Q", '\n', 0},
        {"after data ending the span before", "EI Q", 'z', std::string::npos},
    };
    for (const MarkCase& c : cases) EXPECT_EQ(Find(c), c.expected) << c.name;
}

}  // namespace
