// The regular grid of the individual-data builder.

#include "layout/individual_grid.h"
#include "layout/structure_tables.h"
#include "layout/table_grid.h"
#include "structure_test_util.h"

using namespace structuretest;

namespace {

// Fake measure at 12 points: lines are 14.4 high, a character 6 wide.
class IndividualGridTest : public StructureTest {
protected:
    // Frees the table and then the area before the base fixture is torn down.
    void TearDown() override {
        table_.reset();
        area_.reset();
        StructureTest::TearDown();
    }

    // Replaces the area of an earlier call, so a reference returned before is no longer valid
    // afterwards.
    CMarkedArea& Area(const std::vector<float>& rows, const std::vector<float>& columns) {
        area_.reset(testkit::MakeTableArea(rows, columns));
        return *area_;
    }

    // Collects the text inside the area's box and runs the complete builder on it. The fixture
    // keeps the table, so the pointer is valid until the next Build, and it is null when no table
    // comes out.
    CLogicTable* Build(CMarkedArea& area) {
        table_.reset(BuildTableFromIndividualData(Collect(RectOf(area)), area, page()));
        return table_.get();
    }

    std::unique_ptr<CMarkedArea> area_;
    std::unique_ptr<CLogicTable> table_;
};

TEST_F(IndividualGridTest, WithoutTextTheEdgesAreTheDistinctLines) {
    // The lines at 90 and 92 are too close to be two edges. The first one stands for both, which
    // leaves one row from 90 to 160.
    CMarkedArea& area = Area({90, 92, 160}, {40, 250});
    const CLogicTable* table = Build(area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowEdges, (std::vector<float>{90, 160}));
    EXPECT_EQ(table->columnEdges, (std::vector<float>{40, 250}));
    EXPECT_EQ(CellSpans(*table), (std::vector<std::string>{"r1c1-r1c1"}));
}

TEST_F(IndividualGridTest, EveryVisualLineIsARowEvenWhenItsTextFlowsOn) {
    // The paragraph's second line gets a row of its own although it belongs to the same cell text.
    // With the line of a2 and b2 that makes three rows by two columns, six cells.
    Paragraph({L"a1", L"a1more"}, 50, 100, 16, 0, 0);  // a wrapped cell
    Block(L"b1", 150, 100, 2);
    Block(L"a2", 50, 136, 3);
    Block(L"b2", 150, 136, 4);
    CMarkedArea& area = Area({90, 160}, {40, 250});
    const CLogicTable* table = Build(area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 3);
    EXPECT_EQ(table->ColumnCount(), 2);
    EXPECT_EQ(table->cells.size(), 6u);
    for (const PageGraphic* line : area.horizontalLines) {
        // Row lines span the full area, 40 to 250, whether they were there before or were added by
        // the builder.
        EXPECT_FLOAT_EQ(line->ruling.x, 40);
        EXPECT_FLOAT_EQ(line->ruling.w, 210);
    }
}

TEST_F(IndividualGridTest, ExistingRowLineInTheWindowIsStretchedAndTwinsDeleted) {
    Block(L"a1", 50, 100, 0);
    Block(L"b1", 150, 100, 1);
    Block(L"a2", 50, 130, 2);
    Block(L"b2", 150, 130, 3);
    CMarkedArea& area = Area({90, 160}, {40, 250});
    // The first text line ends at 114.4 and the next starts at 130, so both 119 and 121 lie in the
    // gap between the rows. Only 119 remains, as an edge and in the area's list.
    auto* partial = AreaLine(40, 119, 210, 1);
    area.horizontalLines.push_back(partial);
    area.horizontalLines.push_back(AreaLine(40, 121, 210, 1));
    // The new lines were appended behind the one at 160, so the list has to be put back in order
    // before the build.
    SortLinesByTop(area.horizontalLines);
    const CLogicTable* table = Build(area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowEdges, (std::vector<float>{90, 119, 160}));
    EXPECT_EQ(area.horizontalLines.size(), 3u);
}

TEST_F(IndividualGridTest, MarginGapGivesAnEdgeUnlessALineIsNear) {
    Block(L"a1", 80, 100, 0);   // 80 to 92
    Block(L"b1", 150, 100, 1);  // 150 to 162
    // No vertical line at all: the margins and the gap between the words become edges.
    CMarkedArea& area = Area({90, 160}, {40, 250});
    for (PageGraphic* line : area.verticalLines) delete line;
    area.verticalLines.clear();
    // These pointed at lines just deleted and must not outlive them.
    area.leftLine = area.rightLine = nullptr;
    RowPairList pairs;
    GapList gaps;
    ItemList& text = Collect(RectOf(area));
    // The builder's steps are run one by one here, in the order bands, columns, rows, gaps, so
    // that the pairs and gaps can be inspected and used again for the second grid.
    MergeOverlappingBands(text);
    MergeBandColumns(text);
    SplitBandsIntoRows(text, &testkit::FakeMeasure, false);
    CollectGapsAndRowPairs(text, area, pairs, gaps);
    EXPECT_TRUE(pairs.empty());
    table_.reset(BuildIndividualDataGrid(text, area, pairs, gaps));
    ASSERT_TRUE(table_);
    // Each edge is the middle of a blank stretch: 40 to 80 gives 60, 92 to 150 gives 121, and 162
    // to 250 gives 206.
    EXPECT_EQ(table_->columnEdges, (std::vector<float>{60, 121, 206}));

    // With the frame back, the margins straighten the frame lines and add nothing.
    CMarkedArea& framed = Area({90, 160}, {40, 250});
    table_.reset(BuildIndividualDataGrid(text, framed, pairs, gaps));
    ASSERT_TRUE(table_);
    EXPECT_EQ(table_->columnEdges, (std::vector<float>{40, 121, 250}));
}

// A single line of text has no gap between rows, and with the horizontal lines gone nothing else
// gives a row edge. The column lines alone must not produce a table.
TEST_F(IndividualGridTest, NoEdgeInADirectionGivesNoTable) {
    Block(L"a1", 50, 100, 0);
    CMarkedArea& area = Area({90, 160}, {40, 250});
    for (PageGraphic* line : area.horizontalLines) delete line;
    area.horizontalLines.clear();
    area.topLine = area.bottomLine = nullptr;
    EXPECT_EQ(Build(area), nullptr);
}

}  // namespace
