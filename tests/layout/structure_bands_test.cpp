// Bands, columns and row splitting of the area text, and the gap-list intersections.

#include "layout/structure_tables.h"
#include "structure_test_util.h"

using namespace structuretest;

namespace {

using BandsTest = StructureTest;

// Fake measure at 12 points: lines are 14.4 high, a character 6 wide.

TEST_F(BandsTest, ItemsOverlappingInYBecomeOneBandWhateverTheirDistance) {
    Block(L"left", 50, 100, 0);
    Block(L"far", 500, 114, 1);  // overlaps the first by 0.4
    Block(L"next", 50, 130, 2);  // clear of both
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    EXPECT_EQ(ColumnCounts(text), (std::vector<size_t>{2, 1}));
    // The box is the union of the merged items: the top 100 comes from `left`, the bottom 114 +
    // 14.4 = 128.4 from `far`, though 420 units of empty width lie between their left edges.
    const RectF first = BandBoxes(text)[0];
    EXPECT_FLOAT_EQ(first.x, 50);
    EXPECT_FLOAT_EQ(first.y + first.h, 128.4f);
}

// `upper` (100 to 114.4) and `lower` (116 to 130.4) do not overlap in y; the tall paragraph, 100
// to 130.4, bridges them into one band. In x they do overlap (190 to 220 and 200 to 230), so they
// form one column, read top down although `lower` was added first.
TEST_F(BandsTest, ColumnsOverlappingInXMergeWithLinesTopDown) {
    Paragraph({L"tall", L"column"}, 50, 100, 16, 0);
    Block(L"lower", 200, 116, 30);
    Block(L"upper", 190, 100, 20);
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    ASSERT_EQ(ColumnCounts(text), (std::vector<size_t>{2}));
    EXPECT_EQ(BandTexts(text)[0], L"tall column | upper lower");
}

struct SplitCase {
    const char* name;
    float step;        // distance between the tops of a column's two lines
    int keyGap;        // 0: the second line continues the first
    bool keepFlowing;  // the structure builder's setting
    size_t bands;
};

// Runs the three passes in the builder's order: bands, then columns, then rows. The split compares
// the white space of whole columns, so the column merge has to come before it.
class SplitRows : public StructureTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitRows, TwoColumnsOfTwoLines) {
    const SplitCase& c = GetParam();
    // With a key gap of 10 the lines get keys 0 and 11, a break in the text order; with 0 they get
    // 0 and 1, so the second line flows on from the first. The other column starts at 100 to stay
    // clear of these keys.
    Paragraph({L"a1", L"a2"}, 50, 100, c.step, 0, c.keyGap);
    Paragraph({L"b1", L"b2"}, 200, 100, c.step, 100, c.keyGap);
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    SplitBandsIntoRows(text, &testkit::FakeMeasure, c.keepFlowing);
    EXPECT_EQ(text.size(), c.bands) << c.name;
    // The texts are compared only after a cut; where one band is expected, its count is the whole
    // check.
    if (c.bands == 2) {
        EXPECT_EQ(BandTexts(text), (std::vector<std::wstring>{L"a1 | b1", L"a2 | b2"}));
    }
}

