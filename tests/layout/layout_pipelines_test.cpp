/*
 * Each test builds a small page by hand, runs a layout pipeline on it and inspects the tree left
 * behind: which blocks and paragraphs exist, in what order, and what went to the page's text
 * boxes. The first two tests loop over the four pipelines in kPipelines; the others each pin one
 * pipeline. Tables, and in several tests lines and paragraphs, are compared by pointer, so a
 * pipeline that replaced an object by an equal copy would fail. The pointers are therefore taken
 * while the page is built and looked up again after the run.
 */
#include "layout/layout_pipelines.h"

#include <gtest/gtest.h>

#include "layout/rect_ops.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

using Pipeline = void (*)(CTextPage&);

// Only results that must not depend on the pipeline are checked through this array. A pipeline
// added here has to pass both tests that loop over it.
const Pipeline kPipelines[] = {&LayoutFlowPage, &LayoutTextBoxPage, &LayoutOcrTextBoxPage,
                               &LayoutOcrFlowPage};

// Each table must end up alone in its own block and paragraph, and its area must be gone from
// tableAreas, or the table would be reachable from two places.
TEST(LayoutPipelines, PageWithOnlyTablesGetsOneBlockPerTable) {
    for (Pipeline pipeline : kPipelines) {
        PageBuilder builder;
        // The first list holds the row edges, the second the column edges: this table covers y 100
        // to 140 and x 50 to 150.
        CLogicTable* t1 = MakeGridTable({100, 120, 140}, {50, 100, 150});
        CLogicTable* t2 = MakeGridTable({300, 320, 340}, {50, 100, 150});
        AddTableArea(builder.page(), t1);
        AddTableArea(builder.page(), t2);
        pipeline(builder.page());
        CTextPage& page = builder.page();
        EXPECT_TRUE(page.tableAreas.empty());
        EXPECT_TRUE(page.textBoxes.empty());
        ASSERT_EQ(page.items.size(), 2u);
        EXPECT_EQ(FirstMemberLine(Nth(page.items, 0))->members.front(), t1);
        EXPECT_EQ(FirstMemberLine(Nth(page.items, 1))->members.front(), t2);
    }
}

// Empty means without items: the page does hold a text box. That box has to survive with its
// rotation of 90, so a pipeline may not drop or turn text boxes when there is nothing to lay out.
TEST(LayoutPipelines, EmptyPageIsLeftUntouched) {
    for (Pipeline pipeline : kPipelines) {
        PageBuilder builder;
        builder.AddTextBox(MakeTextBox(MakeTextLine(L"vertical", 10, 10), 90));
        pipeline(builder.page());
        EXPECT_TRUE(builder.page().items.empty());
        ASSERT_EQ(builder.page().textBoxes.size(), 1u);
        EXPECT_EQ(builder.page().textBoxes[0]->rotation, 90);
    }
}

// Two lines on the left and a table on the right of one band, or the other way round.
void BuildTextBesideTable(PageBuilder& builder, bool tableLeft, CLogicTable*& table) {
    // The side that comes first starts at x 50 and the other at 300. The table is 200 wide, so on
    // the left it ends at 250 and leaves a gap of 50 before the text.
    const float textX = tableLeft ? 300 : 50;
    const float tableX = tableLeft ? 50 : 300;
    // Keys count words: "first line" takes 0 and 1, so the second line starts at 2.
    AddCollectedLine(builder, L"first line", textX, 100, {}, 0);
    AddCollectedLine(builder, L"second line", textX, 120, {}, 2);
    // The outer row edges 95 and 140 enclose the tops of both lines, 100 and 120, which puts text
    // and table in one band.
    table = MakeGridTable({95, 117, 140}, {tableX, tableX + 100, tableX + 200});
    AddTableArea(builder.page(), table);
}

