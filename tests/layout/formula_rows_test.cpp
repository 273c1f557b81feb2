// A display formula's built-up fractions, read from the pen as lines that run from each
// denominator over the formula's line up to the next numerator, are set as one line per
// baseline; a fraction or a stack of scripts within a line of larger text, and a letter drawn a
// little off its line, keep their lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "layout/formula_rows.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

struct Placed {
    const wchar_t* text;
    float x;
    float baseline;
    float size;
};

// A word standing on `baseline`, its box a typesetter's face's: 0.9 of its size above the
// baseline and 0.5 below.
CTextWord* PlacedWord(const Placed& p, int key) {
    const float width = 0.5f * p.size * static_cast<float>(std::wcslen(p.text));
    CTextWord* word = MakeWord(p.text, p.x, p.baseline - 0.9f * p.size, width, 1.4f * p.size,
                               SizedFont(p.size), {}, key);
    word->baseline = p.baseline;
    return word;
}

struct Case {
    const char* name;
    std::vector<std::vector<Placed>> lines;  // the collected lines, in the page's order
    std::vector<std::wstring> expected;      // the page's lines after the pass, top down
};

// Named in the test's listing by its case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::wstring> LinesTopDown(CTextPage& page) {
    std::vector<CTextBase*> items = ToVector(page.items);
    std::stable_sort(items.begin(), items.end(), [](const CTextBase* a, const CTextBase* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    std::vector<std::wstring> texts;
    for (CTextBase* block : items) {
        CTextLine* para = FirstMemberLine(block);
        texts.push_back(para ? TextOf(para->members.front()) : L"");
    }
    return texts;
}

class FormulaRows : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaRows, SetsEachBaselineOfAFormulaAsALine) {
    const Case& c = GetParam();
    PageBuilder builder;
    int key = 0;
    for (const auto& placed : c.lines) {
        CTextLine* line = MakeLine({});
        for (const Placed& p : placed) line->children.push_back(PlacedWord(p, key++));
        FitBoxToChildren(*line);
        builder.AddItem(Collected(line));
    }
    SplitFormulaRows(builder.page());
    EXPECT_EQ(LinesTopDown(builder.page()), c.expected);
}

const Case kCases[] = {
    // Numerators 6.8 pt over the line, denominators as far under it, drawn fraction by fraction.
    {"DisplayFractions",
     {{{L"x", 150, 130, 10}, {L"=", 157, 130, 10}, {L"1", 168, 123.2f, 10}},
      {{L"2", 168, 136.8f, 10}, {L"+", 176, 130, 10}, {L"3", 186, 123.2f, 10}},
      {{L"4", 186, 136.8f, 10}, {L"+", 194, 130, 10}, {L"...", 202, 130, 10}}},
     {L"1 3", L"x = + + ...", L"2 4"}},
    // Numerators drawn alone over their denominators, and the formula's line before them.
    {"NumeratorsDrawnAlone",
     {{{L"y", 150, 130, 10}, {L"=", 157, 130, 10}},
      {{L"5", 169, 123.2f, 10}},
      {{L"8", 168, 136.8f, 10}, {L"+", 176, 130, 10}},
      {{L"9", 187, 123.2f, 10}},
      {{L"16", 184, 136.8f, 10}, {L"=", 196, 130, 10}, {L"z", 204, 130, 10}}},
     {L"5 9", L"y = + = z", L"8 16"}},
    // The formula's pieces read among the page's other lines, above, under and beside it.
    {"AmongOtherLines",
     {{{L"Hence", 100, 100, 10}},
      {{L"x", 150, 130, 10}, {L"=", 157, 130, 10}, {L"1", 168, 123.2f, 10}},
      {{L"where", 100, 160, 10}},
      {{L"2", 168, 136.8f, 10}, {L"+", 176, 130, 10}, {L"3", 186, 123.2f, 10}},
      {{L"(1)", 400, 130, 10}},
      {{L"4", 186, 136.8f, 10}, {L"+", 194, 130, 10}, {L"...", 202, 130, 10}}},
     {L"Hence", L"1 3", L"x = + + ...", L"(1)", L"2 4", L"where"}},
    // The halves of a fraction in running text, as far apart as both are tall.
    {"FractionInText",
     {{{L"units", 100, 130, 10}, {L"of", 128, 130, 10}},
      {{L"1", 141, 126.2f, 7}, {L"72", 140, 133.6f, 7}},
      {{L"inch", 150, 130, 10}}},
     {L"1 72", L"units of", L"inch"}},
    // An exponent stacked over an index after a letter of the text.
    {"StackedScripts",
     {{{L"M", 100, 130, 10}}, {{L"2", 106, 126.6f, 7}, {L"W", 106, 132.6f, 7}}},
     {L"2 W", L"M"}},
    // A logo's letter drawn a fifth of its size under its line.
    {"LoweredLetter",
     {{{L"T", 100, 130, 10}, {L"E", 105, 132.2f, 10}, {L"X", 110, 130, 10}}},
     {L"T E X"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormulaRows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
