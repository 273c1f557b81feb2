#include "layout/flow_line_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// With the fake measure a size-6 font has 3-point blanks and 3-point characters.
FontSpec Size(float size, const std::wstring& name = L"Arial") {
    FontSpec font;
    font.name = name;
    font.size = size;
    return font;
}

CTextWord* W(const std::wstring& text, float x, float w, float size = 6,
             const std::wstring& font = L"Arial") {
    return MakeWord(text, x, 100, w, 1.2f * size, Size(size, font));
}

CTextWord* WordAt(CTextLine& line, size_t k) {
    return AsWord(*std::next(line.children.begin(), static_cast<long>(k)));
}

struct BlankCase {
    float gap;
    int blanks;  // -1: tab
    const char* what;
};

TEST(AnalyzeLineSpacing, BlankCountsPerGap) {
    // "ab" measures 6 at size 6; its box is as wide, so the width ratio is 1.
    const BlankCase cases[] = {
        {10, 3, "q = 3.33: three blanks"},
        {13, -1, "q = 4.33: a tab"},
        {1, 1, "q = 0.33 above 0.3: one blank"},
        {0.8f, 0, "q = 0.27: no blank"},
        {8.25f, 3, "q = 2.75: the fraction passes 0.7"},
        {8.1f, 2, "q = 2.7: the fraction does not pass 0.7"},
        {2, 1, "q = 0.67: one blank"},
        {-4, 0, "overlap beyond a blank: no blank"},
    };
    for (const BlankCase& c : cases) {
        std::unique_ptr<CTextLine> line(MakeLine({W(L"ab", 100, 6), W(L"cd", 106 + c.gap, 6)}));
        bool hasTab = false;
        FittedFonts fonts;
        AnalyzeLineSpacing(&FakeMeasure, *line, hasTab, 40, fonts);
        EXPECT_EQ(WordAt(*line, 0)->blankCount, c.blanks) << c.what;
        EXPECT_EQ(hasTab, c.blanks < 0) << c.what;
        if (c.blanks < 0) {
            EXPECT_FLOAT_EQ(WordAt(*line, 0)->tabPosition, 106 + c.gap - 40);
        }
    }
}

// A blank only where the page has one, by the rule plain text follows: a blank the page put
// there stays however tight, but not where the next word was set back under the one before.
// A line is weighed again when it ends up first of the next paragraph: the words of a pair
// that met halfway the first time must not read as a blank set tight the second.
TEST(AnalyzeLineSpacing, BlankOnlyWhereThePageHasOne) {
    const struct {
        float width;  // of each word's box; "ab" and "cd" measure 6
        float gap;
        bool followsSpace;
        int blanks;
        const char* what;
    } cases[] = {
        {6, 0.8f, true, 1, "a blank set tight stays"},
        {6, -0.5f, true, 1, "set back less than 0.15 em: the blank stays"},
        {6, -1.2f, true, 0, "a kerned pair pulled together (T and op of Top)"},
        {4, 0.8f, false, 0, "narrow boxes count it as a blank, but it is under 0.15 em"},
        {4, 1.0f, false, 1, "a gap a blank would leave"},
    };
    for (const auto& c : cases) {
        CTextWord* second = W(L"cd", 100 + c.width + c.gap, c.width);
        second->followsSpace = c.followsSpace;
        std::unique_ptr<CTextLine> line(MakeLine({W(L"ab", 100, c.width), second}));
        bool hasTab = false;
        FittedFonts fonts;
        for (const char* weighing : {"first", "again"}) {
            AnalyzeLineSpacing(&FakeMeasure, *line, hasTab, 0, fonts);
            EXPECT_EQ(WordAt(*line, 0)->blankCount, c.blanks) << c.what << ", " << weighing;
        }
    }
}