// Here the text is at 50 and the table at 300. The table moves to a text box with its own box, x
// 300, y 95 and width 500 - 300 = 200, and the block keeps one paragraph with both lines.
TEST(LayoutFlowPage, TableInSecondColumnLeavesTheFlow) {
    PageBuilder builder;
    CLogicTable* table = nullptr;
    BuildTextBesideTable(builder, false, table);
    LayoutFlowPage(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.textBoxes.size(), 1u);
    // The box holds the table directly. LayoutTextBoxPage differs: it puts a paragraph between the
    // two.
    EXPECT_EQ(page.textBoxes[0]->item, table);
    EXPECT_FLOAT_EQ(page.textBoxes[0]->x, 300);
    EXPECT_FLOAT_EQ(page.textBoxes[0]->y, 95);
    EXPECT_FLOAT_EQ(page.textBoxes[0]->w, 200);
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 1u);
    EXPECT_EQ(LineTexts(block->members.front()),
              (std::vector<std::wstring>{L"first line", L"second line"}));
}

// The mirrored page: the table at 50 to 250 leads the band, so no text box is made and the table
// becomes the first of the block's two paragraphs.
TEST(LayoutFlowPage, TableInFirstColumnStaysInPlace) {
    PageBuilder builder;
    CLogicTable* table = nullptr;
    BuildTextBesideTable(builder, true, table);
    LayoutFlowPage(builder.page());
    CTextPage& page = builder.page();
    EXPECT_TRUE(page.textBoxes.empty());
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(Nth(block->members, 0)->members.front(), table);
}

// Lines are added row by row, left then right, but the keys run down the columns: 0, 2, 4 on the
// left and 10, 12, 14 on the right. The result must be one block with one paragraph per column.
TEST(LayoutFlowPage, CollectedTwoColumnTextComesOutColumnByColumn) {
    PageBuilder builder;
    for (int i = 0; i < 3; ++i) {
        const float y = 100.0f + 20.0f * static_cast<float>(i);
        AddCollectedLine(builder, L"left " + std::to_wstring(i), 50, y, {}, 2 * i);
        AddCollectedLine(builder, L"right " + std::to_wstring(i), 300, y, {}, 10 + 2 * i);
    }
    LayoutFlowPage(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(LineTexts(Nth(block->members, 0)),
              (std::vector<std::wstring>{L"left 0", L"left 1", L"left 2"}));
    EXPECT_EQ(LineTexts(Nth(block->members, 1)),
              (std::vector<std::wstring>{L"right 0", L"right 1", L"right 2"}));
}

TEST(LayoutTextBoxPage, ParagraphIsSplitAroundItsTable) {
    PageBuilder builder;
    CTextLine* above = MakeTextLine(L"above", 50, 100, {}, 0);
    CLogicTable* table = MakeGridTable({120, 140, 160}, {50, 100, 150});
    CTextLine* below = MakeTextLine(L"below", 50, 170, {}, 1);
    // The members are handed over out of order, at y 170, 120 and 100, so the split must also put
    // the pieces in order from top to bottom.
    builder.AddItem(
        MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {below, table, above})}));
    LayoutTextBoxPage(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    const std::vector<CTextBase*> paras = ToVector(Nth(page.items, 0)->members);
    ASSERT_EQ(paras.size(), 3u);
    EXPECT_EQ(AsLine(paras[0])->members.front(), above);
    EXPECT_EQ(AsLine(paras[1])->members.front(), table);
    // The new paragraph takes its box from the table, whose first row edge is 120.
    EXPECT_FLOAT_EQ(paras[1]->y, 120);
    EXPECT_EQ(AsLine(paras[2])->members.front(), below);
    for (CTextBase* para : paras) EXPECT_EQ(AsLine(para)->members.size(), 1u);
}