// Lines are 14.4 high, so the steps 30, 15.4 and 14.4 leave 15.6, 1 and 0 units between them, and
// 14 and 5 make the boxes overlap by 0.4 and 9.4. A small overlap is still cut, the large one is
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRows,
    ::testing::Values(SplitCase{"apart", 30, 10, true, 2},
                      SplitCase{"flowing lines kept together", 30, 0, true, 1},
                      SplitCase{"flowing lines cut without keeping", 30, 0, false, 2},
                      SplitCase{"one unit apart", 15.4f, 10, true, 2},
                      SplitCase{"touching", 14.4f, 10, true, 2},
                      SplitCase{"overlapping boxes taller than their text", 14, 10, true, 2},
                      SplitCase{"overlapping text", 5, 10, true, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // spaces of the readable name are replaced.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The lines lie 25.6 units apart, more than the 15.6 that cuts a band of two columns, yet a lone
// column has no neighbour to form rows with.
TEST_F(BandsTest, OneColumnBandIsNeverSplit) {
    Paragraph({L"one", L"two", L"three"}, 50, 100, 40, 0);
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    SplitBandsIntoRows(text, &testkit::FakeMeasure, true);
    EXPECT_EQ(ColumnCounts(text), (std::vector<size_t>{1}));
}

// The first column alone would allow a cut between 114.4 and 130. The key gap of 0 makes the
// second column flowing text, which offers no cut there, and a cut needs a gap in every column.
TEST_F(BandsTest, ColumnWithoutGapKeepsTheBandWhole) {
    Paragraph({L"a1", L"a2"}, 50, 100, 30, 0);
    Paragraph({L"wrapped", L"cell"}, 200, 100, 30, 100, 0);  // fills the band top to bottom
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    SplitBandsIntoRows(text, &testkit::FakeMeasure, true);
    EXPECT_EQ(BandTexts(text), (std::vector<std::wstring>{L"a1 a2 | wrapped cell"}));
}

// The second column is free from 114.4 to 160, which covers both gaps of the first (114.4 to 130
// and 144.4 to 160), hence two cuts. The middle row holds `a2` alone, with no empty column behind
// it.
TEST_F(BandsTest, ThreeRowsCutInOrderAndEmptyColumnsDropped) {
    Paragraph({L"a1", L"a2", L"a3"}, 50, 100, 30, 0);
    Paragraph({L"b1", L"b3"}, 200, 100, 60, 100);  // nothing in the middle row
    ItemList& text = Collect();
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    SplitBandsIntoRows(text, &testkit::FakeMeasure, true);
    EXPECT_EQ(BandTexts(text), (std::vector<std::wstring>{L"a1 | b1", L"a2", L"a3 | b3"}));
}

// The y and height are fillers: the tests read only x and width.
RectF XGap(float from, float to) {
    return RectF{from, 1, to - from, 1};
}
RectF YGap(float from, float to) {
    return RectF{0, from, 0, to - from};
}

TEST(StructureGaps, IntersectionsKeepOverlapsInOrder) {
    GapList x{XGap(0, 10), XGap(20, 30)};
    IntersectGapsInX(x, {XGap(5, 25), XGap(30, 40)});  // touching at 30 is no overlap
    ASSERT_EQ(x.size(), 2u);
    EXPECT_FLOAT_EQ(x[0].x, 5);
    EXPECT_FLOAT_EQ(x[0].w, 5);
    EXPECT_FLOAT_EQ(x[1].x, 20);
    EXPECT_FLOAT_EQ(x[1].w, 5);

    GapList y{YGap(0, 10)};
    IntersectGapsInY(y, {YGap(10, 20)});
    EXPECT_TRUE(y.empty());

    // The entry already in `out` must be gone afterwards: the result replaces the list instead of
    // being appended.
    GapList out{XGap(0, 1)};
    SharedGapsInX(out, {XGap(0, 100)}, {XGap(50, 60), XGap(70, 80)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[1].x, 70);
}

// The outer gaps reach 1000 units past the area, which runs from 40 to 240: the first starts at 40
// - 1000 and the last ends at 240 + 1000. Between the columns only 70 to 100 is free.
TEST(StructureGaps, BandGapsReachBeyondTheAreaAndSkipTouchingColumns) {
    CTextLine band(kKindBlock);
    for (float x : {50.0f, 100.0f, 120.0f}) {
        auto* column = new CTextLine(kKindParagraph);
        column->x = x;
        column->w = 20;  // 50-70, 100-120 (touches the next), 120-140
        band.members.push_back(column);
    }
    const GapList gaps = BandColumnGaps(band, RectF{40, 0, 200, 100});
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_FLOAT_EQ(gaps[0].x, -960);
    EXPECT_FLOAT_EQ(gaps[1].x, 70);
    EXPECT_FLOAT_EQ(gaps[1].w, 30);
    EXPECT_FLOAT_EQ(gaps[2].x + gaps[2].w, 1240);
}

}  // namespace
