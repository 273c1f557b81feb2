/*
 * Checks how collected lines become reflowable paragraphs: which lines join, which stay apart and
 * in what order blocks are read. Most tests lay out lines by hand, so that gaps, baselines and
 * line ends are known numbers, and then call one pass or the three-line decision directly.
 * BuildReflowBlocks replaces a paragraph's lines with groups, and the tests compare the group
 * sizes. The last test runs the passes in sequence, OrderBlocksForReflow first and
 * BuildReflowBlocks on its result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/block_merging.h"
#include "layout/line_merging.h"
#include "layout/reflow_blocks.h"
#include "layout/reflow_ordering.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

// Makes one word per space-separated piece, each 10 wide and starting 20 after the one before. The
// box of the line itself is not refitted, so this suits checks that read the words alone.
std::unique_ptr<CTextLine> LineOf(const std::wstring& text) {
    std::unique_ptr<CTextLine> line(MakeLine({}));
    float x = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L' ', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring piece = text.substr(start, end - start);
        if (!piece.empty()) line->children.push_back(MakeWord(piece, x, 0, 10, 10));
        // Advances for an empty piece too, so a double space leaves a wider gap instead of an
        // empty word.
        x += 20;
        // After the last piece this is one past the text's length, which ends the loop.
        start = end + 1;
    }
    return line;
}

// Dots need a run of seven, the other leaders tested here a run of eight. A letter or a change of
// leader character starts the count again: "...a...." holds runs of three and four, and "._._" has
// runs of one however long it gets. A space does not, so "Title .... ... 5" counts 4 + 3 = 7.
TEST(HasLeaderRun, SevenDotsOrEightOtherLeaders) {
    struct Case {
        const wchar_t* text;
        bool leader;
    };
    const Case cases[] = {
        {L".......", true},
        {L"......", false},
        {L"-------", false},
        {L"--------", true},
        {L"_______", false},
        {L"________", true},
        {L"\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7", true},
        {L"Title .... ... 5", true},  // the run goes on across words
        {L"Title ...a.... 5", false},
        {L"._._._._._._._.", false},
        {L"Introduction 1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasLeaderRun(*LineOf(c.text)), c.leader)
            << std::string(c.text, c.text + wcslen(c.text));
    }
}

// The paragraph's lines and the sizes of the groups BuildReflowBlocks makes of them.
std::vector<size_t> ReflowGroupSizes(std::initializer_list<CTextBase*> lines,
                                     float paragraphRight = 0) {
    // The builder keeps the page alive while the groups are read through para below.
    PageBuilder builder;
    CTextLine* para = MakeContainer(kKindParagraph, lines);
    // Moves the right edge out past the lines' own ends, so that a first line can fall short of
    // it; 0 keeps the box as MakeContainer left it.
    if (paragraphRight > 0) para->w = paragraphRight - para->x;
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    BuildReflowBlocks(builder.page());
    std::vector<size_t> sizes;
    // The pass has put groups where the lines were, so each member's own member count is the
    // number of lines joined.
    for (CTextBase* member : para->members) {
        CTextLine* group = AsLine(member);
        EXPECT_TRUE(group && group->kind == kKindGroup);
        if (group) sizes.push_back(group->members.size());
    }
    return sizes;
}

using Sizes = std::vector<size_t>;

TEST(BuildReflowBlocks, EvenLinesJoinUntilAMuchLargerGap) {
    // Gaps of 2, then 10 (five times larger).
    EXPECT_EQ(
        ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 114),
                          SizedTextLine(kFullLine, 100, 128), SizedTextLine(kFullLine, 100, 150),
                          SizedTextLine(L"aaaa", 100, 164)}),
        Sizes({3, 2}));
    // The same lines without the jump: the gap stays 2 throughout and nothing splits them.
    EXPECT_EQ(
        ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 114),
                          SizedTextLine(kFullLine, 100, 128), SizedTextLine(kFullLine, 100, 142)}),
        Sizes{4});
}

TEST(BuildReflowBlocks, LeaderLinesNeverJoin) {
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(L"Introduction ........ 1", 100, 100),
                                SizedTextLine(L"Chapter ........ 5", 100, 112),
                                SizedTextLine(L"Index ........ 9", 100, 124)}),
              Sizes({1, 1, 1}));
    // One leader line is enough to prevent a join, even when the line above it is plain full text.
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100),
                                SizedTextLine(L"aaaa bbbb cccc dddd eeee ..........", 100, 112)}),
              Sizes({1, 1}));
}

TEST(BuildReflowBlocks, LineThatEndedEarlyEndsTheParagraph) {
    // The short second line still belongs to the first, as a paragraph's last line does. It is the
    // third line that starts a new group, although the lines are evenly spaced with no gap between
    // their boxes.
    EXPECT_EQ(
        ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100), SizedTextLine(L"aaaa bbbb", 100, 112),
                          SizedTextLine(kFullLine, 100, 124)}),
        Sizes({2, 1}));
}

TEST(BuildReflowBlocks, FirstLineFarShortOfTheRightEdgeIsNoPair) {
    // A first line ending at 195 in a paragraph that runs to 295 is 100 short.
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(L"aaaa bbbb cccc dddd", 100, 100),
                                SizedTextLine(L"aaaa", 100, 112)},
                               295),
              Sizes({1, 1}));
    // The same two lines with the right edge at 250 are only 55 short, and they join.
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(L"aaaa bbbb cccc dddd", 100, 100),
                                SizedTextLine(L"aaaa", 100, 112)},
                               250),
              Sizes({2}));
    // A second line that runs on further than the first's last word and its own first word
    // would reach is no continuation.
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff", 100, 100),
                                SizedTextLine(kFullLine, 100, 112)}),
              Sizes({1, 1}));
}

TEST(BuildReflowBlocks, SizesAndLinksMustMatch) {
    // The first line is set at 10, so 0.7 more in size parts it from the second, while the two
    // lines at 10.7 still join each other.
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100),
                                SizedTextLine(kFullLine, 100, 112, 10.7f),
                                SizedTextLine(kFullLine, 100, 124, 10.7f)}),
              Sizes({1, 2}));
    CTextLine* linked = SizedTextLine(kFullLine, 100, 112);
    // Only the first word carries the link; that is enough to part two lines of equal size and
    // even spacing.
    FirstWord(linked)->linkKind = kLinkWeb;
    FirstWord(linked)->linkTarget = L"https://example.org/";
    EXPECT_EQ(ReflowGroupSizes({SizedTextLine(kFullLine, 100, 100), linked}), Sizes({1, 1}));
}

// The arguments are the middle line, the line before it and the line after it, which may be null.
// Besides the result, the call writes pair, which tells whether the first two lines may still join
// as a pair when the three do not.
TEST(JoinsThreeLines, ClearsThePairFlagWhenTheSecondGapIsMuchSmaller) {
    std::unique_ptr<CTextLine> l0(SizedTextLine(kFullLine, 100, 100));
    std::unique_ptr<CTextLine> l1(SizedTextLine(kFullLine, 100, 132));  // gap 20
    std::unique_ptr<CTextLine> l2(SizedTextLine(kFullLine, 100, 146));  // gap 2
    bool pair = true;
    EXPECT_FALSE(JoinsThreeLines(l1.get(), *l0, l2.get(), pair));
    EXPECT_FALSE(pair);
    // With no third line there is no second gap to compare, so the flag left false by the call
    // above is set to true again.
    EXPECT_FALSE(JoinsThreeLines(l1.get(), *l0, nullptr, pair));
    EXPECT_TRUE(pair);
}

// A line whose box reaches over and under its neighbours (a stacked fraction) leaves box gaps
// far apart; its baselines keep one pitch, so the paragraph stays whole. A pitch the page
// widened parts them as before.
CTextLine* BaselineLine(float top, float baseline, float height,
                        const std::wstring& text = kFullLine, float x = 100) {
    CTextLine* line = SizedTextLine(text, x, top);
    // Only the height and baseline change, the top stays. The line's box must then be refitted,
    // since it still has the height the words had before.
    for (CTextBase* child : line->children) {
        AsWord(child)->baseline = baseline;
        AsWord(child)->h = height;
    }
    FitBoxToChildren(*line);
    return line;
}

// The first line covers 100 to 112 with its baseline at 110, the second has its baseline at 122.
// In the first case the second box runs from 114.5 to 124 and the third starts at 124, so the box
// gaps are 2.5 and 0 while the pitch is 12 twice. In the fourth the box gaps are the same, but the
// pitch goes from 12 to 16 and the lines part.
TEST(JoinsThreeLines, ScriptReachOnOnePitchKeepsTheLines) {
    struct Case {
        float secondTop, secondHeight, thirdBaseline;
        bool script, joins;
    };
    const Case cases[] = {
        {114.5f, 9.5f, 134, true, true},     // box gaps 2.5 and 0, baselines 12 apart
        {114.5f, 9.5f, 134.4f, true, true},  // a rounding off the pitch
        {114.5f, 9.5f, 134, false, true},    // a font's reach alone differs likewise
        {114.5f, 13.5f, 138, true, false},   // the third line set 4 lower: a paragraph's space
        {112, 12, 146, true, false},         // even boxes, pitch 12 then 24: ended
    };
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> l0(BaselineLine(100, 110, 12));
        std::unique_ptr<CTextLine> l1(BaselineLine(c.secondTop, 122, c.secondHeight));
        // A raised last word stands for the script; the third case leaves it out and expects the
        // same answer.
        if (c.script) AsWord(l1->children.back())->raise = 3;
        // The top is 10 above the baseline, as in the first line, so moving the baseline moves the
        // whole box.
        std::unique_ptr<CTextLine> l2(BaselineLine(c.thirdBaseline - 10, c.thirdBaseline, 12));
        bool pair = true;
        EXPECT_EQ(JoinsThreeLines(l1.get(), *l0, l2.get(), pair), c.joins) << c.thirdBaseline;
    }
}

// One pitch hides no paragraph's added space, so the end shows otherwise: a sentence closed
// short of the line's measure with a capital opening the next line, or a first line's indent.
TEST(JoinsThreeLines, OnOnePitchAParagraphStillEnds) {
    struct Case {
        const wchar_t* second;
        const wchar_t* third;
        float thirdX;
        bool joins;
    };
    // Characters are 5 wide, so the line ending in "gg." stops at 265 and the one ending in "hh."
    // at 290, which no longer counts as closed short. The comma and the small letter each remove
    // one sign of an ending, and the lines join. In the last two cases the third line's left edge
    // alone decides: 17 in is an indent, 2 in is not.
    const Case cases[] = {
        {L"aaaa bbbb cccc dddd eeee ffff gg.", L"Wwwwwwwwwww bbbb cccc dddd", 100, false},
        {L"aaaa bbbb cccc dddd eeee ffff gg,", L"Wwwwwwwwwww bbbb cccc dddd", 100, true},
        {L"aaaa bbbb cccc dddd eeee ffff gg.", L"wwwwwwwwwww bbbb cccc dddd", 100, true},
        {L"aaaa bbbb cccc dddd eeee ffff gggg hh.", L"Wwwwwwwwwww bbbb cccc dddd", 100, true},
        {kFullLine, L"aaaa bbbb cccc dddd", 117, false},
        {kFullLine, L"aaaa bbbb cccc dddd", 102, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> l0(BaselineLine(100, 110, 12));
        // The box gaps are 2.5 and 0 on a pitch of 12, as in the test above, so the spacing is the
        // same in each case and the text or the indent decides.
        std::unique_ptr<CTextLine> l1(BaselineLine(114.5f, 122, 9.5f, c.second));
        std::unique_ptr<CTextLine> l2(BaselineLine(124, 134, 12, c.third, c.thirdX));
        bool pair = true;
        EXPECT_EQ(JoinsThreeLines(l1.get(), *l0, l2.get(), pair), c.joins)
            << std::string(c.second, c.second + wcslen(c.second)) << " / " << c.thirdX;
    }
}

// The third line is a single word starting 30 right of the other two. The three variants share its
// box and font, so the outcome depends on the characters and their boxes alone.
TEST(JoinsThreeLines, LoneWordFarFromTheLeftEdgeOnlyAsIndentedCjk) {
    std::unique_ptr<CTextLine> l0(SizedTextLine(kFullLine, 100, 100));
    std::unique_ptr<CTextLine> l1(SizedTextLine(kFullLine, 100, 112));
    bool pair = true;
    // One CJK character 20 wide, 30 in: within 2.5 of its widths.
    std::unique_ptr<CTextLine> cjk(
        MakeLine({MakeWord(L"\u4e2d\u6587", 130, 124, 40, 12, SizedFont(10))}));
    EXPECT_TRUE(JoinsThreeLines(l1.get(), *l0, cjk.get(), pair));
    std::unique_ptr<CTextLine> latin(
        MakeLine({MakeWord(L"word", 130, 124, 40, 12, SizedFont(10))}));
    EXPECT_FALSE(JoinsThreeLines(l1.get(), *l0, latin.get(), pair));
    // Without character boxes there is nothing to compare with.
    std::unique_ptr<CTextLine> boxless(
        MakeLine({MakeWord(L"\u4e2d\u6587", 130, 124, 40, 12, SizedFont(10))}));
    // The character width that the indent is measured against comes from these boxes; the word's
    // text and own box are unchanged.
    FirstWord(boxless.get())->charBoxes.clear();
    EXPECT_FALSE(JoinsThreeLines(l1.get(), *l0, boxless.get(), pair));
}

// The first block covers 100 to 112 and the second 98 to 116. The second must shrink to the
// first's band at each level, so block, line and word are all checked.
TEST(AlignSameFontLines, TallerBlockTakesTheShortersBand) {
    std::unique_ptr<CTextLine> a(Collected(SizedTextLine(L"left", 100, 100)));
    CTextLine* tall = SizedTextLine(L"right", 200, 98);
    for (CTextBase* word : tall->children) word->h = 18;
    FitBoxToChildren(*tall);
    std::unique_ptr<CTextLine> b(Collected(tall));
    AlignSameFontLines(*a, *b);
    EXPECT_FLOAT_EQ(b->y, 100);
    EXPECT_FLOAT_EQ(b->h, 12);
    EXPECT_FLOAT_EQ(tall->h, 12);
    EXPECT_FLOAT_EQ(FirstWord(tall)->y, 100);
    EXPECT_FLOAT_EQ(FirstMemberLine(b.get())->h, 12);

    // Sizes 0.2 apart: left as they are.
    std::unique_ptr<CTextLine> c(Collected(SizedTextLine(L"left", 100, 100, 10.2f)));
    CTextLine* other = SizedTextLine(L"right", 200, 98);
    // Heights are set on the line and the block directly, without touching the words. The fonts
    // are 10.2 and 10, and the 18 must survive.
    other->h = 18;
    std::unique_ptr<CTextLine> d(Collected(other));
    d->h = 18;
    AlignSameFontLines(*c, *d);
    EXPECT_FLOAT_EQ(d->h, 18);
}

// The initial covers 100 to 120 across and 100 to 148 down, and the text starts at 125 on the same
// top. The initial's line takes in the words, and its height drops from 48 to the text's 12, so
// that the big letter does not distort later gap checks.
TEST(MergeOverlappingLinesForReflow, BigInitialJoinsTheTextThatFollows) {
    PageBuilder builder;
    CTextLine* initial = SizedTextLine(L"T", 100, 100, 40);  // 20 wide, 48 high
    builder.AddItem(Collected(initial));
    AddCollectedLine(builder, L"he quick brown fox", 125, 100, SizedFont(10), 1);
    MergeOverlappingLinesForReflow(builder.page());
    ASSERT_EQ(builder.page().items.size(), 1u);
    EXPECT_TRUE(builder.page().textBoxes.empty());
    EXPECT_EQ(TextOf(initial), L"T he quick brown fox");
    EXPECT_FLOAT_EQ(initial->y, 100);
    EXPECT_FLOAT_EQ(initial->h, 12);

    // The same page through MergeOverlappingLines: there one of the lines ends up as a text box
    // instead of being joined.
    PageBuilder flowing;
    flowing.AddItem(Collected(SizedTextLine(L"T", 100, 100, 40)));
    AddCollectedLine(flowing, L"he quick brown fox", 125, 100, SizedFont(10), 1);
    MergeOverlappingLines(flowing.page());
    EXPECT_EQ(flowing.page().textBoxes.size(), 1u);
}

// "aaaa" is 20 wide and ends at 120, so the second paragraph starts exactly gap to the right of
// it.
TEST(MergeReflowParagraphs, SideBySideOnOneBandWithinFourPoints) {
    for (float gap : {3.5f, 4.5f}) {
        std::unique_ptr<CTextLine> block(MakeContainer(
            kKindBlock, {MakeContainer(kKindParagraph, {SizedTextLine(L"aaaa", 100, 100)}),
                         MakeContainer(kKindParagraph, {SizedTextLine(L"bbbb", 120 + gap, 100)})}));
        MergeReflowParagraphs(*block);
        EXPECT_EQ(block->members.size(), gap < 4 ? 1u : 2u) << gap;
    }
}

// A page whose only content is a table area has no blocks to order, and the area must be left in
// place.
TEST(OrderBlocksForReflow, EmptyPageStaysAsItIs) {
    PageBuilder builder;
    AddTableArea(builder.page(), MakeGridTable({100, 120}, {100, 200}));
    OrderBlocksForReflow(builder.page());
    EXPECT_TRUE(builder.page().items.empty());
    EXPECT_EQ(builder.page().tableAreas.size(), 1u);
}

TEST(OrderBlocksForReflow, EmptyLinesParagraphsAndBlocksDisappear) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    // Added bottom line first. Both the keys and the tops put the line at 100 ahead of the one at
    // 300.
    AddCollectedLine(builder, kFullLine, 100, 300, SizedFont(10), 20);
    AddCollectedLine(builder, kFullLine, 100, 100, SizedFont(10), 0);
    CTextLine* empty = MakeLine({});
    // The wordless line gets a real box between the other two, so it has to be dropped for its
    // lack of words and not for an empty area.
    empty->x = 100;
    empty->y = 200;
    empty->w = 50;
    empty->h = 12;
    builder.AddItem(Collected(empty));
    OrderBlocksForReflow(builder.page());
    std::vector<float> tops;
    for (CTextBase* block : builder.page().items) {
        // Checked on every level, since removing a line can leave an empty paragraph, and that in
        // turn an empty block.
        ASSERT_FALSE(AsLine(block)->members.empty());
        for (CTextBase* para : AsLine(block)->members) {
            ASSERT_FALSE(AsLine(para)->members.empty());
            for (CTextBase* line : AsLine(para)->members) {
                EXPECT_FALSE(AsLine(line)->children.empty());
                tops.push_back(line->y);
            }
        }
    }
    EXPECT_EQ(tops, std::vector<float>({100, 300}));
}

// Both columns use the tops 100, 114, 128 and 142, so ordering by top alone would mix them. The
// keys run down the left column first, then the right.
TEST(ReflowPipeline, TwoColumnsReadLeftColumnFirst) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    int key = 0;
    for (int k = 0; k < 4; ++k)
        AddCollectedLine(builder, kFullLine, 50, 100 + 14 * k, SizedFont(10), key += 8);
    for (int k = 0; k < 4; ++k)
        AddCollectedLine(builder, kFullLine, 320, 100 + 14 * k, SizedFont(10), key += 8);
    OrderBlocksForReflow(builder.page());
    // Runs on the ordered page: each column is by now one paragraph, whose four evenly spaced
    // lines become a single group.
    BuildReflowBlocks(builder.page());
    ASSERT_EQ(builder.page().items.size(), 1u);
    CTextLine* block = AsLine(builder.page().items.front());
    ASSERT_EQ(block->members.size(), 2u);
    EXPECT_FLOAT_EQ(Nth(block->members, 0)->x, 50);
    for (CTextBase* para : block->members) {
        ASSERT_EQ(AsLine(para)->members.size(), 1u);
        EXPECT_EQ(Nth(AsLine(para)->members, 0)->members.size(), 4u);
    }
}

}  // namespace
