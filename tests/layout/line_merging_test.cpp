/*
 * Checks the joining of overlapping text lines at three levels: the words of two single lines, the
 * test whether one line's text contains the other's, and the pass over a whole page of collected
 * lines. In the pair tests the words of the second line go into the first, which then holds the
 * result; when the merge is refused both lines must be unchanged. The page tests start from block,
 * paragraph and line, run MergeOverlappingLines and read the surviving line back through the same
 * levels. Positions are chosen so that a few points of overlap or gap decide the outcome.
 */
#include "layout/line_merging.h"

#include <gtest/gtest.h>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// The words share y 0 and height 10, so only x and width decide how they overlap. With the default
// width a word at 28 covers 28 to 58.
CTextWord* W(const std::wstring& text, float x, float w = 30, int key = 0) {
    return MakeWord(text, x, 0, w, 10, {}, {}, key);
}

// n must be below the number of children, since std::next may not run past the end. The callers
// use the result without a null check, so the child must be a word.
CTextWord* WordAt(const CTextLine& line, size_t n) {
    return dynamic_cast<CTextWord*>(*std::next(line.children.begin(), static_cast<long>(n)));
}

TEST(MergeLineWords, EqualOverlappingWordsLeaveOne) {
    std::unique_ptr<CTextLine> p(MakeLine({W(L"Hello", 0), W(L"world", 36)}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"Hello", 0.5f), W(L"world", 36.5f)}));
    std::vector<CTextWord*> dropped;
    ASSERT_TRUE(MergeLineWords(*p, *q, 0, &dropped));
    EXPECT_EQ(TextOf(p.get()), L"Hello world");
    EXPECT_TRUE(q->children.empty());
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_FLOAT_EQ(dropped[0]->x, 0.5f);
    EXPECT_EQ(dropped[0]->orderKey, 0);  // mark 0 marks nothing
    for (CTextWord* word : dropped) delete word;
}

// The words cover 0 to 30 and 2 to 32. The longer text wins even though it comes from the second
// line, so the first line's word is not preferred in every case.
TEST(MergeLineWords, ContainedTextKeepsTheLongerWord) {
    std::unique_ptr<CTextLine> p(MakeLine({W(L"ab", 0)}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"abc", 2)}));
    ASSERT_TRUE(MergeOwnedLineWords(*p, *q));
    EXPECT_EQ(TextOf(p.get()), L"abc");
}

// The dropped word's key changes from 9 to -2 while the kept word keeps its 4: the mark goes only
// to what was taken out.
TEST(MergeLineWords, NegativeMarkIsWrittenIntoDroppedWords) {
    std::unique_ptr<CTextLine> p(MakeLine({W(L"abc", 0, 30, 4)}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"abc", 1, 30, 9)}));
    std::vector<CTextWord*> dropped;
    ASSERT_TRUE(MergeLineWords(*p, *q, -2, &dropped));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->orderKey, -2);
    EXPECT_EQ(WordAt(*p, 0)->orderKey, 4);
    delete dropped[0];
}

TEST(MergeLineWords, UnrelatedOverlapAbandonsWithoutChangingAnything) {
    // The sliver between "abc" and "cde" would trim "abc"; the later clash of "mno" and "zzz"
    // gives the merge up, and nothing may have been trimmed by then.
    std::unique_ptr<CTextLine> p(MakeLine({W(L"abc", 0), W(L"mno", 60)}));
    // "cde" overlaps "abc" by 30 - 28 = 2 points, a sliver; "zzz" overlaps "mno" by 90 - 62 = 28
    // points with unrelated text, which refuses the whole merge.
    std::unique_ptr<CTextLine> q(MakeLine({W(L"cde", 28), W(L"zzz", 62)}));
    EXPECT_FALSE(MergeOwnedLineWords(*p, *q));
    EXPECT_EQ(TextOf(p.get()), L"abc mno");
    EXPECT_EQ(TextOf(q.get()), L"cde zzz");
    // A width of 30 and three character boxes prove that the trim was not applied early: it would
    // have cut the width to 28. All pairs have to be judged before the first word is changed.
    EXPECT_FLOAT_EQ(WordAt(*p, 0)->w, 30);
    EXPECT_EQ(WordAt(*p, 0)->charBoxes.size(), 3u);
}

