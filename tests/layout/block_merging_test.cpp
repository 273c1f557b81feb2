#include "layout/block_merging.h"

#include <gtest/gtest.h>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

TEST(InsertTablesIntoBlocks, EachTableBecomesABlockInAreaOrder) {
    PageBuilder builder;
    std::vector<CLogicTable*> tables;
    for (int k = 0; k < 3; ++k) {
        const float top = 300.0f - 100.0f * static_cast<float>(k);
        tables.push_back(MakeGridTable({top, top + 20, top + 40}, {50, 100, 150}));
        AddTableArea(builder.page(), tables.back());
    }
    InsertTablesIntoBlocks(builder.page(), false);
    CTextPage& page = builder.page();
    EXPECT_TRUE(page.tableAreas.empty());
    ASSERT_EQ(page.items.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        CTextLine* block = Nth(page.items, k);
        EXPECT_EQ(block->kind, kKindBlock);
        CTextLine* para = FirstMemberLine(block);
        ASSERT_NE(para, nullptr);
        EXPECT_EQ(para->kind, kKindParagraph);
        ASSERT_EQ(para->members.size(), 1u);
        EXPECT_EQ(para->members.front(), tables[k]);
        EXPECT_EQ(tables[k]->firstWordIndex, 65535);
        EXPECT_FLOAT_EQ(block->y, tables[k]->y);
        EXPECT_FLOAT_EQ(para->h, tables[k]->h);
    }
}

TEST(InsertTablesIntoBlocks, OcrTablesGetOneFontSize) {
    PageBuilder builder;
    CLogicTable* table = MakeGridTable({0, 20, 40}, {0, 50, 100}, true);
    CTextWord* odd = FirstWord(table->cells[1]->content);
    odd->font.size = 20;
    AddTableArea(builder.page(), table);
    InsertTablesIntoBlocks(builder.page(), true);
    for (LogicTableCell* cell : table->cells)
        EXPECT_FLOAT_EQ(FirstWord(cell->content)->font.size, 12);
}

TEST(InsertTablesIntoBlocks, AreaWithoutTableIsSkipped) {
    PageBuilder builder;
    builder.page().tableAreas.push_back(new CMarkedArea);  // destroyed with the list entry
    InsertTablesIntoBlocks(builder.page(), false);
    EXPECT_TRUE(builder.page().items.empty());
    EXPECT_TRUE(builder.page().tableAreas.empty());
}

TEST(MergeOverlappingBlocks, TableBlockIsAbsorbedAfterTheTextBelow) {
    PageBuilder builder;
    CLogicTable* table = MakeGridTable({100, 125, 150}, {50, 100, 300});
    AddTableArea(builder.page(), table);
    InsertTablesIntoBlocks(builder.page(), false);
    CTextLine* text = AddCollectedLine(builder, L"under the table", 320, 140);
    MergeOverlappingBlocks(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(FirstMemberLine(block)->members.front(), text);
    EXPECT_EQ(Nth(block->members, 1)->members.front(), table);
    EXPECT_FLOAT_EQ(block->y, 100);
    EXPECT_FLOAT_EQ(block->y + block->h, 154.4f);
}

TEST(MergeOverlappingBlocks, OnlyVerticalOverlapOverOnePointCounts) {
    PageBuilder builder;
    CTextLine* left = AddCollectedLine(builder, L"left", 50, 100);
    AddCollectedLine(builder, L"far right", 400, 105);  // overlaps: merged into left's block
    AddCollectedLine(builder, L"below", 50, 118.5f);    // 0.9 points into the union: apart
    MergeOverlappingBlocks(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 2u);
    CTextLine* first = Nth(page.items, 0);
    EXPECT_EQ(FirstMemberLine(first)->members.front(), left);
    EXPECT_EQ(first->members.size(), 2u);
}

// A collected line of one word of the size whose baseline stands at `baseline`, its box a line
// of the fake measure's height with its baseline at four fifths of it.
CTextLine* AddLineOnBaseline(PageBuilder& builder, const std::wstring& text, float x,
                             float baseline, float size) {
    CTextLine* line = AddCollectedLine(builder, text, x, baseline - 0.96f * size, SizedFont(size));
    for (CTextBase* child : line->children) AsWord(child)->baseline = baseline;
    return line;
}

// A smaller word between two words of an 11-point line on its baseline at 110, set the raise
// over it (under it where negative) with its box reaching the line's: a label further off than
// a script stands is a block of its own, an exponent, a label of the line's size or a note in
// the margin beside the line joins it.
TEST(MergeOverlappingBlocks, LabelsOffTheLineStayApartScriptsJoin) {
    struct Case {
        const char* name;
        float size;
        float raise;
        float x;
        size_t blocks;
    };
    const Case cases[] = {
        {"label 0.8 em over the line", 8, 8.8f, 70, 2},
        {"label 0.65 em under the line", 8, -7.15f, 70, 2},
        {"exponent 0.4 em over the line", 8, 4.4f, 70, 1},
        {"text of the line's size 0.8 em over it", 11, 8.8f, 70, 1},
        {"note 0.8 em over the line in the margin before it", 8, 8.8f, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageBuilder builder;
        AddLineOnBaseline(builder, L"A", 50, 110, 11);
        AddLineOnBaseline(builder, L"label", c.x, 110 - c.raise, c.size);
        AddLineOnBaseline(builder, L"B", 120, 110, 11);
        MergeOverlappingBlocks(builder.page());
        EXPECT_EQ(builder.page().items.size(), c.blocks);
    }
}

TEST(MergeBlockLines, HorizontallyOverlappingParagraphsMerge) {
    CTextLine* a = MakeTextLine(L"one", 50, 100);
    CTextLine* b = MakeTextLine(L"two", 60, 120);
    CTextLine* c = MakeTextLine(L"three", 300, 100);
    std::unique_ptr<CTextLine> block(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {c}), MakeContainer(kKindParagraph, {b}),
                     MakeContainer(kKindParagraph, {a})}));
    MergeBlockLines(*block);
    ASSERT_EQ(block->members.size(), 2u);
    CTextLine* first = Nth(block->members, 0);
    EXPECT_EQ(LineTexts(first), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_FLOAT_EQ(first->x, 50);
    EXPECT_FLOAT_EQ(first->y, 100);
    EXPECT_EQ(LineTexts(Nth(block->members, 1)), std::vector<std::wstring>{L"three"});
}

}  // namespace