TEST(AnalyzeLineSpacing, WordsWithoutABlankMeetHalfway) {
    std::unique_ptr<CTextLine> apart(MakeLine({W(L"ab", 100, 6), W(L"cd", 106.5f, 6)}));
    bool hasTab = false;
    FittedFonts fonts;
    AnalyzeLineSpacing(&FakeMeasure, *apart, hasTab, 0, fonts);
    EXPECT_FLOAT_EQ(WordAt(*apart, 0)->w, 6.25f);
    EXPECT_FLOAT_EQ(WordAt(*apart, 1)->x, 106.25f);
    EXPECT_FLOAT_EQ(WordAt(*apart, 1)->w, 6.25f);

    std::unique_ptr<CTextLine> overlapping(MakeLine({W(L"ab", 100, 6), W(L"cd", 105, 6)}));
    AnalyzeLineSpacing(&FakeMeasure, *overlapping, hasTab, 0, fonts);
    EXPECT_EQ(WordAt(*overlapping, 0)->blankCount, 0);
    EXPECT_FLOAT_EQ(WordAt(*overlapping, 0)->w, 5.5f);
    EXPECT_FLOAT_EQ(WordAt(*overlapping, 1)->x, 105.5f);
    EXPECT_FLOAT_EQ(WordAt(*overlapping, 1)->w, 5.5f);
}

TEST(AnalyzeLineSpacing, WideUniformLineNeedsFitAndListsItsFont) {
    // Size 10: "aaaa" measures 20, a blank 5. Boxes half as wide again.
    std::unique_ptr<CTextLine> wide(
        MakeLine({W(L"aaaa", 100, 30, 10), W(L"bbbb", 137.5f, 30, 10)}));
    bool hasTab = false;
    FittedFonts fonts;
    AnalyzeLineSpacing(&FakeMeasure, *wide, hasTab, 0, fonts);
    EXPECT_TRUE(wide->needsFit);
    EXPECT_TRUE(wide->uniformFont);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].name, L"Arial");
    EXPECT_FLOAT_EQ(fonts[0].size, 10);

    // A natural line in the same font needs no fit and adds nothing.
    std::unique_ptr<CTextLine> natural(
        MakeLine({W(L"aaaa", 100, 20, 10), W(L"bbbb", 125, 20, 10)}));
    AnalyzeLineSpacing(&FakeMeasure, *natural, hasTab, 0, fonts);
    EXPECT_FALSE(natural->needsFit);
    EXPECT_EQ(fonts.size(), 1u);

    // Mixed fonts: needs a fit but lists no font.
    std::unique_ptr<CTextLine> mixed(
        MakeLine({W(L"aaaa", 100, 30, 10), W(L"bbbb", 137.5f, 30, 10, L"Times")}));
    AnalyzeLineSpacing(&FakeMeasure, *mixed, hasTab, 0, fonts);
    EXPECT_TRUE(mixed->needsFit);
    EXPECT_FALSE(mixed->uniformFont);
    EXPECT_EQ(fonts.size(), 1u);
}

TEST(FittedFonts, SameNameExactSizeOnceAndLookupWithinATenth) {
    FittedFonts fonts;
    std::unique_ptr<CTextWord> word(W(L"x", 0, 3, 10));
    AddFittedFont(*word, fonts);
    AddFittedFont(*word, fonts);
    EXPECT_EQ(fonts.size(), 1u);
    word->font.size = 10.05f;
    EXPECT_TRUE(HasFittedFont(fonts, *word));
    AddFittedFont(*word, fonts);
    EXPECT_EQ(fonts.size(), 2u);
    word->font.size = 10.3f;
    EXPECT_FALSE(HasFittedFont(fonts, *word));
    word->font.size = 10;
    word->font.sourceName = L"Times";
    EXPECT_FALSE(HasFittedFont(fonts, *word));
}