// Exactly three paragraphs: splitting before a leading table or between two adjacent tables must
// not leave an empty paragraph behind.
TEST(LayoutTextBoxPage, TableFirstAndTwoTablesInARow) {
    PageBuilder builder;
    CLogicTable* t1 = MakeGridTable({100, 120}, {50, 150});
    CLogicTable* t2 = MakeGridTable({130, 150}, {50, 150});
    CTextLine* after = MakeTextLine(L"after", 50, 160, {}, 0);
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {t1, t2, after})}));
    LayoutTextBoxPage(builder.page());
    const std::vector<CTextBase*> paras = ToVector(Nth(builder.page().items, 0)->members);
    ASSERT_EQ(paras.size(), 3u);
    EXPECT_EQ(AsLine(paras[0])->members.front(), t1);
    EXPECT_EQ(AsLine(paras[1])->members.front(), t2);
    EXPECT_EQ(AsLine(paras[2])->members.front(), after);
}

// Nothing needs splitting, so both paragraph objects must be kept. They only change places: the
// table's top at 100 is above the text at 105, though the text was listed first.
TEST(LayoutTextBoxPage, ParagraphHoldingOnlyATableIsUnchanged) {
    PageBuilder builder;
    CLogicTable* table = MakeGridTable({100, 120}, {50, 150});
    CTextLine* tablePara = MakeContainer(kKindParagraph, {table});
    CTextLine* textPara = MakeContainer(kKindParagraph, {MakeTextLine(L"text", 300, 105, {}, 0)});
    builder.AddItem(MakeContainer(kKindBlock, {textPara, tablePara}));
    LayoutTextBoxPage(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    const std::vector<CTextBase*> paras = ToVector(Nth(page.items, 0)->members);
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(paras[0], tablePara);
    ASSERT_EQ(tablePara->members.size(), 1u);
    EXPECT_EQ(tablePara->members.front(), table);
    EXPECT_EQ(paras[1], textPara);
}

TEST(LayoutTextBoxPage, TablesInTextBoxesAreWrappedInParagraphs) {
    PageBuilder builder;
    // This line is needed: a page without items keeps its text boxes as they are, so the table
    // would stay unwrapped.
    AddCollectedLine(builder, L"text", 50, 50, {}, 0);
    CLogicTable* table = MakeGridTable({300, 320}, {50, 150});
    builder.AddTextBox(MakeTextBox(table));
    LayoutTextBoxPage(builder.page());
    CTextLine* para = AsLine(builder.page().textBoxes[0]->item);
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->kind, kKindParagraph);
    ASSERT_EQ(para->members.size(), 1u);
    EXPECT_EQ(para->members.front(), table);
    EXPECT_FLOAT_EQ(para->y, 300);
}

// Sizes 10, 11 and 12 come out as 12 while 13 stays, so levelling does not force one size on the
// whole paragraph.
TEST(LayoutOcrTextBoxPage, LevelsFontSizesOfEachParagraph) {
    PageBuilder builder;
    const float sizes[] = {10, 11, 12, 13};
    std::vector<CTextLine*> lines;
    for (int i = 0; i < 4; ++i) {
        FontSpec font;
        font.size = sizes[i];
        lines.push_back(MakeTextLine(L"w" + std::to_wstring(i), 50, 100.0f + 30.0f * i, font, i));
        builder.AddItem(Collected(lines.back()));
    }
    // One paragraph of four lines: the collected blocks overlap nothing, so merge them first.
    CTextLine* para = MakeContainer(kKindParagraph, {});
    for (CTextBase* item : builder.page().items) {
        CTextLine* p = FirstMemberLine(item);
        // The lines are moved out before their block is deleted, so the pointers in `lines` remain
        // valid for the checks at the end.
        para->members.splice(para->members.end(), p->members);
        delete item;
    }
    // The list still holds the deleted pointers and must be emptied before the new block is added.
    builder.page().items.clear();
    // The paragraph was created without members and splicing changes only the list, so its box has
    // to be fitted before a block is built around it.
    RecomputeBox(*para);
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    LayoutOcrTextBoxPage(builder.page());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(FirstWord(lines[i])->font.size, 12);
    EXPECT_FLOAT_EQ(FirstWord(lines[3])->font.size, 13);
}

}  // namespace
