#include "layout/beside_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A square of side `side` drawn as four separate strokes, as a LaTeX answer box is.
std::vector<PageGraphicGroup*> StrokedSquare(PageBuilder& builder, float x, float y, float side) {
    const float r = x + side, b = y + side;
    return {builder.AddGraphic(MakeLinePath(x, y, r, y, 0.5f)),
            builder.AddGraphic(MakeLinePath(r, y, r, b, 0.5f)),
            builder.AddGraphic(MakeLinePath(x, b, r, b, 0.5f)),
            builder.AddGraphic(MakeLinePath(x, y, x, b, 0.5f))};
}

// A laid-out flow page of one block whose column holds one group per line: "aaaa bbbb" at
// x 100 (60 wide at size 10, words 100-120 and 125-145), one line every 20 points from y 100.
struct FlowPage {
    PageBuilder builder;
    std::vector<CTextLine*> groups;

    explicit FlowPage(int lines) {
        auto* column = MakeContainer(kKindParagraph, {});
        for (int k = 0; k < lines; ++k) {
            CTextLine* line = SizedTextLine(L"aaaa bbbb", 100, 100 + 20.0f * static_cast<float>(k));
            CTextLine* group = MakeContainer(kKindGroup, {line});
            column->members.push_back(group);
            groups.push_back(group);
        }
        FitBoxToChildren(*column);
        builder.AddItem(MakeContainer(kKindBlock, {column}));
    }
};

TEST(AnchorMarksBesideText, SquareOfStrokesBesideAWordGoesWithItsLine) {
    FlowPage flow(3);
    // Before the words of the second line, and between the words of the third.
    const auto before = StrokedSquare(flow.builder, 86, 119, 11);
    const auto between = StrokedSquare(flow.builder, 120.5f, 140, 4);
    AnchorMarksBesideText(flow.builder.page());
    for (PageGraphicGroup* g : before) EXPECT_TRUE(g->besideText);
    EXPECT_EQ(flow.groups[1]->besideGraphics, before);
    for (PageGraphicGroup* g : between) EXPECT_TRUE(g->besideText);
    EXPECT_EQ(flow.groups[2]->besideGraphics, between);
    EXPECT_TRUE(flow.groups[0]->besideGraphics.empty());
}

TEST(AnchorMarksBesideText, OtherDrawingsStayOnThePage) {
    struct Case {
        const char* name;
        RectF path;
        RectF larger;  // a larger drawing on the page (none when empty)
    };
    const Case cases[] = {
        {"an underline", {100, 111, 20, 0.5f}, {}},
        {"a figure taller than two lines", {60, 95, 25, 25}, {}},
        {"far left of the line", {40, 100, 11, 11}, {}},
        {"over a word", {105, 100, 11, 11}, {}},
        {"between two lines", {86, 112, 6, 6}, {}},
        {"a rule across the line", {80, 105, 200, 0.5f}, {}},
        {"a frame's side", {90, 96, 1, 20}, {}},
        {"a tick on a chart's axis", {88, 100, 6, 6}, {94, 60, 0.5f, 60}},
    };
    for (const Case& c : cases) {
        FlowPage flow(2);
        PageGraphicGroup* g =
            flow.builder.AddGraphic(MakeFilledRect(c.path.x, c.path.y, c.path.w, c.path.h));
        if (c.larger.h > 0)
            flow.builder.AddGraphic(MakeFilledRect(c.larger.x, c.larger.y, c.larger.w, c.larger.h));
        AnchorMarksBesideText(flow.builder.page());
        EXPECT_FALSE(g->besideText) << c.name;
        for (CTextLine* group : flow.groups) EXPECT_TRUE(group->besideGraphics.empty()) << c.name;
    }
}

TEST(AnchorMarksBesideText, PageOfCountlessSmallPathsKeepsThemOnThePage) {
    // 5000 small paths over the page, one beside the line: a chart or a hatching, not marks
    // beside text, whether they stand apart or touch one another (joined into a few marks).
    struct Case {
        const char* name;
        float across;  // step between neighbours in a row
        float down;    // step between rows
    };
    const Case cases[] = {{"dots standing apart", 11, 4}, {"strokes touching in rows", 2, 1}};
    for (const Case& c : cases) {
        FlowPage flow(1);
        for (int k = 0; k < 5000; ++k)
            flow.builder.AddGraphic(MakeFilledRect(10 + static_cast<float>(k % 50) * c.across,
                                                   300 + static_cast<float>(k / 50) * c.down, 2,
                                                   2));
        PageGraphicGroup* dot = flow.builder.AddGraphic(MakeFilledRect(90, 103, 5, 5));
        AnchorMarksBesideText(flow.builder.page());
        EXPECT_FALSE(dot->besideText) << c.name;
    }
}

}  // namespace