// Four size-10 words of two letters (10 wide, blanks of 5), one blank after each but the last,
// as the last line of a group; `extra` widens the gaps beyond the blanks.
CTextLine* SpacedLine(float extra) {
    const float gap = 5 + extra / 3;
    std::vector<CTextWord*> words;
    float x = 100;
    for (const wchar_t* text : {L"ab", L"cd", L"ef", L"gh"}) {
        words.push_back(W(text, x, 10, 10));
        x += 10 + gap;
    }
    CTextLine* line = MakeLine({words[0], words[1], words[2], words[3]});
    for (size_t k = 0; k < 3; ++k) words[k]->blankCount = 1;
    return line;
}

TEST(FitLineWords, SmallSlackGoesOnTheLastSpacedWord) {
    // Slack D = extra - 0.55, within 0.3 blank: all of it on the third word's blank.
    std::unique_ptr<CTextLine> wider(SpacedLine(1.78f));
    FitLineWords(0, *wider, true, {}, 0, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*wider, 2)->blankSpacing, 1.2f);
    EXPECT_FLOAT_EQ(WordAt(*wider, 0)->blankSpacing, 0);
    EXPECT_EQ(WordAt(*wider, 0)->letterScale, 100);
    EXPECT_FLOAT_EQ(WordAt(*wider, 0)->letterSpacing, 0);
}

TEST(FitLineWords, NarrowerLineTakesACharacterScaleNotNegativeSpacing) {
    // LibreOffice spaces no run after its last character, so a lone blank takes none of a
    // narrowing. 1.23 narrower: trunc(100 * (55 - 0.68 - 0.55) / 55) = 97, the rest (0.42)
    // widens the blanks.
    std::unique_ptr<CTextLine> narrower(SpacedLine(-0.68f));
    FitLineWords(0, *narrower, true, {}, 0, &FakeMeasure);
    float blanks = 0;
    for (size_t k = 0; k < 4; ++k) {
        const CTextWord& word = *WordAt(*narrower, k);
        EXPECT_EQ(word.letterScale, 97) << k;
        EXPECT_EQ(word.blankScale, 97) << k;
        EXPECT_GE(word.blankSpacing, 0) << k;
        EXPECT_FLOAT_EQ(word.letterSpacing, 0) << k;
        blanks += word.blankSpacing;
    }
    EXPECT_NEAR(blanks, 0.42f, 0.1f);
}

TEST(FitLineWords, LastLineOfAGroupAllowsTwoTenthsMore) {
    // Slack 1.63 less the allowance: 0.35 inside a group, 0.55 on its last line. A line inside
    // the group runs on by its trailing blank, as flow analysis extends it.
    std::unique_ptr<CTextLine> inner(SpacedLine(1.63f));
    inner->w += 5;
    FitLineWords(inner->x + inner->w, *inner, false, {}, 0, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*inner, 2)->blankSpacing, 1.25f);
    std::unique_ptr<CTextLine> last(SpacedLine(1.63f));
    FitLineWords(0, *last, true, {}, 0, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*last, 2)->blankSpacing, 1.05f);
}

// The width LibreOffice gives the fitted words of a line with the fake measure: letters and
// blanks of half the size, scaled, plus their spacing.
float FittedWidth(CTextLine& line) {
    float width = 0;
    for (CTextBase* child : line.children) {
        const CTextWord& word = *AsWord(child);
        const float half = word.font.size / 2;
        const float chars = static_cast<float>(word.text.size());
        width += chars * (half * static_cast<float>(word.letterScale) / 100 + word.letterSpacing);
        if (word.blankCount > 0)
            width += static_cast<float>(word.blankCount) *
                     (half * static_cast<float>(word.blankScale) / 100 + word.blankSpacing);
    }
    return width;
}

