// The rules the data-structure builder draws from the white space of the text.

#include <cmath>

#include "layout/structure_rulings.h"
#include "layout/structure_tables.h"
#include "layout/table_grid.h"
#include "structure_test_util.h"

using namespace structuretest;

namespace {

// Fake measure at 12 points: lines are 14.4 high, a character 6 wide.
class RulingsTest : public StructureTest {
protected:
    void TearDown() override {
        area_.reset();
        StructureTest::TearDown();
    }

    // An area from (40, 90) to (250, 160) with its frame lines and the given extra lines.
    CMarkedArea& Area(std::initializer_list<PageGraphic*> extra = {}) {
        area_.reset(testkit::MakeTableArea({90, 160}, {40, 250}));
        for (PageGraphic* line : extra) {
            (line->ruling.horizontal ? area_->horizontalLines : area_->verticalLines)
                .push_back(line);
        }
        SortLinesByTop(area_->horizontalLines);
        SortLinesByLeft(area_->verticalLines);
        return *area_;
    }

    // Arranges the area text as the builder does and draws the rulings.
    void Rulings(CMarkedArea& area, bool keepFlowing = true) {
        ItemList& text = Collect(RectOf(area));
        MergeOverlappingBands(text);
        MergeBandColumns(text);
        SplitBandsIntoRows(text, &testkit::FakeMeasure, keepFlowing);
        BuildStructureRulings(text, area);
    }

    // Two rows of two words: a1 b1 at y 100, a2 b2 at y 130.
    void TwoByTwo() {
        Block(L"a1", 50, 100, 0);
        Block(L"b1", 150, 100, 1);
        Block(L"a2", 50, 130, 2);
        Block(L"b2", 150, 130, 3);
    }

    std::vector<RectF> Verticals() const {
        std::vector<RectF> boxes;
        for (const PageGraphic* line : area_->verticalLines) boxes.push_back(LineBox(*line));
        return boxes;
    }

    std::unique_ptr<CMarkedArea> area_;
};

void ExpectBox(const RectF& box, float x, float y, float w, float h) {
    EXPECT_NEAR(box.x, x, 0.01);
    EXPECT_NEAR(box.y, y, 0.01);
    EXPECT_NEAR(box.w, w, 0.01);
    EXPECT_NEAR(box.h, h, 0.01);
}

TEST_F(RulingsTest, BorderlessRowsAndColumnsGetRulesBetweenThem) {
    TwoByTwo();
    CMarkedArea& area = Area();
    Rulings(area);
    // The row rule lies in the middle of the white space between the rows; the column rule in
    // the middle of the gap between the columns, made for the first row group and stretched
    // through the second.
    ASSERT_EQ(area.horizontalLines.size(), 3u);
    ExpectBox(LineBox(**std::next(area.horizontalLines.begin())), 40, 122.2f, 210, 1);
    const std::vector<RectF> verticals = Verticals();
    ASSERT_EQ(verticals.size(), 3u);
    ExpectBox(verticals[1], 106, 90, 1, 70);
    std::unique_ptr<CLogicTable> table(CreateLogicTable(area));
    ASSERT_TRUE(table);
    BuildTableCells(*table, area);
    EXPECT_EQ(CellSpans(*table),
              (std::vector<std::string>{"r1c1-r1c1", "r1c2-r1c2", "r2c1-r2c1", "r2c2-r2c2"}));
}

TEST_F(RulingsTest, SingleBandIsOneRowGroup) {
    Block(L"a1", 50, 100, 0);
    Block(L"b1", 150, 100, 1);
    CMarkedArea& area = Area();
    Rulings(area);
    EXPECT_EQ(area.horizontalLines.size(), 2u);
    ASSERT_EQ(Verticals().size(), 3u);
    ExpectBox(Verticals()[1], 106, 90, 1, 70);
}

TEST_F(RulingsTest, GapOfOneUnitOrLessMakesNoColumn) {
    Block(L"aa", 50, 100, 0);     // 50 to 62
    Block(L"bb", 62.8f, 100, 1);  // 0.8 to its right
    CMarkedArea& area = Area();
    Rulings(area);
    EXPECT_EQ(Verticals().size(), 2u);
}

TEST_F(RulingsTest, GapAtTheBorderAddsNothing) {
    Block(L"a1", 50, 100, 0);  // 10 units of margin inside the left frame line
    CMarkedArea& area = Area();
    Rulings(area);
    EXPECT_EQ(Verticals().size(), 2u);
}

TEST_F(RulingsTest, ExistingRowLineIsStretchedAndItsTwinDeleted) {
    TwoByTwo();
    CMarkedArea& area = Area({AreaLine(60, 119, 100, 1), AreaLine(40, 121, 210, 1)});
    Rulings(area);
    ASSERT_EQ(area.horizontalLines.size(), 3u);
    ExpectBox(LineBox(**std::next(area.horizontalLines.begin())), 40, 119, 210, 1);
}

TEST_F(RulingsTest, FlowingTextBetweenBandsMakesNoRowRule) {
    Block(L"a1", 50, 100, 0);
    Block(L"b1", 150, 100, 1);
    Block(L"b1more", 150, 118, 2);  // continues b1 on the next line
    Block(L"a2", 50, 140, 10);
    Block(L"b2", 150, 140, 11);
    CMarkedArea& area = Area();
    Rulings(area);
    std::unique_ptr<CLogicTable> table(CreateLogicTable(area));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->ColumnCount(), 2);
}

