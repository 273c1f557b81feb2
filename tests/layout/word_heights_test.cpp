// Line heights of words from a measure that knows them without measuring widths: the stacking of
// lines comes out as with the full measure, and each word is asked once.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/paragraphs.h"
#include "layout/text_measure.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

int g_extents = 0;
int g_heights = 0;

bool CountedExtent(const std::wstring& text, const std::wstring& family, float size, bool bold,
                   bool italic, float& width, float& height) {
    ++g_extents;
    return FakeMeasure(text, family, size, bold, italic, width, height);
}

bool CountedHeight(const std::wstring& text, const std::wstring& family, float size, bool bold,
                   bool italic, float& height) {
    ++g_heights;
    float width = 0;
    return FakeMeasure(text, family, size, bold, italic, width, height);
}

const MeasureTextFn kWithHeights(CountedExtent, CountedHeight);

TEST(WordHeight, LineHeightsAreAskedOncePerWordAndWidthsOnlyWhenWanted) {
    g_extents = g_heights = 0;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"small", 0, 0, 5, 5), MakeWord(L"big", 10, 0, 5, 5, SizedFont(20))}));
    EXPECT_FLOAT_EQ(LineTextHeight(*line, kWithHeights), 24);
    EXPECT_FLOAT_EQ(LineTextHeight(*line, kWithHeights), 24);
    EXPECT_EQ(g_heights, 2);
    EXPECT_EQ(g_extents, 0);

    CTextWord& big = *AsWord(line->children.back());
    const TextExtent extent = MeasureWord(big, kWithHeights);
    EXPECT_FLOAT_EQ(extent.width, 30);
    EXPECT_FLOAT_EQ(extent.height, 24);
    EXPECT_EQ(g_extents, 1);
    // A word whose width is known answers its height from it.
    EXPECT_FLOAT_EQ(MeasureWordHeight(big, kWithHeights), 24);
    EXPECT_EQ(g_heights, 2);
}

TEST(WordHeight, ExtentOnlyMeasuresWidthsWithTheHeights) {
    g_extents = g_heights = 0;
    std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"four", 0, 0, 5, 5)}));
    EXPECT_FLOAT_EQ(LineTextHeight(*line, kWithHeights.ExtentOnly()), 14.4f);
    EXPECT_EQ(g_heights, 0);
    EXPECT_EQ(g_extents, 1);
    EXPECT_FLOAT_EQ(AsWord(line->children.front())->measuredWidth, 24);
    // Without a line-height function the measure's line height is the extent's.
    float height = 0;
    EXPECT_TRUE(kWithHeights.ExtentOnly().LineHeight(L"x", L"Arial", 10, false, false, height));
    EXPECT_FLOAT_EQ(height, 12);
}

// Lines of mixed sizes that overlap, stacked by the paragraph pass with either measure.
std::vector<RectF> StackedBoxes(MeasureTextFn measure) {
    PageBuilder builder;
    builder.page().measureText = measure;
    CTextLine* para = MakeContainer(
        kKindParagraph,
        {SizedTextLine(L"first line", 100, 100, 10), SizedTextLine(L"second taller", 100, 108, 16),
         SizedTextLine(L"third", 100, 121, 8), BoxLine(L"last", 100, 126, 20, 30)});
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    BuildParagraphs(builder.page());
    std::vector<RectF> boxes;
    for (CTextBase* member : para->members) {
        boxes.push_back(RectOf(*member));
        for (CTextBase* child : AsLine(member)->children) boxes.push_back(RectOf(*child));
    }
    return boxes;
}

TEST(WordHeight, StackingIsTheSameWithLineHeightsAsWithExtents) {
    const std::vector<RectF> extents = StackedBoxes(&FakeMeasure);
    const std::vector<RectF> heights = StackedBoxes(kWithHeights);
    ASSERT_EQ(extents.size(), heights.size());
    ASSERT_GT(extents.size(), 4u);
    for (size_t i = 0; i < extents.size(); ++i) {
        EXPECT_EQ(extents[i].x, heights[i].x) << i;
        EXPECT_EQ(extents[i].y, heights[i].y) << i;
        EXPECT_EQ(extents[i].w, heights[i].w) << i;
        EXPECT_EQ(extents[i].h, heights[i].h) << i;
    }
}

}  // namespace