TEST(FitLineWords, ALineCutAtItsRoomsEdgeKeepsAShareOfItFree) {
    // The last word runs 3 points past the line's box (the page's edge cut it): the line is
    // set half a percent of its room short of the edge besides the allowance, where a word
    // processor's rounding of scaled letters would otherwise push its last word down. A line
    // that ends at its box, or passes it by no more than the rounding of its sums, keeps the
    // usual allowance only.
    struct Case {
        float overrun;
        float least;  // the room left free at the least
        float most;
    } cases[] = {{3, 0.55f + 0.005f * 55, 1.5f},
                 {0, 0.55f, 0.55f + 0.005f * 55},
                 {0.01f, 0.5f, 0.55f + 0.005f * 55}};
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> line(SpacedLine(-0.68f));
        const float room = line->w;
        WordAt(*line, 3)->w += c.overrun;
        FitLineWords(0, *line, true, {}, 0, &FakeMeasure);
        const float free = room - FittedWidth(*line);
        EXPECT_GE(free, c.least - 0.01f) << c.overrun;
        EXPECT_LT(free, c.most) << c.overrun;
    }
}

TEST(FitLineWords, BlankSpacingStepsCarryTheirRemainders) {
    // D = 2.62 over 15 points of blanks: 0.8733 per blank, in steps of 0.05 with carry.
    std::unique_ptr<CTextLine> line(SpacedLine(3.17f));
    FitLineWords(0, *line, true, {}, 0, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*line, 0)->blankSpacing, 0.85f);
    EXPECT_FLOAT_EQ(WordAt(*line, 1)->blankSpacing, 0.85f);
    EXPECT_FLOAT_EQ(WordAt(*line, 2)->blankSpacing, 0.9f);
    EXPECT_FLOAT_EQ(WordAt(*line, 3)->blankSpacing, 0);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(WordAt(*line, k)->letterScale, 100);
}

TEST(FitLineWords, LetterSpacingStepsCarryTheirRemainders) {
    // "abc" (15) and "defg" (20) touching, no blank; slack 1.3 over 35 points of letters.
    std::unique_ptr<CTextLine> line(
        MakeLine({W(L"abc", 100, 15, 10), W(L"defg", 115, 21.85f, 10)}));
    WordAt(*line, 0)->blankCount = 0;
    FitLineWords(0, *line, true, {}, 0, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*line, 0)->letterSpacing, 0.15f);
    // 0.7429 / 4 alone would give 0.15; the carry of 0.107 lifts it to 0.2.
    EXPECT_FLOAT_EQ(WordAt(*line, 1)->letterSpacing, 0.2f);
    EXPECT_EQ(WordAt(*line, 1)->blankCount, 0);
}

TEST(FitLineWords, CondensedLastWordGivesUpAStep) {
    // Slack -1.3 over 35 points of letters and no blanks, on a line that needs a fit: the scale
    // rounds up to 97 and leaves -0.25 for the letters.
    std::unique_ptr<CTextLine> line(
        MakeLine({W(L"abc", 100, 15, 10), W(L"defg", 115, 19.25f, 10)}));
    WordAt(*line, 0)->blankCount = 0;
    line->needsFit = true;
    FitLineWords(0, *line, true, {}, 0, &FakeMeasure);
    EXPECT_EQ(WordAt(*line, 0)->letterScale, 97);
    // -0.107 / 3 gives 0 and a carry of -0.107, beyond 0.025 per letter: one step more.
    EXPECT_FLOAT_EQ(WordAt(*line, 0)->letterSpacing, -0.05f);
    // (-0.143 + 0.043) / 4 gives 0, and the last word takes 0.05 more.
    EXPECT_FLOAT_EQ(WordAt(*line, 1)->letterSpacing, -0.05f);
}

TEST(FitLineWords, TrailingBlankOnlyBeforeTheGroupsEnd) {
    std::unique_ptr<CTextLine> inner(SpacedLine(0));
    FitLineWords(200, *inner, false, {}, 0, &FakeMeasure);
    EXPECT_EQ(WordAt(*inner, 3)->blankCount, 1);
    std::unique_ptr<CTextLine> last(SpacedLine(0));
    FitLineWords(200, *last, true, {}, 0, &FakeMeasure);
    EXPECT_EQ(WordAt(*last, 3)->blankCount, 0);
}

