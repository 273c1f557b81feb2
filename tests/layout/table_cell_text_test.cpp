/*
 * Checks how the words of a page move into the cells of a table laid over them. Fill builds the
 * table, collects copies of the text blocks in its area, lets the cells take what belongs to them
 * and then removes the taken words from the page. The tests compare the cells' text with the words
 * left on the page: a word should end up in one of the two places. The fixture counts live words
 * around each test, so a word that is leaked shows up as a difference.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/cell_text.h"
#include "model/geometry.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

// Fills a table over the page's text as the drivers do, and checks that every word is freed
// exactly once when the page and the table go.
class CellTextTest : public ::testing::Test {
protected:
    void SetUp() override { wordsBefore_ = CTextWord::LiveCount(); }
    // The table goes as well as the page before the count is compared, because words taken into
    // cells belong to the table by then.
    void TearDown() override {
        table_.reset();
        builder_.reset();
        EXPECT_EQ(CTextWord::LiveCount(), wordsBefore_);
    }

    CTextPage& page() { return builder_->page(); }

    CLogicTable& Fill(const std::vector<float>& rows, const std::vector<float>& columns) {
        table_.reset(testkit::MakeGridTable(rows, columns));
        CMarkedArea area;
        SetRect(area, RectOf(*table_));
        ItemList areaText;
        // The order matters from here on: the copies are collected first, the cells are filled
        // from them, and the page drops words only once the cells have taken theirs.
        CollectAreaText(page(), RectOf(area), areaText);
        const ColourTable colours;
        FillTableCells(*table_, areaText, area, {}, nullptr, colours);
        RemoveTakenWords(areaText, page().items);
        return *table_;
    }

    std::unique_ptr<PageBuilder> builder_ = std::make_unique<PageBuilder>();
    std::unique_ptr<CLogicTable> table_;
    int64_t wordsBefore_ = 0;
};

TEST_F(CellTextTest, LineRunningPastTheCellIsSplitAtItsRightEdge) {
    // A character is 6 wide, so each word takes 24 and each blank 6. The centre of the third word,
    // 192, is left of the edge at 200 and that of the fourth, 222, is right of it, so the cut
    // falls between them.
    AddTextBlock(*builder_, L"aaaa bbbb cccc dddd", 120, 105);  // centres 132 162 192 222
    CLogicTable& table = Fill({100, 130}, {100, 200});
    EXPECT_EQ(CellText(*table.cells[0]), L"aaaa bbbb cccc");
    EXPECT_EQ(PageWords(page()), std::vector<std::wstring>{L"dddd"});
    ASSERT_EQ(page().items.size(), 1u);
    EXPECT_FLOAT_EQ(page().items.front()->x, 210);  // the block's box follows its words
}

// The first word runs from 175 to 235 and so begins inside the first cell, but its centre at 205
// is past the edge at 200. The centre decides, and the first cell gets no content at all.
TEST_F(CellTextTest, LineStartingPastTheFirstCellGoesToTheNext) {
    AddTextBlock(*builder_, L"xxxxxxxxxx yy", 175, 105);  // first centre 205
    CLogicTable& table = Fill({100, 130}, {100, 200, 300});
    EXPECT_EQ(table.cells[0]->content, nullptr);
    EXPECT_EQ(CellText(*table.cells[1]), L"xxxxxxxxxx yy");
    EXPECT_TRUE(page().items.empty());
}

TEST_F(CellTextTest, WordsLeftOfTheCellStayWithTheirBlock) {
    // A block that the cells before this one left behind: only its words over the cell move.
    std::unique_ptr<CTextLine> block(MakeTextBlock(L"llll rrrr ssss", 60, 105));  // 72 102 132
    const RectF cell{100, 100, 100, 30};
    EXPECT_TRUE(BlockReachesIntoCell(*block, cell));
    // The block spans 60 to 144 and the cell 100 to 200, so it reaches beyond the cell on the left
    // side only.
    EXPECT_TRUE(BlockReachesBeyondCell(*block, cell));
    std::unique_ptr<CTextLine> part(SplitBlockAtCellRight(cell, *block));
    ASSERT_TRUE(part);
    // The split does not make the part the owner by itself here; without this flag the two moved
    // words would not be freed with it and the count in TearDown would differ.
    dynamic_cast<CTextLineCopy&>(*part).ownsWords = true;  // the words moved out of `block`
    EXPECT_EQ(ItemWords(*part), (std::vector<std::wstring>{L"rrrr", L"ssss"}));
    EXPECT_EQ(ItemWords(*block), std::vector<std::wstring>{L"llll"});

    std::unique_ptr<CTextLine> left(MakeTextBlock(L"llll", 60, 105));
    EXPECT_FALSE(BlockReachesIntoCell(*left, cell));
}

// A spreadsheet's short right-aligned value and the next cell's text, one line for the engine:
// the line is cut at the border, however little of it the value's cell holds.
TEST_F(CellTextTest, LineCrossingABorderIsCutThereEachWordToItsCell) {
    // The numbers beside the cases say how much of the line's width lies in the first cell. In the
    // second case the line starts at 178 and is 20 characters or 120 wide, of which 22 lie before
    // the border at 200; "128" has its centre at 187 and the next word starts at 202.
    const struct {
        const wchar_t* line;
        float x;
        const wchar_t* value;
        const wchar_t* text;
    } cases[] = {
        {L"0 bbbbbbb ffffff qqqqq oooooo", 190, L"0", L"bbbbbbb ffffff qqqqq oooooo"},  // 10 of 174
        {L"128 lllll oo nnnnnnn", 178, L"128", L"lllll oo nnnnnnn"},                    // 22 of 120
        {L"aaa bbb", 110, L"aaa bbb", L""},  // wholly in the first
    };
    for (const auto& c : cases) {
        // A new page for each case keeps the words of the case before from being collected again.
        builder_ = std::make_unique<PageBuilder>();
        AddTextBlock(*builder_, c.line, c.x, 105);
        CLogicTable& table = Fill({100, 130}, {100, 200, 400});
        EXPECT_EQ(CellText(*table.cells[0]), c.value) << c.line;
        EXPECT_EQ(CellText(*table.cells[1]), c.text) << c.line;
        EXPECT_TRUE(page().items.empty()) << c.line;
    }
}

TEST_F(CellTextTest, PiecesSideBySideBecomeOneLineLeftFirst) {
    // The right piece is added first, so the result shows that the position on the line sets the
    // order, whether its key follows the left one directly (0, 1) or after a gap (0, 5).
    for (int rightKey : {5, 1}) {  // apart in reading order, or running on
        builder_ = std::make_unique<PageBuilder>();
        AddTextBlock(*builder_, L"right", 150, 105, rightKey);
        AddTextBlock(*builder_, L"left", 110, 105, 0);
        CLogicTable& table = Fill({100, 130}, {100, 200});
        EXPECT_EQ(CellText(*table.cells[0]), L"left right") << rightKey;
        EXPECT_TRUE(page().items.empty());
    }
}

TEST_F(CellTextTest, OverprintedLineAppearsOnceAndItsCopyIsDeleted) {
    AddTextBlock(*builder_, L"dup", 110, 105, 0);
    AddTextBlock(*builder_, L"dup", 110, 105, 1);
    // Taken before the table is filled: two words are on the page here, and just one may be alive
    // afterwards. The overprinted word has to be deleted, not merely left out of the cell's text.
    const int64_t pageWords = CTextWord::LiveCount() - wordsBefore_;
    CLogicTable& table = Fill({100, 130}, {100, 200});
    EXPECT_EQ(CellText(*table.cells[0]), L"dup");
    EXPECT_TRUE(page().items.empty());
    EXPECT_EQ(CTextWord::LiveCount() - wordsBefore_, pageWords - 1);
}

// The lower line is added first and "other" has a key between the two lines of the first cell.
// Neither may matter: the height orders the lines, and the neighbour's text does not come between
// them.
TEST_F(CellTextTest, StackedLinesBecomeContentLinesTopToBottom) {
    AddTextBlock(*builder_, L"second", 110, 125, 3);
    AddTextBlock(*builder_, L"first", 110, 105, 0);
    AddTextBlock(*builder_, L"other", 210, 105, 1);
    CLogicTable& table = Fill({100, 150}, {100, 200, 300});
    EXPECT_EQ(CellText(*table.cells[0]), L"first / second");
    EXPECT_EQ(CellText(*table.cells[1]), L"other");
    auto* content = dynamic_cast<CTextLineCopy*>(table.cells[0]->content);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->ownsWords);
    EXPECT_FLOAT_EQ(content->y, 105);
    for (const CTextBase* line : content->members) {
        for (const CTextBase* word : dynamic_cast<const CTextLine*>(line)->children) {
            // Each word in a cell carries this mark in place of its reading order key.
            EXPECT_EQ(dynamic_cast<const CTextWord*>(word)->orderKey, kWordTakenIntoCell);
        }
    }
    EXPECT_TRUE(page().items.empty());
}

TEST_F(CellTextTest, BlockOfTwoParagraphsStaysPageText) {
    CTextLine* block = AddTextBlock(*builder_, L"one", 110, 105);
    CTextLine* second = MakeTextBlock(L"two", 110, 115);
    // Moving the paragraph over leaves the second block empty, so deleting that block does not
    // take the paragraph along.
    block->members.splice(block->members.end(), second->members);
    delete second;
    // Both lines lie inside the cell, so it is the second paragraph and not the position that
    // keeps the block out.
    CLogicTable& table = Fill({100, 130}, {100, 200});
    EXPECT_EQ(table.cells[0]->content, nullptr);
    EXPECT_EQ(PageWords(page()), (std::vector<std::wstring>{L"one", L"two"}));
}

TEST_F(CellTextTest, CellsOutsideTheGridAreSkipped) {
    AddTextBlock(*builder_, L"kept", 110, 105);
    table_.reset(testkit::MakeGridTable({100, 130}, {100, 200}));
    // Fill is not used here because the cell must be altered between building the table and
    // filling it. With a single column, a last column of 2 has no right edge to look up, so the
    // cell is passed over and its text stays on the page.
    table_->cells[0]->lastColumn = 2;  // reaches past the last column edge
    CMarkedArea area;
    ItemList areaText;
    CollectAreaText(page(), RectF{100, 100, 100, 30}, areaText);
    const ColourTable colours;
    FillTableCells(*table_, areaText, area, {}, nullptr, colours);
    RemoveTakenWords(areaText, page().items);
    EXPECT_EQ(table_->cells[0]->content, nullptr);
    EXPECT_EQ(PageWords(page()), std::vector<std::wstring>{L"kept"});
}

TEST_F(CellTextTest, FirstLineHeightFallsBackToTheBlock) {
    std::unique_ptr<CTextLine> block(MakeTextBlock(L"word", 0, 0));
    EXPECT_FLOAT_EQ(FirstLineHeight(*block), 14.4f);
    CTextLine empty(kKindBlock);
    empty.h = 9;
    // The paragraph has no line to measure, so the height comes from the block's own box, 9.
    empty.members.push_back(new CTextLine(kKindParagraph));
    EXPECT_FLOAT_EQ(FirstLineHeight(empty), 9);
}

}  // namespace
