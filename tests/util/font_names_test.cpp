/*
 * Checks that bold and italic are told from parts of a font's name, and that a null name is
 * neither.
 */
#include <gtest/gtest.h>

#include "util/font_names.h"

namespace {

TEST(IsBoldFontName, LooksForBoldAndBdOutsideTheSubsetPrefix) {
    // In "ABCDBD+Arial" the BD lies in the prefix before the plus sign and does not count;
    // "ABCDBD-Arial" has no plus, so there it does.
    const struct {
        const char* name;
        bool bold;
    } cases[] = {
        {"ABCDEF+Arial-BoldMT", true},
        {"ABCDBD+Arial", false},
        {"ArialBD", true},
        {"BD", true},
        {"arial,bold", true},
        {"ABCDEF+ArialBD", true},
        {"ABCDBD-Arial", true},
        {"Times-Roman", false},
        {"ABCDEF+arialbd", true},
        {"Arial-bOlDItalic", true},
        {"ABCDEF+", false},
        {"Arial-BoL", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBoldFontName(c.name), c.bold) << (c.name ? c.name : "(null)");
    }
}

TEST(IsItalicFontName, LooksForObliqueAndItal) {
    EXPECT_TRUE(IsItalicFontName("Helvetica-Oblique"));
    EXPECT_TRUE(IsItalicFontName("TimesNewRomanPS-ItalicMT"));
    // The cut-off "obliqu" is enough, so the match does not need the full word.
    EXPECT_TRUE(IsItalicFontName("foo-obliqu"));
    EXPECT_FALSE(IsItalicFontName("Times-Roman"));
    EXPECT_FALSE(IsItalicFontName(nullptr));
}

}  // namespace
