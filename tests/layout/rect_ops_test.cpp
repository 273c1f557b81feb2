/*
 * Checks how boxes, word order and key ranges are derived from the words below a line, paragraph
 * or block. The tests build small trees with hand-picked coordinates, call RecomputeBox on the
 * root and read back both its result and the boxes stored in the nodes. The key range and sort
 * order tests add trees without words, which yield a sentinel range and sort last.
 */
#include "layout/rect_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

void ExpectBox(const CTextBase& item, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(item.x, x);
    EXPECT_FLOAT_EQ(item.y, y);
    EXPECT_FLOAT_EQ(item.w, w);
    EXPECT_FLOAT_EQ(item.h, h);
}

TEST(RecomputeBox, EmptyLineTakesNoPartInTheUnion) {
    auto* empty = new CTextLine(kKindLine);
    CTextLine* line = BoxLine(L"x", 100, 200, 50, 10);
    std::unique_ptr<CTextLine> para(MakeContainer(kKindParagraph, {empty, line}));
    // Zeroed so that the 100 and 200 expected below must come from the recomputation.
    para->x = para->y = 0;
    const RectF box = RecomputeBox(*para);
    EXPECT_FLOAT_EQ(box.x, 100);
    ExpectBox(*para, 100, 200, 50, 10);
}

TEST(RecomputeBox, SortsWordsLeftToRight) {
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"b", 50, 0, 10, 10), MakeWord(L"a", 10, 2, 10, 10)}));
    // The words span 10 to 60 across and 0 to 12 down, hence the 50 by 12 box.
    RecomputeBox(*line);
    EXPECT_EQ(TextOf(line.get()), L"a b");
    ExpectBox(*line, 10, 0, 50, 12);
}

// A line's words come out in the order a stable sort by left edge gives, whether they already
// ascend (equal edges kept in place), do not, or have an edge that is not a number.
TEST(RecomputeBox, WordsTakeTheStableSortsOrderWhateverTheirLeftEdges) {
    const float nan = std::nanf("");
    const std::vector<std::vector<float>> cases = {
        {10, 20, 30}, {10, 10, 20, 20}, {30, 20, 10}, {10, 30, 20, 40}, {nan, 20, 10},
        {10, nan, 5}, {20, 10, nan},    {5, 5, 5},    {10, 20, 30, 25},
    };
    for (const std::vector<float>& edges : cases) {
        std::unique_ptr<CTextLine> line(MakeLine({}));
        for (float x : edges) line->children.push_back(MakeWord(L"w", x, 0, 5, 10));
        // Copied before RecomputeBox reorders the children. Both lists hold the same pointers, so
        // a swap of two words with equal edges shows up.
        std::list<CTextBase*> expected = line->children;
        expected.sort(LessByLeft);
        RecomputeBox(*line);
        EXPECT_EQ(std::vector<CTextBase*>(line->children.begin(), line->children.end()),
                  std::vector<CTextBase*>(expected.begin(), expected.end()))
            << "case starting " << edges.front();
    }
}

TEST(RecomputeBox, TablesAndWordlessLinesKeepTheirBoxes) {
    std::unique_ptr<CLogicTable> table(MakeGridTable({10, 20, 30}, {5, 50, 90}));
    const RectF tableBox = RecomputeBox(*table);
    // The outer column edges are 5 and 90.
    EXPECT_FLOAT_EQ(tableBox.w, 85);
    CTextLine empty(kKindLine);
    SetRect(empty, RectF{1, 2, 3, 4});
    // The returned rectangle is empty although the stored box stays as set.
    EXPECT_TRUE(IsEmptyRect(RecomputeBox(empty)));
    ExpectBox(empty, 1, 2, 3, 4);
}

TEST(RecomputeBox, WholeSubtreeAndTables) {
    CTextLine* line = BoxLine(L"x", 10, 10, 20, 10);
    line->x = 500;  // stale box, recomputed from the word
    CLogicTable* table = MakeGridTable({40, 60}, {0, 100});
    std::unique_ptr<CTextLine> block(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line, table})}));
    RecomputeBox(*block);
    // The line covers 10 to 30 across and 10 to 20 down, the table 0 to 100 and 40 to 60.
    ExpectBox(*block, 0, 10, 100, 50);
    ExpectBox(*line, 10, 10, 20, 10);
}

TEST(KeyRanges, WithoutWords) {
    CTextLine block(kKindBlock);
    // A first key above the last marks a range without words.
    EXPECT_EQ(BlockKeyRange(block).first, 65535);
    EXPECT_EQ(BlockKeyRange(block).last, -1);
    CTextLine line(kKindLine);
    EXPECT_EQ(LineKeyRange(line).first, 65535);
    EXPECT_EQ(LineKeyRange(line).last, -1);
}

TEST(KeyRanges, OverEveryWordOfTheBlock) {
    CTextLine* l1 = MakeTextLine(L"a b c", 0, 0, {}, 7);
    CTextLine* l2 = MakeTextLine(L"d", 0, 20, {}, 3);
    std::unique_ptr<CTextLine> block(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {l1, l2})}));
    // Words take consecutive keys from the line's start: 7, 8, 9 for a, b, c and 3 for d.
    EXPECT_EQ(BlockKeyRange(*block).first, 3);
    EXPECT_EQ(BlockKeyRange(*block).last, 9);
    EXPECT_EQ(LineKeyRange(*l1).first, 7);
}

TEST(SortOrders, BlocksWithoutWordsSortLast) {
    std::unique_ptr<CTextLine> withWord(Collected(MakeTextLine(L"a", 0, 0, {}, 5)));
    CTextLine empty(kKindBlock);
    EXPECT_TRUE(LessByFirstWordKey(withWord.get(), &empty));
    EXPECT_FALSE(LessByFirstWordKey(&empty, withWord.get()));
    // A strict order must not place an element before itself.
    EXPECT_FALSE(LessByFirstWordKey(&empty, &empty));
}

}  // namespace
