// The text-structure builders through the detection drivers: an area the user marked, and the
// page search inside a framed table.

#include "layout/table_detection.h"
#include "structure_test_util.h"

using namespace structuretest;

namespace {

enum Method { kBorder, kStructure, kIndividual };

// A borderless table of three rows; the note of the second row wraps onto a second line.
//   Name    Amount  Note
//   Apples  12.50   Fresh
//                   crop
//   Pears   8.00    Old
class StructureDetectionTest : public StructureTest {
protected:
    void SetUp() override {
        StructureTest::SetUp();
        Block(L"Name", 50, 100, 0);
        Block(L"Amount", 150, 100, 1);
        Block(L"Note", 250, 100, 2);
        Block(L"Apples", 50, 130, 3);
        Block(L"12.50", 150, 130, 4);
        Block(L"Fresh", 250, 130, 5);  // one-line blocks, as text collection leaves them
        Block(L"crop", 250, 146, 6);
        Block(L"Pears", 50, 170, 7);
        Block(L"8.00", 150, 170, 8);
        Block(L"Old", 250, 170, 9);
    }
    void TearDown() override {
        area_.reset();
        StructureTest::TearDown();
    }

    const CLogicTable* Analyze(Method method, const RectF& rect = {40, 90, 300, 110}) {
        area_ = std::make_unique<CMarkedArea>();
        SetRect(*area_, rect);
        DetectTableInArea(*area_, page(), method != kBorder, method == kIndividual);
        return area_->table;
    }

    void Frame() {
        AddRule(*builder_, 40, 90, 340, 90);
        AddRule(*builder_, 40, 200, 340, 200);
        AddRule(*builder_, 40, 90, 40, 200);
        AddRule(*builder_, 340, 90, 340, 200);
    }

    std::unique_ptr<CMarkedArea> area_;
};

TEST_F(StructureDetectionTest, MarkedAreaByEachMethod) {
    const CLogicTable* border = Analyze(kBorder);
    ASSERT_TRUE(border);
    EXPECT_EQ(CellSpans(*border), (std::vector<std::string>{"r1c1-r1c1"}));

    const CLogicTable* structure = Analyze(kStructure);
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->RowCount(), 3);  // the wrapped note stays in its row
    EXPECT_EQ(structure->ColumnCount(), 3);
    EXPECT_EQ(structure->cells.size(), 9u);

    const CLogicTable* individual = Analyze(kIndividual);
    ASSERT_TRUE(individual);
    EXPECT_EQ(individual->RowCount(), 4);  // one row per visual line
    EXPECT_EQ(individual->ColumnCount(), 3);
    EXPECT_EQ(individual->cells.size(), 12u);
    // The area text is a copy: the page keeps its words.
    EXPECT_EQ(PageWords(page()).size(), 10u);
}

TEST_F(StructureDetectionTest, AreaLinesAreSortedAndOwnedByTheArea) {
    const CLogicTable* table = Analyze(kStructure);
    ASSERT_TRUE(table);
    float previous = -1e9f;
    for (const PageGraphic* line : area_->verticalLines) {
        EXPECT_GE(line->ruling.x, previous);
        previous = line->ruling.x;
    }
    // Analysing again replaces the lines and the table.
    Analyze(kIndividual);
    ASSERT_TRUE(area_->table);
}

TEST_F(StructureDetectionTest, BothFlagsChooseIndividualData) {
    area_ = std::make_unique<CMarkedArea>();
    SetRect(*area_, RectF{40, 90, 300, 110});
    DetectTableInArea(*area_, page(), true, true);
    ASSERT_TRUE(area_->table);
    EXPECT_EQ(area_->table->RowCount(), 4);
}

TEST_F(StructureDetectionTest, AreaWithoutTextIsOneCell) {
    for (Method method : {kStructure, kIndividual}) {
        const CLogicTable* table = Analyze(method, {400, 300, 100, 50});
        ASSERT_TRUE(table);
        EXPECT_EQ(CellSpans(*table), (std::vector<std::string>{"r1c1-r1c1"}));
    }
    // A degenerate area gives no crash, whatever it gives.
    Analyze(kStructure, {400, 300, 0, 0});
    Analyze(kIndividual, {400, 300, 0, 0});
}

TEST_F(StructureDetectionTest, FramedBorderlessTableOnThePage) {
    Frame();
    GroupList none;
    DetectTables(page(), none, false, false);
    EXPECT_TRUE(page().tableAreas.empty());  // a frame is no table

    DetectTables(page(), none, true, false);
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CLogicTable& table = *page().tableAreas[0]->table;
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(CellText(*CellAt(table, 1, 2)), L"Amount");
    EXPECT_EQ(CellText(*CellAt(table, 2, 3)), L"Fresh / crop");
    EXPECT_EQ(CellText(*CellAt(table, 3, 1)), L"Pears");
    EXPECT_TRUE(PageWords(page()).empty());
}

TEST_F(StructureDetectionTest, FramedTableByIndividualData) {
    Frame();
    GroupList none;
    DetectTables(page(), none, false, true);
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CLogicTable& table = *page().tableAreas[0]->table;
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(CellText(*CellAt(table, 3, 3)), L"crop");
}

}  // namespace
