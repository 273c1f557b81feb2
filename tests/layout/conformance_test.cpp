// Column merging and turned areas, case by case.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "layout/column_sections.h"
#include "layout/rect_ops.h"
#include "layout/table_detection.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

struct TurnCase {
    int angle;
    IntBox expected;
};

// A4 is not whole points: the turned corners are truncated, as the engine's integer box
// transform does, never widened by a point.
TEST(TurnRectOnA4, TruncatesTheTurnedCorners) {
    const RectF a4{0, 0, 595.28f, 841.89f};
    const TurnCase cases[] = {
        {90, {771, 10, 821, 110}},
        {180, {485, 771, 585, 821}},
        {270, {20, 485, 70, 585}},
    };
    for (const TurnCase& c : cases) {
        const IntBox box = TurnRect(a4, c.angle, 10, 20, 100, 50);
        EXPECT_EQ(box.x0, c.expected.x0) << c.angle;
        EXPECT_EQ(box.y0, c.expected.y0) << c.angle;
        EXPECT_EQ(box.x1, c.expected.x1) << c.angle;
        EXPECT_EQ(box.y1, c.expected.y1) << c.angle;
    }
}

// The first paragraph of a column is appended after what the column holds, even where its line
// stands level with a line already there; a later paragraph's level line joins the first level
// line of the column.
TEST(MergeParagraphsInto, FirstParagraphIsAppendedLaterOnesMerged) {
    std::unique_ptr<CTextLine> target(
        MakeContainer(kKindParagraph, {BoxLine(L"T", 50, 100, 100, 14.4f)}));
    std::unique_ptr<CTextLine> first(
        MakeContainer(kKindParagraph, {BoxLine(L"A", 50, 100, 100, 14.4f)}));
    std::unique_ptr<CTextLine> second(
        MakeContainer(kKindParagraph, {BoxLine(L"B", 160, 100, 100, 14.4f)}));
    MergeParagraphsInto({second.get(), first.get()}, *target);
    EXPECT_EQ(LineTexts(target.get()), (std::vector<std::wstring>{L"T B", L"A"}));
}

TEST(MergeParagraphsInto, EmptyListLeavesTheTargetAlone) {
    std::unique_ptr<CTextLine> target(
        MakeContainer(kKindParagraph, {BoxLine(L"T", 50, 100, 100, 14.4f)}));
    MergeParagraphsInto({}, *target);
    EXPECT_EQ(LineTexts(target.get()), (std::vector<std::wstring>{L"T"}));
}

// An empty paragraph touching the next one takes its lines: the text is kept, not destroyed
// with the right paragraph.
TEST(ColumnGaps, EmptyLeftParagraphKeepsTheRightOnesLines) {
    CTextLine* empty = MakeContainer(kKindParagraph, {});
    SetRect(*empty, RectF{50, 100, 200, 14.4f});
    CTextLine* right = MakeContainer(kKindParagraph, {BoxLine(L"b1", 250.5f, 100, 150, 14.4f),
                                                      BoxLine(L"b2", 250.5f, 140, 150, 14.4f)});
    std::unique_ptr<CTextLine> block(MakeContainer(kKindBlock, {empty, right}));
    ColumnGaps(*block, 612);
    ASSERT_EQ(block->members.size(), 1u);
    EXPECT_EQ(LineTexts(block->members.front()), (std::vector<std::wstring>{L"b1", L"b2"}));
    EXPECT_FLOAT_EQ(block->members.front()->x, 250.5f);
}

TEST(LessFloat, SortsEdgesAscendingAndKeepsTies) {
    std::vector<float> edges{30.5f, 10, 20, 10};
    std::stable_sort(edges.begin(), edges.end(), nsPDFData::LessFloat);
    EXPECT_EQ(edges, (std::vector<float>{10, 10, 20, 30.5f}));
}

}  // namespace