TEST(FitLineWords, FittedFontScalesALaterLineWithSmallSlack) {
    // 3 points wider than natural: on its own only letters and blanks are adjusted.
    std::unique_ptr<CTextLine> alone(MakeLine({W(L"aaaa", 100, 20, 10), W(L"bbbb", 128, 20, 10)}));
    WordAt(*alone, 0)->blankCount = 1;
    FitLineWords(0, *alone, true, {}, 0, &FakeMeasure);
    EXPECT_EQ(WordAt(*alone, 0)->letterScale, 100);

    FittedFonts fonts{FittedFont{L"Arial", 10.05f}};
    std::unique_ptr<CTextLine> scaled(MakeLine({W(L"aaaa", 100, 20, 10), W(L"bbbb", 128, 20, 10)}));
    WordAt(*scaled, 0)->blankCount = 1;
    FitLineWords(0, *scaled, true, fonts, 0, &FakeMeasure);
    // trunc(100 * (48 - 0.55) / 45) = 105.
    EXPECT_EQ(WordAt(*scaled, 0)->letterScale, 105);
    EXPECT_EQ(WordAt(*scaled, 1)->blankScale, 105);
}

TEST(FitLineWords, CondensedLineNeverScalesAbove100) {
    // The natural width is 40; with the allowance of 0.55 every width below 40.55 is condensed.
    for (float width : {40.5f, 40.0f, 39.6f, 30.0f, 2.0f, 0.5f}) {
        std::unique_ptr<CTextLine> line(
            MakeLine({W(L"aaaa", 100, width / 2, 10), W(L"bbbb", 100 + width / 2, width / 2, 10)}));
        WordAt(*line, 0)->blankCount = 0;
        line->needsFit = true;
        FitLineWords(0, *line, true, {}, 0, &FakeMeasure);
        const int scale = WordAt(*line, 0)->letterScale;
        EXPECT_LE(scale, 100) << width;
        EXPECT_GE(scale, 1) << width;
    }
}

TEST(FitLineWords, TabPositionsCountFromTheLeftBoundary) {
    std::unique_ptr<CTextLine> line(
        MakeLine({W(L"ab", 100, 10, 10), W(L"cd", 150, 10, 10), W(L"ef", 165, 10, 10)}));
    WordAt(*line, 0)->blankCount = -1;
    WordAt(*line, 0)->tabPosition = 150;
    WordAt(*line, 1)->blankCount = 1;
    FitLineWords(0, *line, true, {}, 72, &FakeMeasure);
    EXPECT_FLOAT_EQ(WordAt(*line, 0)->tabPosition, 78);
    EXPECT_EQ(WordAt(*line, 0)->blankCount, -1);
    // The segment after the tab: gap 5 against one 5-point blank, less the final 0.55, is
    // narrowed by a scale of its own, trunc(100 * 24.45 / 25) = 97; its blank takes the rest.
    EXPECT_EQ(WordAt(*line, 0)->letterScale, 100);
    EXPECT_EQ(WordAt(*line, 1)->letterScale, 97);
    EXPECT_EQ(WordAt(*line, 2)->letterScale, 97);
    EXPECT_FLOAT_EQ(WordAt(*line, 1)->blankSpacing, 0.2f);
}

TEST(FitLineWords, NothingMeasuredMeansNoAdjustment) {
    FakeMeasureFailure failing;
    std::unique_ptr<CTextLine> line(SpacedLine(7));
    bool hasTab = false;
    FittedFonts fonts;
    EXPECT_FLOAT_EQ(AnalyzeLineSpacing(&FakeMeasure, *line, hasTab, 0, fonts), 1);
    EXPECT_FALSE(hasTab);
    FitLineWords(0, *line, true, fonts, 0, &FakeMeasure);
    for (size_t k = 0; k < 4; ++k) {
        const CTextWord& word = *WordAt(*line, k);
        EXPECT_TRUE(std::isfinite(word.letterSpacing) && std::isfinite(word.blankSpacing));
        EXPECT_FLOAT_EQ(word.letterSpacing, 0);
        EXPECT_FLOAT_EQ(word.blankSpacing, 0);
        EXPECT_EQ(word.letterScale, 100);
    }
}

