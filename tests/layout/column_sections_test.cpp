/*
 * Checks how paragraphs standing side by side are recognised as columns and gathered, column by
 * column, into one block. The tests build bands from hand-picked edges, order keys and tables, run
 * one step and read back the gaps, the blocks left on the page and their line texts. The empty
 * strips between columns tie the steps together: ColumnGaps leaves them in a block's columnRects,
 * while MakeColumnSection and ContinuesColumns take them as an argument. The steps change blocks
 * in place and move lines from one paragraph to another, so each test builds its own.
 */
#include "layout/column_sections.h"

#include <gtest/gtest.h>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A paragraph of one line of one word with the given horizontal extent.
CTextLine* ParaAt(const std::wstring& text, float left, float right, float y, int key) {
    // BoxLine takes a width, so the right edge is turned into one. At a height of 14.4, lines set
    // 20 points apart leave 5.6 points between them and never stand level by accident.
    return MakeContainer(kKindParagraph, {BoxLine(text, left, y, right - left, 14.4f, key)});
}

// A band: one block holding the given paragraphs.
CTextLine* Band(std::initializer_list<CTextBase*> paras) {
    return MakeContainer(kKindBlock, paras);
}

// Each expected pair is a gap's left edge and its width, not its two edges. The size is asserted
// first because a fatal failure leaves this helper before the loop can index past the end of
// columnRects; the calling test still runs on.
void ExpectGaps(const CTextLine& block, const std::vector<std::pair<float, float>>& expected) {
    ASSERT_EQ(block.columnRects.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(block.columnRects[k]->x, expected[k].first) << k;
        EXPECT_FLOAT_EQ(block.columnRects[k]->w, expected[k].second) << k;
    }
}

TEST(ColumnGaps, TwoParagraphsOnALetterPage) {
    // The right paragraph is put in first, so the gaps must come out from left to right whatever
    // the order of the members.
    std::unique_ptr<CTextLine> block(
        Band({ParaAt(L"b", 300, 500, 100, 1), ParaAt(L"a", 50, 250, 100, 0)}));
    ColumnGaps(*block, 612);
    // The outer gaps reach past the page: the left one runs from -10 to the first paragraph at 50,
    // 60 wide, and the right one from 500 to 712, which is 100 beyond the page width of 612.
    ExpectGaps(*block, {{-10, 60}, {250, 50}, {500, 212}});
    ColumnGaps(*block, 612);  // rebuilt, not appended
    EXPECT_EQ(block->columnRects.size(), 3u);
}

TEST(ColumnGaps, TouchingParagraphsMergeFirst) {
    CTextLine* left = MakeContainer(
        kKindParagraph, {BoxLine(L"a1", 50, 100, 200, 14.4f), BoxLine(L"a2", 50, 120, 200, 14.4f)});
    // The right paragraph starts at 250.5, half a point after the left one ends at 250, which is
    // too little to part two columns. Its first line is level with a1, its second with neither
    // left line.
    CTextLine* right = MakeContainer(kKindParagraph, {BoxLine(L"b1", 250.5f, 100, 150, 14.4f),
                                                      BoxLine(L"b2", 250.5f, 140, 150, 14.4f)});
    std::unique_ptr<CTextLine> block(Band({left, right}));
    ColumnGaps(*block, 612);
    ASSERT_EQ(block->members.size(), 1u);
    // Only level lines are joined: a1 and b1 both stand at 100, while a2 at 120 and b2 at 140 stay
    // lines of their own, in order from the top.
    EXPECT_EQ(LineTexts(block->members.front()),
              (std::vector<std::wstring>{L"a1 b1", L"a2", L"b2"}));
    // The merged paragraph spans 50 to 400.5, so no inner gap is left and the right one is 712 -
    // 400.5 = 311.5 wide.
    ExpectGaps(*block, {{-10, 60}, {400.5f, 311.5f}});
}

TEST(ColumnGaps, ParagraphStartingWithATableIsNotMerged) {
    // The table's left edge at 250 is exactly the text's right edge, closer than the half point at
    // which two text paragraphs merge.
    CLogicTable* table = MakeGridTable({100, 150}, {250, 400});
    std::unique_ptr<CTextLine> block(
        Band({ParaAt(L"a", 50, 250, 100, 0), MakeContainer(kKindParagraph, {table})}));
    ColumnGaps(*block, 612);
    EXPECT_EQ(block->members.size(), 2u);
    // The touching edges still give a gap, of width 0 at 250, so two paragraphs keep three gaps.
    ExpectGaps(*block, {{-10, 60}, {250, 0}, {400, 312}});
}

