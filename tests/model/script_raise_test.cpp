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

namespace {

// A word of `text` at `x` (`w` wide) set in `size` on `baseline`, drawn `key`th.
CTextWord* PlacedWord(const wchar_t* text, float x, float w, float size, float baseline,
                      int32_t key = 0) {
    CTextWord* word = ScriptWord(size, baseline);
    word->text = text;
    word->x = x;
    word->w = w;
    word->y = baseline - size;
    word->h = size;
    word->orderKey = key;
    return word;
}

float RaiseOf(const CTextLine& line, const wchar_t* text) {
    for (const CTextBase* child : line.children)
        if (AsWord(child)->text == text) return AsWord(child)->raise;
    ADD_FAILURE() << "no word " << text;
    return 0;
}

TEST(ScriptRaise, TextBaselineIsTheOneHoldingTheLinesText) {
    const struct {
        const char* what;
        std::vector<CTextWord*> words;
        float size;
        float baseline;
    } cases[] = {
        // A 14-point key-cap glyph set lower than the words beside it.
        {"icon",
         {PlacedWord(L"la", 0, 10, 11, 100), PlacedWord(L"touche", 13, 32, 11, 100),
          PlacedWord(L"K", 47, 14, 14, 103), PlacedWord(L"ferme", 64, 26, 11, 100)},
         11,
         100},
        // A big operator reaching below the line, drawn first.
        {"operator",
         {PlacedWord(L"S", 0, 16, 20, 105), PlacedWord(L"over", 20, 20, 11, 100),
          PlacedWord(L"all", 43, 14, 11, 100), PlacedWord(L"terms", 60, 26, 11, 100)},
         11,
         100},
        // A built-up fraction's parts, the denominator drawn first, at the line's size.
        {"fraction",
         {PlacedWord(L"21", 0, 11, 11, 104), PlacedWord(L"79", 0, 11, 11, 94),
          PlacedWord(L"of", 15, 9, 11, 100), PlacedWord(L"the", 27, 15, 11, 100),
          PlacedWord(L"N", 45, 8, 11, 100)},
         11,
         100},
        // A TeX logo's lowered E beside a larger epsilon set a little higher than it: the E
        // is as large as the text, no script of the epsilon.
        {"logo",
         {PlacedWord(L"the", 0, 13, 9, 100), PlacedWord(L"T", 16, 6, 9, 100),
          PlacedWord(L"E", 21, 6, 9, 102.3f), PlacedWord(L"X2", 27, 13, 9, 100),
          PlacedWord(L"\u03b5", 40, 5, 10, 101.4f), PlacedWord(L"experts", 49, 37, 9, 100)},
         9,
         100},
        // The same logo on a line of its own in a code font, its lowered E level with the
        // larger epsilon: a lone larger glyph makes no baseline of the line's.
        {"logo alone",
         {PlacedWord(L"L", 0, 5, 9, 100), PlacedWord(L"A", 2, 4, 6.5f, 98.2f),
          PlacedWord(L"T", 5, 5, 9, 100), PlacedWord(L"E", 9, 5, 9, 102.4f),
          PlacedWord(L"X2", 13, 12, 9, 100), PlacedWord(L"\u03b5", 25, 4, 11, 101.6f)},
         9,
         100},
        // A letter and its indices: the letter's baseline, though the indices hold more.
        {"indices",
         {PlacedWord(L"g", 0, 5, 10, 100), PlacedWord(L"1l", 5, 5, 7, 96.4f),
          PlacedWord(L"1l", 5, 5, 7, 103.4f)},
         10,
         100},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children.assign(c.words.begin(), c.words.end());
        const LineBaseline found = TextBaselineOf(line);
        EXPECT_FLOAT_EQ(found.size, c.size) << c.what;
        EXPECT_FLOAT_EQ(found.baseline, c.baseline) << c.what;
        MarkLineScripts(line);
        for (const CTextBase* child : line.children) {
            const CTextWord& word = *AsWord(child);
            // Full-size words are never raised, wherever the largest glyph stands.
            if (word.font.size >= c.size)
                EXPECT_EQ(word.raise, 0) << c.what << " " << word.text.size();
        }
    }
}

TEST(ScriptRaise, EachScriptTakesItsRaiseFromItsBase) {
    // B with "1,2" above and "1,39" below: each half keeps its own way off the baseline.
    CTextLine stack(kKindLine);
    stack.children = {PlacedWord(L"B", 0, 6, 10, 100, 0), PlacedWord(L"1,2", 6, 8, 7, 95.5f, 1),
                      PlacedWord(L"1,39", 6, 12, 7, 103.4f, 2),
                      PlacedWord(L"is", 22, 8, 10, 100, 3)};
    MarkLineScripts(stack);
    EXPECT_NEAR(RaiseOf(stack, L"1,2"), 4.5f, 1e-3);
    EXPECT_NEAR(RaiseOf(stack, L"1,39"), -3.4f, 1e-3);

    // CrO4 2-: the charge after the subscript is raised, the subscript lowered; Fe III 2 alike.
    CTextLine ion(kKindLine);
    ion.children = {
        PlacedWord(L"CrO", 0, 18, 10, 100, 0),   PlacedWord(L"4", 18, 3.5f, 7, 101.5f, 1),
        PlacedWord(L"2", 18, 3.5f, 7, 96, 2),    PlacedWord(L"\u2212", 21.5f, 4, 7, 96, 3),
        PlacedWord(L"Fe", 30, 11, 10, 100, 4),   PlacedWord(L"III", 41, 8, 7, 96, 5),
        PlacedWord(L"2", 41, 3.5f, 7, 101.5f, 6)};
    MarkLineScripts(ion);
    const float raises[] = {0, -1.5f, 4, 4, 0, 4, -1.5f};
    int k = 0;
    for (const CTextBase* child : ion.children)
        EXPECT_NEAR(AsWord(child)->raise, raises[k++], 1e-3);

    // Hg 2+ in a numerator set above the line: the charge is raised over its own element.
    CTextLine numerator(kKindLine);
    numerator.children = {PlacedWord(L"the", 0, 15, 10, 100, 0),
                          PlacedWord(L"Hg", 20, 12, 10, 94, 1), PlacedWord(L"2+", 32, 8, 7, 90, 2),
                          PlacedWord(L"Cl", 20, 10, 10, 106, 3),
                          PlacedWord(L"salt", 45, 16, 10, 100, 4)};
    MarkLineScripts(numerator);
    EXPECT_EQ(RaiseOf(numerator, L"Hg"), 0);
    EXPECT_NEAR(RaiseOf(numerator, L"2+"), 4, 1e-3);

    // A mass number and atomic number before their element, after a word space.
    CTextLine leading(kKindLine);
    leading.children = {PlacedWord(L"of", 0, 9, 10, 100, 0), PlacedWord(L"227", 12, 10, 7, 96, 1),
                        PlacedWord(L"90", 14, 7, 7, 102, 2), PlacedWord(L"Th", 22, 11, 10, 100, 3)};
    MarkLineScripts(leading);
    EXPECT_NEAR(RaiseOf(leading, L"227"), 4, 1e-3);
    EXPECT_NEAR(RaiseOf(leading, L"90"), -2, 1e-3);

    // A row of leading stacks whose scripts hold more of the line than their elements: the
    // lower script, as large as the upper one that makes the line's baseline, still takes its
    // way off the element after it.
    CTextLine stacks(kKindLine);
    for (int k = 0; k < 3; ++k) {
        const float x = 20.0f * static_cast<float>(k);
        stacks.children.push_back(PlacedWord(L"123", x, 10.5f, 7, 96, 3 * k));
        stacks.children.push_back(PlacedWord(L"23", x + 3.5f, 7, 7, 102, 3 * k + 1));
        stacks.children.push_back(PlacedWord(L"B", x + 10.5f, 6, 10, 100, 3 * k + 2));
    }
    MarkLineScripts(stacks);
    for (const CTextBase* child : stacks.children) {
        const CTextWord& word = *AsWord(child);
        if (word.text == L"23") EXPECT_NEAR(word.raise, -2, 1e-3) << word.x;
        if (word.text == L"B") EXPECT_EQ(word.raise, 0) << word.x;
    }
}

TEST(ScriptRaise, AJoinedLineRaisesTheFlatIndexUnderItsBase) {
    // D with 1 above and 4h below, the 4 drawn back under D's end: the engine's line broke
    // there, so 4h came flat from a line of its own. A flat word on the baseline, a lone small
    // word touching nothing, and a word touching a larger glyph set low stay as they were.
    CTextLine line(kKindLine);
    CTextWord* raised = PlacedWord(L"1", 7.7f, 3.7f, 6, 208.7f, 1);
    raised->raise = 3.8f;
    line.children = {
        PlacedWord(L"D", 0, 7.6f, 9, 212.5f, 0),      raised,
        PlacedWord(L"4", 7.6f, 3.7f, 6, 214.4f, 2),   PlacedWord(L"h", 11.3f, 4.3f, 6, 214.4f, 3),
        PlacedWord(L"Ion", 30, 13, 9, 212.5f, 4),     PlacedWord(L"a", 60, 4, 6, 210, 5),
        PlacedWord(L"\u2211", 80, 12, 14, 216.5f, 6), PlacedWord(L"x", 92, 5, 9, 212.5f, 7),
        PlacedWord(L"7", 118.3f, 3.5f, 5, 214.3f, 8), PlacedWord(L"y", 120, 10, 10, 212.5f, 9)};
    MarkJoinedScripts(line);
    // The last pair: a list number drawn inside a box glyph, reaching half its width into it.
    const float raises[] = {0, 3.8f, -1.9f, -1.9f, 0, 0, 0, 0, 0, 0};
    int k = 0;
    for (const CTextBase* child : line.children)
        EXPECT_NEAR(AsWord(child)->raise, raises[k++], 1e-3) << k;
}

// An exponent holding more of its line's text than its base gave the line its baseline: it is
// raised from the larger word it touches. Text beside a drop capital, a line of its own size
// above the capital's baseline, and words touching no larger word stay flat.
TEST(ScriptRaise, AnExponentLongerThanItsBaseIsRaisedFromIt) {
    CTextLine power(kKindLine);
    power.children = {
        PlacedWord(L"\u03b3", 0, 6, 12, 594.7f, 0), PlacedWord(L"(k", 6.5f, 8, 8, 588.6f, 1),
        PlacedWord(L"\u2212", 14.6f, 6, 8, 588.6f, 2), PlacedWord(L"1)", 21.2f, 7, 8, 588.6f, 3)};
    MarkLineScripts(power);
    const float raises[] = {0, 6.1f, 6.1f, 6.1f};
    int k = 0;
    for (const CTextBase* child : power.children)
        EXPECT_NEAR(AsWord(child)->raise, raises[k++], 1e-3) << k;

    CTextLine initial(kKindLine);
    initial.children = {PlacedWord(L"T", 0, 14, 20, 112, 0), PlacedWord(L"he", 15, 8, 9, 100, 1),
                        PlacedWord(L"story", 26, 20, 9, 100, 2)};
    MarkLineScripts(initial);
    for (const CTextBase* child : initial.children) EXPECT_EQ(AsWord(child)->raise, 0);
}

// A subscript holding more of its line's text than its base ("kg" with "polymer" under it) gave
// the line its baseline: it is lowered from the larger word it follows. A larger word set
// higher after it, or a word space before it, or further up than a subscript stands, leaves
// it flat. "polymer" is 7.5 points on 100 at x 10, 25 wide.
TEST(ScriptRaise, ASubscriptLongerThanItsBaseIsLoweredFromIt) {
    const struct {
        const char* what;
        float baseX;
        float baseW;
        float baseSize;
        float baseBaseline;
        float raise;
    } cases[] = {
        {"a unit's qualifier under its unit", 0, 10, 10, 98, -2},
        {"an index word under its letter", 4, 6, 10.3f, 97.4f, -2.6f},
        {"a word space after the larger word", 0, 7, 10, 98, 0},
        {"before a larger word set higher", 35.2f, 10, 10, 98, 0},
        {"under a larger word further than a subscript", 0, 10, 10, 95.5f, 0},
        {"beside a word of nearly its size", 0, 10, 8, 98, 0},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children = {PlacedWord(L"kg", c.baseX, c.baseW, c.baseSize, c.baseBaseline, 0),
                         PlacedWord(L"polymer", 10, 25, 7.5f, 100, 1)};
        MarkLineScripts(line);
        EXPECT_NEAR(RaiseOf(line, L"polymer"), c.raise, 1e-3) << c.what;
        EXPECT_EQ(RaiseOf(line, L"kg"), 0) << c.what;
    }
}

// A smaller word further under a larger one's baseline than any script is lowered stands on a
// line of its own, whichever of the two comes first; a subscript (a big operator's too, lowered
// to its depth), a word above and a word of the same size do not.
TEST(ScriptRaise, ASmallerWordFarUnderALargerOneStandsOnALineOfItsOwn) {
    const struct {
        const char* what;
        float size;
        float baseline;
        bool under;
    } cases[] = {{"limit under an operator", 8, 431.1f, true},
                 {"limit at the least drop under a display operator", 8, 430.1f, true},
                 {"subscript", 8, 426.3f, false},
                 {"subscript of a sum set in the text", 8, 428.1f, false},
                 {"exponent", 8, 417.4f, false},
                 {"next line of its size", 10.9f, 436.5f, false}};
    for (const auto& c : cases) {
        std::unique_ptr<CTextWord> large(PlacedWord(L"f", 0, 5, 10.9f, 423.5f));
        std::unique_ptr<CTextWord> small(PlacedWord(L"x", 5, 5, c.size, c.baseline));
        EXPECT_EQ(StandsUnderAsLine(*small, *large), c.under) << c.what;
        EXPECT_EQ(StandsUnderAsLine(*large, *small), c.under) << c.what;
    }
}

// A fraction's denominator (or a stack's lower script) set in a script's size under "+" is let
// down near half an em, further than a lone subscript: it is lowered under a word of its size
// over the baseline, while a small word as far down with none over it is text of another line.
// An 11-point line on 100; "a3" over "2a" after "+" at 10.
TEST(ScriptRaise, AWordLetDownHalfAnEmIsAStacksLowerHalfOnlyUnderAScript) {
    const struct {
        const char* what;
        float overX;  // where the word over it starts; < 0 for none
        float overSize;
        float overBaseline;
        float baseline;
        float raise;
    } cases[] = {
        {"denominator under its numerator", 10, 6.5f, 94.7f, 105.3f, -5.3f},
        {"lower script under the upper one", 10.5f, 6.5f, 96, 105.3f, -5.3f},
        {"alone: a line of smaller text below", -1, 0, 0, 105.3f, 0},
        {"a script of its size beside it, not over it", 40, 6.5f, 94.7f, 105.3f, 0},
        {"a word of its size as far down beside it", 17, 6.5f, 105.3f, 105.3f, 0},
        {"a word of the line's size over it", 10, 11, 94.7f, 105.3f, 0},
        {"further than half an em under its numerator", 10, 6.5f, 94.7f, 106, 0},
        {"a subscript's depth under its numerator", 10, 6.5f, 94.7f, 103, -3},
    };
    for (const auto& c : cases) {
        for (const bool joined : {false, true}) {
            CTextLine line(kKindLine);
            line.children = {PlacedWord(L"X", 0, 6, 11, 100, 0),
                             PlacedWord(L"+", 6.5f, 3, 11, 100, 1)};
            if (c.overX >= 0)
                line.children.push_back(
                    PlacedWord(L"a3", c.overX, 6, c.overSize, c.overBaseline, 2));
            line.children.push_back(PlacedWord(L"2a", 10, 6, 6.5f, c.baseline, 3));
            line.children.push_back(PlacedWord(L"=", 18, 6, 11, 100, 4));
            if (joined) {
                MarkJoinedScripts(line);
            } else {
                MarkLineScripts(line);
            }
            EXPECT_NEAR(RaiseOf(line, L"2a"), c.raise, 1e-3) << c.what << (joined ? " joined" : "");
        }
    }
}

// A smaller word off the line's baseline is a script only where it touches a word beside it;
// one set a word space or more from both neighbours is a word of its own (a list number drawn
// white in a disc before its code), however high it stands. A 9-point line on 100; the small
// word is 3 wide, its neighbours end `before` points before it and start `after` points after
// it.
TEST(ScriptRaise, ASmallWordApartFromBothNeighboursIsNoScript) {
    const struct {
        const char* what;
        bool opensLine;
        float before;
        float after;
        float size;
        float baseline;
        float raise;
    } cases[] = {
        {"number in a disc, a blank each side", false, 30, 3.3f, 5, 96.8f, 0},
        {"number in a disc at the line's start", true, 30, 3.3f, 5, 96.8f, 0},
        {"footnote mark on its word", false, 0, 3.3f, 5, 96.8f, 3.2f},
        {"mark kerned a little off its word", false, 1, 3.3f, 5, 96.8f, 3.2f},
        {"leading mark on the word after it", false, 30, 0.5f, 5, 96.8f, 3.2f},
        {"charge a blank of its own size after its base", false, 1.8f, 3.3f, 5, 96.8f, 3.2f},
        {"a word space after the word before", false, 2.5f, 3.3f, 5, 96.8f, 0},
        {"a tight blank before the text it marks", false, 30, 1.5f, 5, 96.8f, 0},
        {"subscript on its word", false, 0, 3.3f, 6, 101.5f, -1.5f},
        {"subscript apart from both", false, 4, 4, 6, 101.5f, 0},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        const float x = 40;
        if (!c.opensLine)
            line.children.push_back(PlacedWord(L"code", x - c.before - 20, 20, 9, 100, 0));
        line.children.push_back(PlacedWord(L"2", x, 3, c.size, c.baseline, 1));
        line.children.push_back(PlacedWord(L"[2]", x + 3 + c.after, 16, 9, 100, 2));
        line.children.push_back(PlacedWord(L"follows", x + 25 + c.after, 30, 9, 100, 3));
        MarkLineScripts(line);
        EXPECT_NEAR(RaiseOf(line, L"2"), c.raise, 1e-3) << c.what;
    }
}

// An index set level with its letter stands where the letter stands: Q and its index e both a
// point and a half under the line (as in x_W Q_e) are written flat together, while W, lowered
// from x on the line, is lowered.
TEST(ScriptRaise, AnIndexLevelWithItsLetterStandsWithIt) {
    CTextLine line(kKindLine);
    line.children = {
        PlacedWord(L"+", 0, 7, 10, 229.7f, 0), PlacedWord(L"x", 10, 6, 10, 229.7f, 1),
        PlacedWord(L"W", 16, 8, 7, 231.2f, 2), PlacedWord(L"Q", 24, 9, 10, 231.2f, 3),
        PlacedWord(L"e", 33, 4, 7, 231.2f, 4), PlacedWord(L"holds", 40, 22, 10, 229.7f, 5)};
    MarkLineScripts(line);
    EXPECT_NEAR(RaiseOf(line, L"W"), -1.5f, 1e-3);
    EXPECT_EQ(RaiseOf(line, L"Q"), 0);
    EXPECT_EQ(RaiseOf(line, L"e"), 0);
}

// A smaller word beside a word of its own size on the line's text baseline belongs to that run:
// a code font draws its asterisk and underscore off the baseline among the code's other signs,
// which are no script. A mark touching its larger word is raised, whatever the code beside. The
// same holds when the line is joined from lines of its own.
TEST(ScriptRaise, ASmallWordAmongItsOwnSizeOnTheBaselineStaysWithThem) {
    const struct {
        const char* what;
        std::vector<CTextWord*> words;
        const wchar_t* mark;
        float raise;
    } cases[] = {
        {"asterisk drawn lower before the code's signs",
         {PlacedWord(L"are", 0, 15, 11, 100), PlacedWord(L"*", 18, 4.5f, 8.8f, 101.8f),
          PlacedWord(L".-=+", 22.5f, 20, 8.8f, 100), PlacedWord(L"and", 46, 16, 11, 100)},
         L"*",
         0},
        {"underscore drawn higher between the signs",
         {PlacedWord(L"signs", 0, 25, 11, 100), PlacedWord(L".,", 28, 9, 8.8f, 100),
          PlacedWord(L"_", 37, 5, 8.8f, 97.9f), PlacedWord(L"/()", 42, 15, 8.8f, 100)},
         L"_",
         0},
        {"a lone asterisk a blank from the words each side",
         {PlacedWord(L"a", 0, 5, 11, 100), PlacedWord(L"*", 8, 5, 8.8f, 101.8f),
          PlacedWord(L"gives", 16, 25, 11, 101.8f), PlacedWord(L"the", 44, 16, 11, 100),
          PlacedWord(L"result", 63, 28, 11, 100)},
         L"*",
         0},
        {"a logo's E in a size of its own after a larger brace",
         {PlacedWord(L"R\u00e9daction avec \\title", 23, 224, 23.9f, 43.9f),
          PlacedWord(L"{", 247, 15, 44, 49.9f), PlacedWord(L"L", 262, 21, 36.7f, 49.9f),
          PlacedWord(L"A", 270, 20, 27.9f, 43.8f), PlacedWord(L"T", 285, 24, 36.7f, 49.9f),
          PlacedWord(L"E", 303, 21, 36.7f, 59.6f), PlacedWord(L"X", 319, 24, 36.7f, 49.9f),
          PlacedWord(L"}", 343, 15, 44, 49.9f)},
         L"E",
         0},
        {"a mark on its word, code of the mark's size further on",
         {PlacedWord(L"word", 0, 22, 11, 100), PlacedWord(L"*", 22, 4.5f, 8.8f, 96),
          PlacedWord(L"see", 30, 15, 11, 100), PlacedWord(L"x.y", 48, 15, 8.8f, 100)},
         L"*",
         4},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children.assign(c.words.begin(), c.words.end());
        MarkLineScripts(line);
        EXPECT_NEAR(RaiseOf(line, c.mark), c.raise, 1e-3) << c.what;
        // Joined from lines of its own, the line keeps what it has.
        MarkJoinedScripts(line);
        EXPECT_NEAR(RaiseOf(line, c.mark), c.raise, 1e-3) << c.what << ", joined";
    }
}

// Two small words one over the other that opened a line of their own, a blank after the text
// before them, are raised and lowered when their line is joined where one stands over the
// line's baseline and the other under it (a stack, a fraction in a script's size); the parts
// of a fraction built up over the baseline stay flat. A 9-point line on 100.
TEST(ScriptRaise, AJoinedLineRaisesAStackApartFromItsText) {
    const struct {
        const char* what;
        float upper;  // baselines of the two small words
        float lower;
        float upperRaise;
        float lowerRaise;
    } cases[] = {
        {"an inline fraction's parts, scripts both", 96, 102.5f, 4, -2.5f},
        {"a numerator over a denominator let down half an em", 95.6f, 104.5f, 4.4f, -4.5f},
        {"a numerator over a denominator set lower than half an em", 95.6f, 105, 4.4f, 0},
        {"a built-up fraction over the baseline", 88, 96.1f, 0, 0},
        {"a fraction whose numerator stands higher than an exponent", 93.5f, 101, 0, 0},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children = {
            PlacedWord(L"near", 0, 20, 9, 100, 0), PlacedWord(L"up", 23, 4, 6.5f, c.upper, 1),
            PlacedWord(L"down", 23, 4, 6.5f, c.lower, 2), PlacedWord(L"of", 30, 9, 9, 100, 3)};
        MarkJoinedScripts(line);
        EXPECT_NEAR(RaiseOf(line, L"up"), c.upperRaise, 1e-3) << c.what;
        EXPECT_NEAR(RaiseOf(line, L"down"), c.lowerRaise, 1e-3) << c.what;
    }
}

// A small number set just before a larger disc glyph, a little under the glyph's baseline,
// opened a line of its own: joined to the glyph it is no lowered leading script of it, while
// a number raised before its element is raised.
TEST(ScriptRaise, AJoinedLineLowersNoLoneNumberBeforeADisc) {
    const struct {
        const char* what;
        float baseline;
        float raise;
    } cases[] = {
        {"number under the disc's baseline", 590.5f, 0},
        {"mass number over its element's", 585, 3.9f},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children = {PlacedWord(L"5", 268.9f, 1.8f, 4.5f, c.baseline, 0),
                         PlacedWord(L"v", 270.7f, 6.4f, 10, 588.9f, 1)};
        MarkJoinedScripts(line);
        EXPECT_NEAR(RaiseOf(line, L"5"), c.raise, 1e-3) << c.what;
    }
}

}  // namespace