TEST(FitLineWords, ZeroWidthLineStaysDefined) {
    std::unique_ptr<CTextLine> line(MakeLine({W(L"", 100, 0, 10), W(L"", 100, 0, 10)}));
    line->needsFit = true;
    FitLineWords(100, *line, false, {}, 0, &FakeMeasure);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(std::isfinite(WordAt(*line, k)->letterSpacing));
        EXPECT_TRUE(std::isfinite(WordAt(*line, k)->blankSpacing));
    }
}

TEST(FitTextBoxLine, RotatedLineCountsBlanksNeverATab) {
    // Two words one above the other, 30 apart: many blanks' worth, but no tab when turned.
    std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"ab", 100, 100, 12, 10, Size(10)),
                                              MakeWord(L"cd", 100, 140, 12, 10, Size(10))}));
    FitTextBoxLine(90, *line, &FakeMeasure);
    EXPECT_GT(WordAt(*line, 0)->blankCount, 3);
    EXPECT_EQ(WordAt(*line, 1)->blankCount, 0);

    std::unique_ptr<CTextLine> flat(MakeLine({W(L"ab", 100, 10, 10), W(L"cd", 140, 10, 10)}));
    FitTextBoxLine(0, *flat, &FakeMeasure);
    EXPECT_EQ(WordAt(*flat, 0)->blankCount, -1);
    EXPECT_FLOAT_EQ(WordAt(*flat, 0)->tabPosition, 40);
}

TEST(FitTextBoxLine, WordsWiderThanTheirBoxStartEachRunAtItsPlace) {
    // "efgh" measures 12 in a 4-point box (letters printed over each other): the line's 30
    // points of words and blanks cannot fit its 22. Narrowed as one, "cd" and "efgh" would stand
    // left of their places; each run starts at a tab to its place instead, the last narrowed
    // by a scale of its own, the others as they are.
    std::unique_ptr<CTextLine> line(
        MakeLine({W(L"ab", 100, 6), W(L"cd", 109, 6), W(L"efgh", 118, 4)}));
    FitTextBoxLine(0, *line, &FakeMeasure);
    EXPECT_EQ(WordAt(*line, 0)->blankCount, -1);
    EXPECT_FLOAT_EQ(WordAt(*line, 0)->tabPosition, 9);
    EXPECT_EQ(WordAt(*line, 1)->blankCount, -1);
    EXPECT_FLOAT_EQ(WordAt(*line, 1)->tabPosition, 18);
    EXPECT_EQ(WordAt(*line, 0)->letterScale, 100);
    EXPECT_EQ(WordAt(*line, 1)->letterScale, 100);
    EXPECT_LT(WordAt(*line, 2)->letterScale, 100);

    // Words that fit their box keep their blanks.
    std::unique_ptr<CTextLine> fits(
        MakeLine({W(L"ab", 100, 6), W(L"cd", 109.5f, 6), W(L"ef", 119, 6)}));
    FitTextBoxLine(0, *fits, &FakeMeasure);
    EXPECT_EQ(WordAt(*fits, 0)->blankCount, 1);
    EXPECT_EQ(WordAt(*fits, 1)->blankCount, 1);
    EXPECT_EQ(WordAt(*fits, 0)->letterScale, 100);
}

TEST(FitTextBoxLine, AWordWiderThanItsBoxTakesACharacterScale) {
    // LibreOffice spaces no run after its last character: letter spacing alone leaves a
    // narrowed word a step too wide, and it wraps in its box.
    std::unique_ptr<CTextLine> line(MakeLine({W(L"abcd", 100, 10)}));
    FitTextBoxLine(0, *line, &FakeMeasure);
    EXPECT_LT(WordAt(*line, 0)->letterScale, 100);
    EXPECT_GE(WordAt(*line, 0)->letterSpacing, 0);
}

}  // namespace
