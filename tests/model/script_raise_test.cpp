// Raised and lowered scripts of a line: which words count, and how far they stand off.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model/script_raise.h"

using namespace nsPDFData;

namespace {

CTextWord* ScriptWord(float size, float baseline) {
    auto* word = new CTextWord();
    word->font.size = size;
    word->baseline = baseline;
    return word;
}

TEST(ScriptRaise, SmallerWordsAClearPartOfTheLineOffItsBaseline) {
    const float unknown = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float size;
        float baseline;
        float raise;
    } cases[] = {
        {8, 96, 4},       // an exponent of an 11-point line set on 100
        {5, 96, 4},       // a footnote mark, smaller still
        {8, 102, -2},     // a subscript
        {10, 96, 0},      // as good as the line's size: no script
        {11, 96, 0},      // the line's size raised: a word of its own line
        {4.5f, 96, 0},    // under half the line's size: a caption beside a drop capital
        {8, 101, -1},     // a subscript lowered as LibreOffice lowers it
        {8, 99.5f, 0},    // half a point off: the same baseline, a smaller word
        {8, 92, 0},       // as far as the line's size above: another line
        {8, 105, 0},      // as far as half the line's size below: another line
        {8, unknown, 0},  // a word the page set at no known baseline
        {0, 96, 0},       // a word of no size
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ScriptRaise(c.size, c.baseline, 11, 100), c.raise)
            << c.size << " at " << c.baseline;
    }
    EXPECT_EQ(ScriptRaise(8, 96, 11, unknown), 0);
    EXPECT_EQ(ScriptRaise(8, 96, 0, 100), 0);
}

TEST(ScriptRaise, LineMarksItsScriptsAgainstItsLargestWords) {
    CTextLine line(kKindLine);
    line.children = {ScriptWord(11, 100), ScriptWord(8, 96), ScriptWord(11, 100),
                     ScriptWord(8, 102), ScriptWord(11, 100)};
    // A word of the line's size on another baseline (a formula's part) is no script.
    line.children.push_back(ScriptWord(11, 96));
    MarkLineScripts(line);
    const float raises[] = {0, 4, 0, -2, 0, 0};
    int k = 0;
    for (CTextBase* child : line.children) EXPECT_FLOAT_EQ(AsWord(child)->raise, raises[k++]);

    // Where no word knows its baseline (OCR), nothing is raised, also a raise set before.
    CTextLine unknown(kKindLine);
    CTextWord* small = ScriptWord(8, std::numeric_limits<float>::quiet_NaN());
    small->raise = 3;
    unknown.children = {ScriptWord(11, std::numeric_limits<float>::quiet_NaN()), small};
    MarkLineScripts(unknown);
    EXPECT_EQ(small->raise, 0);
}

TEST(ScriptRaise, ScriptOfTheWordBesideIt) {
    std::unique_ptr<CTextWord> base(ScriptWord(11, 100));
    std::unique_ptr<CTextWord> mark(ScriptWord(5, 96));
    std::unique_ptr<CTextWord> next(ScriptWord(11, 100));
    EXPECT_TRUE(IsScriptOf(*mark, *base));
    EXPECT_FALSE(IsScriptOf(*base, *mark));
    EXPECT_FALSE(IsScriptOf(*next, *base));
}

}  // namespace
