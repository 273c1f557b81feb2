/*
 * Checks how horizontal lines near words are told apart: fraction bars, underlines, strikes and
 * the bars of roots. The first page type places words by baseline around a bar at y 100 and asks
 * IsFractionBar directly. The other tests run the whole decoration pass, CollectLineCandidates and
 * then ApplyTextDecorations on the same two lists, and read the result from the word's font flags
 * and the line's decoration flag. Those flags have to agree, since a line that becomes a
 * decoration is no longer drawn as a path.
 */
#include "layout/fraction_bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/text_decorations.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A word by its left end, width, baseline and size.
struct BarWord {
    const wchar_t* text;
    float x, w, baseline, size;
};

// A page of the words, each on a collected line of its own, and a 0.4-point bar at y 100.
struct BarPage {
    PageBuilder builder;
    PageGraphicGroup* bar;
    std::vector<CTextWord*> words;
    BarPage(const std::vector<BarWord>& placed, float left, float right) {
        for (const BarWord& p : placed) {
            FontSpec font = SizedFont(p.size);
            // The box is derived from baseline and size: it starts 0.9 sizes above the baseline
            // and ends 0.3 below. A word of size 10 on baseline 95.7 spans 86.7 to 98.7, just
            // clear of the bar at 100, while one on baseline 109.3 starts at 100.3.
            CTextWord* word =
                MakeWord(p.text, p.x, p.baseline - 0.9f * p.size, p.w, 1.2f * p.size, font);
            word->baseline = p.baseline;
            words.push_back(word);
            builder.AddItem(Collected(MakeLine({word})));
        }
        bar = builder.AddGraphic(MakeLinePath(left, 100, right, 100, 0.4f));
    }
    bool IsBar() {
        // The index is built anew from the page at each call, so the words must already be on it,
        // as the constructor sees to.
        const WordsByBaseline byBaseline(builder.page());
        return IsFractionBar(*bar->pieces.front(), byBaseline);
    }
};

TEST(FractionBars, BarsAndRulesThatAreNone) {
    struct Case {
        const char* name;
        std::vector<BarWord> words;
        float left, right;
        bool bar;
    };
    // The negative cases each spoil one trait of a fraction. The underlined line has its baseline
    // only 1.5 above the bar, the struck word's baseline is below it at 103, and the arrow's
    // labels cover 4 of its 60 points. In "numerator in a line of text" a third word shares the
    // numerator's baseline 2 points past the bar. In the running text case the neighbours sit on a
    // baseline of their own, 102.5, and the bar remains a fraction's.
    const Case cases[] = {
        {"display fraction",
         {{L"1", 102.5f, 5, 95.7f, 10}, {L"16", 100, 10, 109.3f, 10}},
         100,
         110,
         true},
        {"fraction in running text",
         {{L"3", 100, 3.5f, 98.6f, 7},
          {L"8", 100, 3.5f, 106, 7},
          {L"takes", 70, 26, 102.5f, 10},
          {L"of", 106.5f, 9, 102.5f, 10}},
         100,
         103.5f,
         true},
        {"denominator with a subscript",
         {{L"1", 104.9f, 5, 95.6f, 10},
          {L"S", 100, 6.1f, 109.1f, 10},
          {L"12", 106.1f, 8, 110.6f, 7}},
         100,
         114.9f,
         true},
        {"underlined line over the next line",
         {{L"underlined", 100, 50, 98.5f, 10}, {L"next", 100, 50, 110.5f, 10}},
         100,
         150,
         false},
        {"struck word",
         {{L"struck", 100, 30, 103, 10}, {L"above", 100, 30, 90.4f, 10}},
         100,
         130,
         false},
        {"rule under a table's header",
         {{L"Unit", 100, 20, 94.2f, 10},
          {L"Symbol", 140, 20, 94.2f, 10},
          {L"ampere", 100, 30, 111.2f, 10},
          {L"A", 140, 7, 111.2f, 10}},
         100,
         160,
         false},
        {"arrow with its labels",
         {{L"x", 128, 4, 94.5f, 9}, {L"y", 128, 4, 110.4f, 9}},
         100,
         160,
         false},
        {"numerator in a line of text",
         {{L"1", 100, 5, 95.7f, 10}, {L"2", 100, 5, 109.3f, 10}, {L"next", 107, 20, 95.7f, 10}},
         100,
         105,
         false},
        {"heading over a rule and a paragraph",
         {{L"Heading", 100, 60, 95, 14}, {L"text", 100, 60, 108, 10}},
         100,
         160,
         false},
        {"denominator past the bar's end",
         {{L"1", 102.5f, 5, 95.7f, 10}, {L"1024", 100, 20, 109.3f, 10}},
         100,
         110,
         false},
    };
    for (const Case& c : cases) {
        BarPage page(c.words, c.left, c.right);
        EXPECT_EQ(page.IsBar(), c.bar) << c.name;
    }
}

