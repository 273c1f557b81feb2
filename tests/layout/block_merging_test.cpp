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