// "a" ends at 30 and "b" starts at 40, so nothing overlaps. The table covers the same 0 to 30 by 0
// to 10 as "a" and is refused although it overlaps fully.
TEST(MergeLineWords, TablesAndApartLinesAreNotMerged) {
    std::unique_ptr<CTextLine> p(MakeLine({W(L"a", 0)}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"b", 40)}));
    EXPECT_FALSE(MergeOwnedLineWords(*p, *q));
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 10}, {0, 30}));
    EXPECT_FALSE(MergeOwnedLineWords(*p, *table));
}

// A word of `size` standing on `baseline`, raised by `raise`.
CTextWord* Set(const std::wstring& text, float x, float w, float size, float baseline,
               float raise = 0) {
    // The box stands on the baseline: its height equals the size and its top is baseline - size.
    // For size 8 on 96 it runs from 88 to 96.
    CTextWord* word = MakeWord(text, x, baseline - size, w, size, {L"Times", size});
    word->baseline = baseline;
    word->raise = raise;
    return word;
}

TEST(MergeLineWords, AnIndexUnderAnotherScriptIsNoCopy) {
    // D with 5 above and 4h below: the 4, drawn back under D's end, opened a line of its own
    // whose text the line before may hold too ("D14h and D5"). The 4 under the 5 is kept, and
    // the joined line lowers 4h under D.
    std::unique_ptr<CTextLine> p(
        MakeLine({Set(L"D", 0, 8, 11, 100), Set(L"5", 8.3f, 4, 8, 96, 4)}));
    // The 4 covers x 8 to 12 and the 5 covers 8.3 to 12.3, so they overlap by 3.7 points of their
    // 4. Judged across alone, the 4 would look like a second drawing of the 5.
    std::unique_ptr<CTextLine> q(
        MakeLine({Set(L"4", 8, 4, 8, 102.5f), Set(L"h", 12, 4, 8, 102.5f)}));
    ASSERT_TRUE(MergeOwnedLineWords(*p, *q));
    ASSERT_EQ(p->children.size(), 4u);
    // The 4 comes after the 5 although its x of 8 is smaller than 8.3.
    const wchar_t* texts[] = {L"D", L"5", L"4", L"h"};
    // The expected raise is D's baseline minus the word's own: 100 - 96 = 4 for the 5, and 100 -
    // 102.5 = -2.5 for "4" and "h", which entered with a raise of 0 and get theirs from the merge.
    const float raises[] = {0, 4, -2.5f, -2.5f};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(WordAt(*p, k)->text, texts[k]);
        EXPECT_FLOAT_EQ(WordAt(*p, k)->raise, raises[k]) << k;
    }

    // Flat words a line apart (the lines beside a drop capital, whose box overlaps both) are
    // no stack: the merge is given up.
    std::unique_ptr<CTextLine> upper(MakeLine({Set(L"document", 10, 40, 11, 100)}));
    // Across, this word lies wholly within "document", 12 to 48 inside 10 to 50, but its top is
    // 113.6 - 11 = 102.6, below the other's baseline of 100.
    std::unique_ptr<CTextLine> lower(MakeLine({Set(L"duction", 12, 36, 11, 113.6f)}));
    EXPECT_FALSE(MergeOwnedLineWords(*upper, *lower));
}

// The text of the first line's only word, and what is left of it after merging with "cde" at 28.
struct SliverCase {
    std::wstring left;
    std::wstring expected;
};

