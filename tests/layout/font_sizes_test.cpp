/*
 * Checks how font sizes are evened out, from one line up to paragraphs and tables. Sizes are first
 * cut to whole numbers and counted, and the commonest one stands for a line. Paragraph levelling
 * then gives neighbouring lines of close sizes one shared size, while a table gets a single size
 * throughout. The tests build small lines with one word per size and read the sizes back from the
 * words, which the levelling changes in place.
 */
#include "layout/font_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// The caller owns the returned line unless it hands it to a container. Lines of one paragraph need
// different `y` values to stand one under another.
CTextLine* SizedLine(std::initializer_list<float> sizes, float y = 0) {
    auto* line = new CTextLine(kKindLine);
    float x = 0;
    for (float size : sizes) {
        FontSpec font;
        font.size = size;
        line->children.push_back(MakeWord(L"w", x, y, 5, 5, font));
        x += 10;
    }
    // The words were pushed in directly, so the line's box has to be derived from them here.
    FitBoxToChildren(*line);
    return line;
}

// Brace-initialising the cases as aggregates keeps each list's backing array alive as long as the
// case itself.
struct DominantCase {
    std::initializer_list<float> sizes;
    int32_t expected;
};

TEST(DominantFontSize, MostFrequentTruncatedSizeSmallestOnTies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Truncation goes towards zero: -3.7 and -3.2 both count as -3. NaN counts as 0, so two of
    // them outvote the 9, and sizes beyond the int32_t range are clamped to its limit.
    const DominantCase cases[] = {
        {{10.7f, 10.2f, 12.0f}, 10},
        {{11, 12}, 11},
        {{}, 0},
        {{nan, nan, 9}, 0},
        {{inf}, std::numeric_limits<int32_t>::max()},
        {{-inf, -3.7f, -3.2f}, -3},
        {{1e20f}, std::numeric_limits<int32_t>::max()},
    };
    for (const DominantCase& c : cases) {
        std::unique_ptr<CTextLine> line(SizedLine(c.sizes));
        EXPECT_EQ(DominantFontSize(*line), c.expected);
    }
}

TEST(MostFrequentSize, EmptyAndTies) {
    // Pairs are size, then count: 14 and 9 both occur twice, so the smaller wins.
    EXPECT_EQ(MostFrequentSize({}), 0);
    EXPECT_EQ(MostFrequentSize({{14, 2}, {9, 2}, {30, 1}}), 9);
    EXPECT_EQ(MostFrequentSize({{14, 3}, {9, 2}}), 14);
}

TEST(LevelParagraphFontSizes, RunEndsWhenSizesSpreadOverTwo) {
    PageBuilder builder;
    CTextLine* l10 = SizedLine({10, 10}, 0);
    CTextLine* l11 = SizedLine({11}, 20);
    CTextLine* l12 = SizedLine({12}, 40);
    CTextLine* l13 = SizedLine({13, 13.5f}, 60);
    // Taken as listed, 13 and 11 would be only two apart and share a run. In order, 10 to 12
    // spread by two and take the largest size, and 13 would make it three.
    builder.AddItem(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {l13, l11, l10, l12})}));
    LevelParagraphFontSizes(builder.page());
    for (CTextLine* line : {l10, l11, l12}) EXPECT_FLOAT_EQ(FirstWord(line)->font.size, 12);
    for (CTextBase* word : l13->children) EXPECT_FLOAT_EQ(AsWord(word)->font.size, 13);
}

TEST(LevelParagraphFontSizes, ExtremeSizesDoNotOverflow) {
    PageBuilder builder;
    const float inf = std::numeric_limits<float>::infinity();
    // Clamped to int32_t, the first two sizes lie further apart than an int32_t difference can
    // hold.
    CTextLine* para = MakeContainer(kKindParagraph, {SizedLine({-inf}, 0), SizedLine({inf}, 20),
                                                     SizedLine({std::nanf("")}, 40)});
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    LevelParagraphFontSizes(builder.page());
    // Every size is levelled to a whole number: no infinity or NaN survives.
    for (CTextBase* line : para->members) {
        EXPECT_TRUE(std::isfinite(FirstWord(line)->font.size));
    }
}

TEST(SetLineFontSize, RangeAndSingleMember) {
    std::unique_ptr<CTextLine> para(MakeContainer(
        kKindParagraph, {SizedLine({8}, 0), SizedLine({9}, 10), SizedLine({10}, 20)}));
    auto second = std::next(para->members.begin());
    // The end of the range is exclusive, so the second line keeps its 9.
    SetLineFontSize(*para, para->members.begin(), second, 20);
    EXPECT_FLOAT_EQ(FirstWord(para->members.front())->font.size, 20);
    EXPECT_FLOAT_EQ(FirstWord(*second)->font.size, 9);
    // Equal iterators mean that one member, not an empty range.
    SetLineFontSize(*para, second, second, 30);
    EXPECT_FLOAT_EQ(FirstWord(*second)->font.size, 30);
    SetLineFontSize(*para, para->members.end(), para->members.end(), 40);  // nothing to set
    EXPECT_FLOAT_EQ(FirstWord(para->members.back())->font.size, 10);
}

TEST(NormaliseTableFontSize, EveryCellGetsTheCommonSize) {
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 20, 40}, {0, 50, 100}, true));
    delete table->cells[3]->content;
    table->cells[3]->content = MakeContainer(kKindParagraph, {SizedLine({9}, 20)});
    delete table->cells[2]->content;
    // A cell without content has to be passed over.
    table->cells[2]->content = nullptr;
    NormaliseTableFontSize(*table);
    EXPECT_FLOAT_EQ(FirstWord(table->cells[0]->content)->font.size, 12);
    EXPECT_FLOAT_EQ(FirstWord(FirstMemberLine(table->cells[3]->content))->font.size, 12);
}

}  // namespace