namespace {

// A script of several words keeps its later words, each a word space after the one before at
// its size and baseline: "temperature" goes on the "high" lowered under f, where the bracket
// after it closes the index; an exponent's second word goes on its first. A word further off,
// of another size, or text on the line's baseline that nothing closes stays flat.
TEST(ScriptRaise, AScriptsLaterWordsAWordSpaceApartGoOnIt) {
    const struct {
        const char* what;
        float secondX;
        float secondSize;
        bool closed;
        float raise;
    } cases[] = {
        {"an index of two words closed by its bracket", 22.72f, 8.11f, true, -2.58f},
        {"a word a column gap further", 30.0f, 8.11f, true, 0},
        {"a word of another size", 22.72f, 6.5f, true, 0},
        {"text on the baseline nothing closes", 22.72f, 8.11f, false, 0},
    };
    for (const auto& c : cases) {
        CTextLine line(kKindLine);
        line.children = {PlacedWord(L"f", 0, 5.72f, 10.3f, 156.07f, 0),
                         PlacedWord(L"high", 5.72f, 14.97f, 8.11f, 158.65f, 1),
                         PlacedWord(L"temperature", c.secondX, 40.64f, c.secondSize, 158.65f, 2)};
        if (c.closed)
            line.children.push_back(
                PlacedWord(L").", c.secondX + 41.06f, 5.6f, 10.81f, 156.07f, 3));
        MarkLineScripts(line);
        EXPECT_NEAR(RaiseOf(line, L"high"), -2.58f, 1e-3) << c.what;
        EXPECT_NEAR(RaiseOf(line, L"temperature"), c.raise, 1e-3) << c.what;
    }
    // An exponent of two words over the line's text.
    CTextLine line(kKindLine);
    line.children = {PlacedWord(L"x", 0, 5, 10, 100, 0), PlacedWord(L"a", 5, 3.5f, 7, 96, 1),
                     PlacedWord(L"b", 10.5f, 3.5f, 7, 96, 2),
                     PlacedWord(L"holds", 17, 22, 10, 100, 3)};
    MarkLineScripts(line);
    EXPECT_NEAR(RaiseOf(line, L"a"), 4, 1e-3);
    EXPECT_NEAR(RaiseOf(line, L"b"), 4, 1e-3);
    EXPECT_EQ(RaiseOf(line, L"holds"), 0);
}

}  // namespace