struct SegmentCase {
    const char* name;
    std::vector<RectF> lines;  // existing vertical lines at x 100
    std::vector<RectF> after;  // the lines at the separator afterwards
};

class Segments : public RulingsTest, public ::testing::WithParamInterface<SegmentCase> {};

// Row groups: 90 to 122.2 and 122.2 to 160.
TEST_P(Segments, LineAtTheSeparator) {
    const SegmentCase& c = GetParam();
    TwoByTwo();
    CMarkedArea& area = Area();
    for (const RectF& r : c.lines) area.verticalLines.push_back(AreaLine(r.x, r.y, r.w, r.h));
    SortLinesByLeft(area.verticalLines);
    Rulings(area);
    std::vector<RectF> inner = Verticals();
    inner.erase(inner.begin());
    inner.pop_back();
    ASSERT_EQ(inner.size(), c.after.size()) << c.name;
    for (size_t k = 0; k < inner.size(); ++k) {
        const RectF& want = c.after[k];
        ExpectBox(inner[k], want.x, want.y, want.w, want.h);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Segments,
    ::testing::Values(
        SegmentCase{"across every group", {{100, 90, 1, 70}}, {{100, 90, 1, 70}}},
        SegmentCase{"from inside down", {{100, 130, 1, 30}}, {{100, 90, 1, 70}}},
        SegmentCase{"two pieces joined", {{100, 90, 1, 20}, {100, 135, 1, 25}}, {{100, 90, 1, 70}}},
        SegmentCase{"short piece inside dropped",
                    {{100, 90, 1, 70}, {100, 135, 1, 10}},
                    {{100, 90, 1, 70}}}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(RulingsTest, TextAcrossASeparatorSpansTheColumns) {
    // The wrapped first column of the second row shows the column boundary; the heading runs
    // across it.
    Block(L"Heading across both", 50, 100, 0);
    Paragraph({L"a2", L"a2more"}, 50, 125, 16, 10, 0);
    Paragraph({L"b2", L"b2 again"}, 150, 125, 16, 20);
    CMarkedArea& area = Area();
    Rulings(area);
    std::unique_ptr<CLogicTable> table(CreateLogicTable(area));
    ASSERT_TRUE(table);
    BuildTableCells(*table, area);
    EXPECT_EQ(CellSpans(*table), (std::vector<std::string>{"r1c1-r1c2", "r2c1-r2c1", "r2c2-r2c2"}));
}

TEST_F(RulingsTest, LineStartingInsideTheLowerGroupIsStretchedToItsTop) {
    // As above, with a rule at the boundary from inside the second row group down: the heading
    // keeps the first group free of it, the second group's top becomes its top.
    Block(L"Heading across both", 50, 100, 0);
    Paragraph({L"a2", L"a2more"}, 50, 125, 16, 10, 0);
    Paragraph({L"b2", L"b2 again"}, 150, 125, 16, 20);
    CMarkedArea& area = Area({AreaLine(118, 130, 1, 30)});
    Rulings(area);
    const std::vector<RectF> verticals = Verticals();
    ASSERT_EQ(verticals.size(), 3u);
    ExpectBox(verticals[1], 118, 119.7f, 1, 40.3f);
}

TEST(StructureRulingTests, ColumnsBetweenGapsAndTheirFlow) {
    CTextLine band(kKindBlock);
    for (float x : {50.0f, 100.0f, 150.0f}) {
        auto* column = new CTextLine(kKindParagraph);
        column->x = x;
        column->w = 20;
        band.members.push_back(column);
    }
    const auto between = CollectColumnsBetweenGaps(RectF{0, 1, 70, 1}, RectF{120, 1, 30, 1}, band);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_FLOAT_EQ(between[0]->x, 100);
    // The left gap ending exactly half a unit into a column collects nothing.
    EXPECT_TRUE(
        CollectColumnsBetweenGaps(RectF{0, 1, 100.5f, 1}, RectF{120, 1, 30, 1}, band).empty());
    EXPECT_FALSE(TextFlowsOn({}, between));
}

}  // namespace