TEST(MergeLineWords, SliverOverlapTrimsTheLeftWord) {
    // Overlap 2 points: more than 1, less than 10 % of 30; boundary characters equal.
    const SliverCase cases[] = {{L"abc", L"a"}, {L"bc", L""}, {L"c", L"c"}};
    // The trim shortens "abc" to "a", while the single character "c" keeps its text. The left word
    // stays in the line in each case, so there are two children.
    for (const SliverCase& c : cases) {
        std::unique_ptr<CTextLine> p(MakeLine({W(c.left, 0)}));
        std::unique_ptr<CTextLine> q(MakeLine({W(L"cde", 28)}));
        ASSERT_TRUE(MergeOwnedLineWords(*p, *q)) << c.left.size();
        ASSERT_EQ(p->children.size(), 2u);
        const CTextWord* left = WordAt(*p, 0);
        EXPECT_EQ(left->text, c.expected);
        // The left word is cut back to where the right one starts, 28 - 0, even when its text is
        // kept.
        EXPECT_FLOAT_EQ(left->w, 28);
        EXPECT_EQ(left->charBoxes.size(), c.expected.size());
        EXPECT_EQ(WordAt(*p, 1)->text, L"cde");
    }
}

// A word may come without character boxes. The trim must then still shorten text without reaching
// into the empty list.
TEST(MergeLineWords, TrimmingAWordWithoutCharacterBoxes) {
    CTextWord* left = W(L"abc", 0);
    left->charBoxes.clear();
    std::unique_ptr<CTextLine> p(MakeLine({left}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"cde", 28)}));
    ASSERT_TRUE(MergeOwnedLineWords(*p, *q));
    EXPECT_EQ(left->text, L"a");
    EXPECT_TRUE(left->charBoxes.empty());
}

// The same 2 points overlap, but "c" and "x" differ, so no character was drawn twice. The lines
// still join, and the overlap remains with the width at 30.
TEST(MergeLineWords, SliverWithDifferentBoundaryCharactersTrimsNothing) {
    std::unique_ptr<CTextLine> p(MakeLine({W(L"abc", 0)}));
    std::unique_ptr<CTextLine> q(MakeLine({W(L"xyz", 28)}));
    ASSERT_TRUE(MergeOwnedLineWords(*p, *q));
    EXPECT_EQ(TextOf(p.get()), L"abc xyz");
    EXPECT_FLOAT_EQ(WordAt(*p, 0)->w, 30);
}

// `which` names the contained side by argument position: 0 when the first line's text lies within
// the second's, 1 when it is the other way round. It is checked only after a true result.
TEST(FindContainedLine, WhichSideHoldsTheOther) {
    std::unique_ptr<CTextLine> a(Collected(MakeTextLine(L"Hello world", 0, 0)));
    std::unique_ptr<CTextLine> b(Collected(MakeTextLine(L"world", 0, 0)));
    int which = -1;
    EXPECT_TRUE(FindContainedLine(which, *b, *a));
    EXPECT_EQ(which, 0);
    EXPECT_TRUE(FindContainedLine(which, *a, *b));
    EXPECT_EQ(which, 1);
    std::unique_ptr<CTextLine> c(Collected(MakeTextLine(L"other", 0, 0)));
    EXPECT_FALSE(FindContainedLine(which, *c, *a));
}

// --- MergeOverlappingLines over collected lines ---

TEST(MergeOverlappingLines, ShadowTextLeavesOneLine) {
    PageBuilder builder;
    AddCollectedLine(builder, L"Hello world", 100, 100, {}, 0);
    AddCollectedLine(builder, L"Hello world", 100.5f, 100.5f, {}, 2);
    MergeOverlappingLines(builder.page());
    ASSERT_EQ(builder.page().items.size(), 1u);
    CTextLine* line = FirstMemberLine(FirstMemberLine(builder.page().items.front()));
    EXPECT_EQ(TextOf(line), L"Hello world");
}

TEST(MergeOverlappingLines, LineDrawnTwiceWithinALongerOneIsDropped) {
    PageBuilder builder;
    // At 6 points a character "Total" covers 100 to 130 and "sum" 136 to 154. The extra "sum" at
    // 110 to 140 therefore lies mostly over "Total", a word with other text.
    AddCollectedLine(builder, L"Total sum", 100, 100, {}, 0);
    // Same place, unrelated word boxes overlapping "Total": merge gives up, containment drops it.
    builder.AddItem(Collected(BoxLine(L"sum", 110, 100, 30, 14.4f, 5)));
    MergeOverlappingLines(builder.page());
    ASSERT_EQ(builder.page().items.size(), 1u);
    EXPECT_EQ(TextOf(FirstMemberLine(FirstMemberLine(builder.page().items.front()))), L"Total sum");
}