TEST(BuildColumnSections, TwoColumnBandsBecomeOneColumnBlock) {
    PageBuilder builder;
    for (int i = 0; i < 3; ++i) {
        const float y = 100.0f + 20.0f * static_cast<float>(i);
        // Keys run on by one within each column from band to band, 0, 1, 2 on the left and 10, 11,
        // 12 on the right, so the text is read down a column and not across the page.
        builder.AddItem(Band({ParaAt(L"L" + std::to_wstring(i), 50, 250, y, i),
                              ParaAt(L"R" + std::to_wstring(i), 300, 500, y, 10 + i)}));
    }
    BuildColumnSections(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(LineTexts(Nth(block->members, 0)), (std::vector<std::wstring>{L"L0", L"L1", L"L2"}));
    EXPECT_EQ(LineTexts(Nth(block->members, 1)), (std::vector<std::wstring>{L"R0", L"R1", L"R2"}));
    EXPECT_FLOAT_EQ(block->y, 100);
    // The block's box must cover all three bands: the last starts at 140 and is 14.4 high.
    EXPECT_FLOAT_EQ(block->y + block->h, 154.4f);
}

TEST(BuildColumnSections, TableBandEndsTheSectionAndTheNextStartsAfterIt) {
    PageBuilder builder;
    auto twoColumns = [&](int i) {
        const float y = 100.0f + 20.0f * static_cast<float>(i);
        return Band({ParaAt(L"L" + std::to_wstring(i), 50, 250, y, i),
                     ParaAt(L"R" + std::to_wstring(i), 300, 500, y, 10 + i)});
    };
    builder.AddItem(twoColumns(0));
    builder.AddItem(twoColumns(1));
    // The table takes the place of band 2, at 140, so the keys on either side of it jump from 1 to
    // 3 and from 11 to 13.
    CTextLine* tableBand = builder.AddItem(
        Band({MakeContainer(kKindParagraph, {MakeGridTable({140, 150}, {50, 500})})}));
    builder.AddItem(twoColumns(3));
    builder.AddItem(twoColumns(4));
    BuildColumnSections(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 3u);
    EXPECT_EQ(LineTexts(Nth(Nth(page.items, 0)->members, 0)),
              (std::vector<std::wstring>{L"L0", L"L1"}));
    // The same object must still be on the page: the table's band is left as it is, not rebuilt.
    EXPECT_EQ(Nth(page.items, 1), tableBand);
    EXPECT_EQ(LineTexts(Nth(Nth(page.items, 2)->members, 1)),
              (std::vector<std::wstring>{L"R3", L"R4"}));
}

TEST(BuildColumnSections, BlockAfterATableIsNeverAddedToItsOwnSection) {
    // The block after the table opens the next section; its keys interleave with themselves,
    // so comparing it with its own section would add it twice.
    PageBuilder builder;
    builder.AddItem(Band({ParaAt(L"top", 50, 500, 100, 0)}));
    builder.AddItem(Band({MakeContainer(kKindParagraph, {MakeGridTable({120, 130}, {50, 500})})}));
    // The left paragraph holds keys 1 and 9 and the right one key 5, which falls between them.
    builder.AddItem(Band({MakeContainer(kKindParagraph, {BoxLine(L"a", 50, 140, 200, 14.4f, 1),
                                                         BoxLine(L"b", 50, 160, 200, 14.4f, 9)}),
                          ParaAt(L"c", 300, 500, 140, 5)}));
    BuildColumnSections(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 3u);
    CTextLine* last = Nth(page.items, 2);
    ASSERT_EQ(last->members.size(), 2u);
    // Each line appears once; a block added twice would show here as repeated lines or paragraphs.
    EXPECT_EQ(LineTexts(Nth(last->members, 0)), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(BuildColumnSections, OneColumnBlocksWithOverlappingMarginsMerge) {
    PageBuilder builder;
    builder.AddItem(Band({ParaAt(L"first", 50, 500, 100, 40)}));
    // The margins are what agree here: -10 to 50 against -10 to 60 on the left, and 500 to 712
    // against 490 to 712 on the right.
    builder.AddItem(Band({ParaAt(L"second", 60, 490, 130, 3)}));  // keys go backwards
    BuildColumnSections(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    ASSERT_EQ(Nth(page.items, 0)->members.size(), 1u);
    EXPECT_EQ(LineTexts(Nth(page.items, 0)->members.front()),
              (std::vector<std::wstring>{L"first", L"second"}));
}

TEST(BuildColumnSections, LoneBlockJoinsARowOfOneLineParagraphs) {
    PageBuilder builder;
    // The paragraphs go in out of order, so the joined line has to be sorted by position to read
    // "a b c". Its width runs from a's left edge at 50 to c's right edge at 400.
    builder.AddItem(Band({ParaAt(L"c", 350, 400, 100, 2), ParaAt(L"a", 50, 100, 100, 0),
                          ParaAt(L"b", 200, 250, 100, 1)}));
    BuildColumnSections(builder.page());
    CTextLine* block = Nth(builder.page().items, 0);
    ASSERT_EQ(block->members.size(), 1u);
    EXPECT_EQ(LineTexts(block->members.front()), std::vector<std::wstring>{L"a b c"});
    EXPECT_FLOAT_EQ(block->members.front()->w, 350);
}

TEST(MakeColumnSection, ParagraphFittingNoColumnGoesWhereItOverlapsMost) {
    PageBuilder builder;
    builder.AddItem(Band({ParaAt(L"L0", 50, 250, 100, 0), ParaAt(L"R0", 300, 500, 100, 1)}));
    // The gaps passed below leave columns at 50 to 250 and 300 to 500. This paragraph, 240 to 320,
    // covers 10 points of the left one and 20 of the right one, so it goes to the right.
    builder.AddItem(Band({ParaAt(L"wide", 240, 320, 120, 2)}));
    std::vector<ItemIter> blocks;
    for (auto it = builder.page().items.begin(); it != builder.page().items.end(); ++it) {
        blocks.push_back(it);
    }
    // Only x and w of the gaps carry meaning here. The call takes blocks off the page's list, so
    // the collected iterators are not used after it.
    MakeColumnSection(builder.page(), blocks, {{-10, 0, 60, 0}, {250, 0, 50, 0}, {500, 0, 212, 0}});
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(LineTexts(Nth(block->members, 0)), std::vector<std::wstring>{L"L0"});
    EXPECT_EQ(LineTexts(Nth(block->members, 1)), (std::vector<std::wstring>{L"R0", L"wide"}));
}

TEST(MergeParagraphLines, TablesAreMovedNeverFilledWithWords) {
    CLogicTable* table = MakeGridTable({120, 160}, {50, 250});
    CTextLine* top = BoxLine(L"top", 50, 100, 200, 14.4f);
    std::unique_ptr<CTextLine> target(MakeContainer(kKindParagraph, {top, table}));
    CLogicTable* movedTable = MakeGridTable({200, 220}, {50, 250});
    // At 125 this line stands within the height of the target's table, 120 to 160, where a level
    // text line would have been joined word by word.
    CTextLine* inside = BoxLine(L"inside", 50, 125, 100, 14.4f);
    std::unique_ptr<CTextLine> source(MakeContainer(kKindParagraph, {inside, movedTable}));
    MergeParagraphLines(*source, *target);
    EXPECT_TRUE(table->children.empty());
    const std::vector<CTextBase*> members = ToVector(target->members);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], top);
    EXPECT_EQ(members[1], table);
    EXPECT_EQ(members[2], inside);
    EXPECT_EQ(members[3], movedTable);
    // The source must give up what it handed over, since each paragraph has an owner of its own
    // and no line may belong to both.
    EXPECT_TRUE(source->members.empty());
}

TEST(ContinuesColumns, NextKeyInEachSharedColumn) {
    std::unique_ptr<CTextLine> a(
        Band({ParaAt(L"L0", 50, 250, 100, 0), ParaAt(L"R0", 300, 500, 100, 10)}));
    std::unique_ptr<CTextLine> f(
        Band({ParaAt(L"L1", 50, 250, 120, 1), ParaAt(L"R1", 300, 500, 120, 11)}));
    const std::vector<RectF> gaps{{-10, 0, 60, 0}, {250, 0, 50, 0}, {500, 0, 212, 0}};
    EXPECT_TRUE(ContinuesColumns(gaps, {a.get()}, *f));
    // Key 12 no longer follows 10 in the right column. The left column still goes from 0 to 1, so
    // one broken column is enough to refuse the block.
    FirstWord(FirstMemberLine(Nth(f->members, 1)))->orderKey = 12;
    EXPECT_FALSE(ContinuesColumns(gaps, {a.get()}, *f));
    // This paragraph lies wholly in the right margin gap, 500 to 712. Its key 1 would follow 0,
    // but it shares no column with the block before.
    std::unique_ptr<CTextLine> elsewhere(Band({ParaAt(L"X", 600, 700, 120, 1)}));
    EXPECT_FALSE(ContinuesColumns(gaps, {a.get()}, *elsewhere));
}

TEST(MergeBlocksByColumns, AgreeingColumnsMerge) {
    PageBuilder builder;
    builder.AddItem(Band({ParaAt(L"L0", 50, 250, 100, 0), ParaAt(L"R0", 300, 500, 100, 1)}));
    // The second band is 10 points narrower on each side of its paragraphs, so its gaps are wider,
    // yet each meets just one gap of the first: 240 to 310, for instance, only 250 to 300.
    builder.AddItem(Band({ParaAt(L"L1", 60, 240, 120, 2), ParaAt(L"R1", 310, 490, 120, 3)}));
    MergeBlocksByColumns(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    CTextLine* block = Nth(page.items, 0);
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_EQ(LineTexts(Nth(block->members, 0)), (std::vector<std::wstring>{L"L0", L"L1"}));
    EXPECT_EQ(LineTexts(Nth(block->members, 1)), (std::vector<std::wstring>{L"R0", L"R1"}));
    EXPECT_EQ(block->columnRects.size(), 3u);
}

TEST(MergeBlocksByColumns, GapOverlappingTwoGapsKeepsBlocksApart) {
    PageBuilder builder;
    builder.AddItem(Band({ParaAt(L"L0", 50, 250, 100, 0), ParaAt(L"R0", 300, 500, 100, 1)}));
    // The middle gap of the first block (250..300) overlaps both 260..270 and 280..712.
    builder.AddItem(Band({ParaAt(L"L1", 50, 260, 120, 2), ParaAt(L"M1", 270, 280, 120, 3)}));
    // Both blocks have three gaps, so comparing their number alone would not keep them apart.
    MergeBlocksByColumns(builder.page());
    EXPECT_EQ(builder.page().items.size(), 2u);
}

}  // namespace

namespace {

// A paragraph of one line of one word of the size on the baseline, its box the fake measure's
// line with the baseline at four fifths of it.
CTextLine* ParaOnBaseline(const std::wstring& text, float x, float baseline, float size) {
    // The line is 1.2 times the size high and four fifths of that is 0.96. At size 7.2 on baseline
    // 772.6 the box runs from about 765.7 to 774.3.
    CTextLine* line = SizedTextLine(text, x, baseline - 0.96f * size, size);
    for (CTextBase* child : line->children) AsWord(child)->baseline = baseline;
    return MakeContainer(kKindParagraph, {line});
}

}  // namespace

// A row of one-line paragraphs whose middle one stands `drop` under the baseline of the two at
// its sides: on a baseline of its own (a footer's page number under the journal's line and its
// address) it stays a line of its own at its place, under the joined line; a script, a word a
// point off the baseline and a word whose box reaches far into the line join the line.
TEST(JoinSingleLineParagraphs, ALineOnABaselineOfItsOwnStaysALine) {
    struct Case {
        const char* name;
        float size;
        // In points; y grows downwards, so a negative drop raises the word.
        float drop;
        std::vector<std::wstring> lines;
        // Read output keeps a smaller line over or under the line (an arrow's label) in it.
        std::vector<std::wstring> read;
    };
    // Every middle word's box overlaps that of the outer words, about 765.7 to 774.3, so overlap
    // alone cannot decide: even the page number 8 points under starts at about 772.8. Lines kept
    // apart are expected from top to bottom, which puts the raised label first.
    const Case cases[] = {
        {"larger page number 8 points under",
         8.1f,
         8,
         {L"left right", L"middle"},
         {L"left right", L"middle"}},
        {"page number of the line's size a line's step under",
         7.2f,
         7.5f,
         {L"left right", L"middle"},
         {L"left right", L"middle"}},
        {"smaller label 5 points over", 5, -5, {L"middle", L"left right"}, {L"left middle right"}},
        {"exponent raised 3 points", 5, -3, {L"left middle right"}, {L"left middle right"}},
        {"subscript lowered 2 points", 5, 2, {L"left middle right"}, {L"left middle right"}},
        {"word of the line's size a point under",
         7.2f,
         1,
         {L"left middle right"},
         {L"left middle right"}},
    };
    for (const Case& c : cases) {
        for (const LabelLines labels : {LabelLines::kApart, LabelLines::kInLine}) {
            SCOPED_TRACE(std::string(c.name) + (labels == LabelLines::kApart ? "" : ", read"));
            // Joining changes the block, so each mode gets a new one.
            std::unique_ptr<CTextLine> block(
                Band({ParaOnBaseline(L"left", 100, 772.6f, 7.2f),
                      ParaOnBaseline(L"middle", 280, 772.6f + c.drop, c.size),
                      ParaOnBaseline(L"right", 400, 772.6f, 7.2f)}));
            JoinSingleLineParagraphs(*block, labels);
            // Even a line kept apart stays in the one joined paragraph.
            ASSERT_EQ(block->members.size(), 1u);
            const CTextLine* para = Nth(block->members, 0);
            EXPECT_EQ(LineTexts(para), labels == LabelLines::kApart ? c.lines : c.read);
            for (const CTextBase* line : para->members) {
                // A joined line's box must grow to hold a raised word: the exponent's top is at
                // 764.8, above the 765.7 where the outer words start.
                for (const CTextBase* word : AsLine(line)->children) EXPECT_GE(word->y, line->y);
            }
        }
    }
}