TEST(FractionBars, StayDrawnAndDecorateNothing) {
    BarPage page({{L"1", 102.5f, 5, 95.7f, 10}, {L"16", 100, 10, 109.3f, 10}}, 100, 110);
    PageGraphicGroup* underline = page.builder.AddGraphic(MakeLinePath(200, 100, 250, 100, 0.4f));
    FontSpec font = SizedFont(10);
    CTextWord* underlined = MakeWord(L"underlined", 200, 89.5f, 50, 12, font);
    underlined->baseline = 98.5f;
    page.builder.AddItem(Collected(MakeLine({underlined})));
    GroupList lines, boxes;
    CollectLineCandidates(page.builder.page(), lines, boxes, true);
    ApplyTextDecorations(page.builder.page(), lines, boxes, true);
    EXPECT_FALSE(page.bar->decoration);
    for (const CTextWord* word : page.words) {
        EXPECT_FALSE(word->font.underline || word->font.strike)
            << std::string(word->text.begin(), word->text.end());
    }
    EXPECT_TRUE(underline->decoration);
    EXPECT_TRUE(underlined->font.underline);
}

// A line over the word "5" (size 10, baseline 108) at `over` sizes over its baseline, in a line
// that a taller parenthesis opens, as a formula's line does.
struct LineOverDigit {
    PageBuilder builder;
    CTextWord* digit;
    PageGraphicGroup* line;
    // fontSize changes only the digit's font. Its box stays 12 high, from 99 to 111, so a fontSize
    // of 1 contradicts the box. The line runs from 99 to 106, over the digit alone and clear of
    // the parenthesis, which ends at 94.
    LineOverDigit(float over, float fontSize = 10) {
        FontSpec font = SizedFont(fontSize);
        CTextWord* paren = MakeWord(L"(", 90, 95, 4, 18, SizedFont(10));
        paren->baseline = 108;
        digit = MakeWord(L"5", 100, 99, 5, 12, font);
        digit->baseline = 108;
        builder.AddItem(Collected(MakeLine({paren, digit})));
        // Measured in sizes of 10 whatever fontSize is, so equal `over` values give equal lines:
        // 0.78 puts the line at 100.2 and 0.3 at 105.
        const float y = 108 - 10 * over;
        line = builder.AddGraphic(MakeLinePath(99, y, 106, y, 0.4f));
    }
    void Decorate() {
        GroupList lines, boxes;
        CollectLineCandidates(builder.page(), lines, boxes, true);
        ApplyTextDecorations(builder.page(), lines, boxes, true);
    }
};

TEST(RootBars, OverTheLetterTopsStrikeNothing) {
    struct Case {
        const char* name;
        float over;      // the line's height over the baseline, in sizes
        float fontSize;  // the size the word's font gives
        bool strike;
    };
    // The first and last cases have the same line and the same box, and differ only in font size.
    // That shows the test for the letter tops is applied only when font and box agree.
    const Case cases[] = {
        {"root's bar over its radicand", 0.78f, 10, false},
        {"line just at the digit's top", 0.66f, 10, false},
        {"strike through the letters' body", 0.3f, 10, true},
        {"strike high in the body", 0.45f, 10, true},
        // A size at odds with the box says nothing of where the letters end.
        {"word whose font size disagrees with its box", 0.78f, 1, true},
    };
    for (const Case& c : cases) {
        LineOverDigit page(c.over, c.fontSize);
        page.Decorate();
        EXPECT_EQ(page.digit->font.strike, c.strike) << c.name;
        EXPECT_FALSE(page.digit->font.underline) << c.name;
        // A line that decorates nothing stays drawn.
        EXPECT_EQ(page.line->decoration, c.strike) << c.name;
    }
}

}  // namespace