// The initial leaves the flow and only the body line stays in items. The text box keeps the
// initial's height, 1.2 times 30 = 36.
TEST(MergeOverlappingLines, BigInitialBecomesATextBox) {
    PageBuilder builder;
    FontSpec big;
    big.size = 30;
    FontSpec body;
    body.size = 15;
    AddCollectedLine(builder, L"T", 50, 100, big, 0);
    AddCollectedLine(builder, L"he quick", 70, 110, body, 1);
    MergeOverlappingLines(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(TextOf(FirstMemberLine(FirstMemberLine(page.items.front()))), L"he quick");
    ASSERT_EQ(page.textBoxes.size(), 1u);
    EXPECT_EQ(TextOf(page.textBoxes[0]->item), L"T");
    EXPECT_FLOAT_EQ(page.textBoxes[0]->h, 36);
    EXPECT_EQ(page.textBoxes[0]->rotation, 0);
}

// The sizes differ by 20 / 8 = 2.5, more than the 30 / 15 = 2 of the big initial above, yet the
// lines join: the size ratio alone does not make a text box.
TEST(MergeOverlappingLines, LongFirstWordAndShortContinuationJoin) {
    PageBuilder builder;
    FontSpec big;
    big.size = 20;
    FontSpec small;
    small.size = 8;
    AddCollectedLine(builder, L"Drop", 50, 100, big, 0);
    AddCollectedLine(builder, L"cap text", 95, 110, small, 1);
    MergeOverlappingLines(builder.page());
    ASSERT_EQ(builder.page().items.size(), 1u);
    EXPECT_TRUE(builder.page().textBoxes.empty());
    EXPECT_EQ(TextOf(FirstMemberLine(FirstMemberLine(builder.page().items.front()))),
              L"Drop cap text");
}

// The left edge and first key of the second line, and the number of blocks expected: 1 when it
// joins the first line, 2 when it stays apart.
struct RunCase {
    float secondX;
    int secondKey;
    size_t blocks;
};

TEST(MergeOverlappingLines, RunsOfOneSentenceJoinWhenKeysFollow) {
    // "Hello world" spans 100..166; keys 6 and 7.
    const RunCase cases[] = {
        {171, 8, 1},  // 5-point gap, consecutive keys: joined
        {171, 9, 2},  // key gap
        {186, 8, 2},  // starts 20 points after the right edge
        {185, 8, 1},
    };
    // With the right edge at 166, a start at 185 is 19 points away and joins, while 186 is 20 away
    // and does not. At 171 the gap is fine, but key 9 does not follow 7.
    for (const RunCase& c : cases) {
        PageBuilder builder;
        AddCollectedLine(builder, L"Hello world", 100, 100, {}, 6);
        AddCollectedLine(builder, L"again", c.secondX, 100, {}, c.secondKey);
        MergeOverlappingLines(builder.page());
        ASSERT_EQ(builder.page().items.size(), c.blocks) << c.secondX << " " << c.secondKey;
        if (c.blocks == 1) {
            CTextLine* block = AsLine(builder.page().items.front());
            EXPECT_EQ(TextOf(FirstMemberLine(FirstMemberLine(block))), L"Hello world again");
            // "again" is 5 characters of 6 points, 30 wide, so the joined block's box must have
            // grown to the end of the added line.
            EXPECT_FLOAT_EQ(block->x + block->w, c.secondX + 30);
        }
    }
}

// The keys follow each other here too (0 and 1, then 2), so the distance of 20 points down the
// page is what keeps the lines apart.
TEST(MergeOverlappingLines, SeparateTextLinesStayApart) {
    PageBuilder builder;
    AddCollectedLine(builder, L"first line", 100, 100, {}, 0);
    AddCollectedLine(builder, L"second line", 100, 120, {}, 2);
    MergeOverlappingLines(builder.page());
    EXPECT_EQ(builder.page().items.size(), 2u);
}

}  // namespace
