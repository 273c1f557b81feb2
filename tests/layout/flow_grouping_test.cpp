#include "layout/flow_grouping.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A paragraph of the given lines, grouped with the right boundary 300 and nothing below.
std::unique_ptr<CTextLine> Grouped(std::initializer_list<CTextBase*> lines, float nextTop = -1) {
    std::unique_ptr<CTextLine> para(MakeContainer(kKindParagraph, lines));
    FittedFonts fonts;
    GroupFlowLines(&FakeMeasure, *para, 300, nextTop, fonts);
    return para;
}

// The number of lines in each group.
std::vector<size_t> GroupSizes(const CTextLine& para) {
    std::vector<size_t> sizes;
    for (const CTextBase* member : para.members) {
        const auto* group = dynamic_cast<const CTextLine*>(member);
        EXPECT_TRUE(group && group->kind == kKindGroup);
        if (group) sizes.push_back(group->members.size());
    }
    return sizes;
}

using Sizes = std::vector<size_t>;

TEST(GroupFlowLines, FullLinesFormOneGroup) {
    auto para = Grouped({SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 112),
                         SizedTextLine(L"aaaa bbbb", 100, 124)});
    EXPECT_EQ(GroupSizes(*para), Sizes{3});
    const CTextLine* group = Nth(para->members, 0);
    EXPECT_FLOAT_EQ(group->y, 100);
    EXPECT_FLOAT_EQ(group->h, 36);
}

TEST(GroupFlowLines, GapBeyondTheLineHeightSplits) {
    // Equal heights of 12: a gap up to 13.2 keeps the lines together.
    EXPECT_EQ(GroupSizes(*Grouped(
                  {SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 125)})),
              Sizes{2});
    EXPECT_EQ(GroupSizes(*Grouped(
                  {SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 125.5f)})),
              Sizes({1, 1}));
}

TEST(GroupFlowLines, ListAndLabelCharactersStartANewGroup) {
    struct Case {
        std::wstring firstWord;
        Sizes expected;
    };
    // The last three: LibreOffice never breaks a line between a blank and these.
    const Case cases[] = {{L"-", {1, 1}},   {L".", {1, 1}},        {L"&", {1, 1}},
                          {L"<", {1, 1}},   {L">", {1, 1}},        {L"\u2022", {1, 1}},
                          {L"x", {2}},      {L"\u2026x", {1, 1}},  {L"$5", {1, 1}},
                          {L"%x", {1, 1}},  {L"a\u2022b", {1, 1}}, {L"\u00b7", {1, 1}},
                          {L"\\x", {1, 1}}, {L"/x", {1, 1}},       {L")x", {1, 1}}};
    for (const Case& c : cases) {
        auto para = Grouped({SizedTextLine(kFullLine, 100, 100),
                             SizedTextLine(c.firstWord + L" bbbb cccc dddd", 100, 112)});
        EXPECT_EQ(GroupSizes(*para), c.expected)
            << std::string(c.firstWord.begin(), c.firstWord.end());
    }
}

TEST(GroupFlowLines, LineEndingInALabelCharacterEndsItsGroup) {
    for (const wchar_t* end : {L"$", L"%", L"&", L"\u00b7", L"\u201c"}) {
        auto para = Grouped(
            {SizedTextLine(std::wstring(L"aaaa bbbb cccc dddd eeee ffff gggg hhh") + end, 100, 100),
             SizedTextLine(kFullLine, 100, 112), SizedTextLine(kFullLine, 100, 124)});
        EXPECT_EQ(GroupSizes(*para), Sizes({1, 2}));
    }
}

TEST(GroupFlowLines, LineThatEndedEarlyEndsTheParagraph) {
    auto para = Grouped({SizedTextLine(kFullLine, 100, 100), SizedTextLine(L"aaaa bbbb", 100, 112),
                         SizedTextLine(kFullLine, 100, 124), SizedTextLine(kFullLine, 100, 136)});
    EXPECT_EQ(GroupSizes(*para), Sizes({2, 2}));
}

// The second line ends at 280; "aaa" needs 5 + 15 more, past the widest line's last letter at
// 295, so it did not fit there even though it would have with the widest line's blank.
TEST(GroupFlowLines, AWordFitsOnlyWithTheBlankBeforeIt) {
    auto para = Grouped({SizedTextLine(kFullLine, 100, 100),
                         SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff gggg h", 100, 112),
                         SizedTextLine(L"aaa bbbb cccc", 100, 124)});
    EXPECT_EQ(GroupSizes(*para), Sizes{3});
    auto early = Grouped({SizedTextLine(kFullLine, 100, 100),
                          SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff gggg", 100, 112),
                          SizedTextLine(L"aaa bbbb cccc", 100, 124)});
    EXPECT_EQ(GroupSizes(*early), Sizes({2, 1}));
}

// The second line ends at 270, 25 short of the widest; a word processor draws up the next
// line's word as far as it may break inside it: a piece up to 4 letters would have fitted.
TEST(GroupFlowLines, TheFirstPieceOfAWordWouldHaveFitted) {
    struct Case {
        const wchar_t* firstWord;
        Sizes expected;
    };
    const Case cases[] = {{L"abcdefgh", {3}},
                          {L"ab-cdefgh", {2, 1}},
                          {L"\\input{\\jobname}", {2, 1}},
                          {L"[T1]{fontenc}", {2, 1}},
                          {L"\u4e2d\u6587\u5b57\u4e2d\u6587", {2, 1}},
                          {L"f(x)+g(y)", {3}}};
    for (const Case& c : cases) {
        auto para = Grouped({SizedTextLine(kFullLine, 100, 100),
                             SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff gggg", 100, 112),
                             SizedTextLine(std::wstring(c.firstWord) + L" bbbb", 100, 124)});
        EXPECT_EQ(GroupSizes(*para), c.expected)
            << std::string(c.firstWord, c.firstWord + std::wcslen(c.firstWord));
    }
}

TEST(GroupFlowLines, SecondLineIndentedBeyondThreeSplitsAPair) {
    EXPECT_EQ(GroupSizes(*Grouped(
                  {SizedTextLine(kFullLine, 100, 100), SizedTextLine(L"aaaa bbbb", 103.5f, 112)})),
              Sizes({1, 1}));
    EXPECT_EQ(GroupSizes(*Grouped(
                  {SizedTextLine(kFullLine, 100, 100), SizedTextLine(L"aaaa bbbb", 102.5f, 112)})),
              Sizes{2});
}

TEST(GroupFlowLines, LineWithATabStandsAlone) {
    // 60 points between two words is twelve blanks: a tab.
    auto para = Grouped({SizedTextLine(L"aaaa", 100, 100), SizedTextLine(kFullLine, 100, 112)});
    CTextLine* first = Nth(para->members, 0);
    CTextLine* tabbed = AsLine(first->members.front());
    tabbed->children.push_back(MakeWord(L"bbbb", 180, 100, 20, 12, SizedFont(10)));
    FitBoxToChildren(*tabbed);
    auto regrouped = Grouped({first->members.front(), Nth(para->members, 1)->members.front()});
    first->members.clear();
    Nth(para->members, 1)->members.clear();
    EXPECT_EQ(GroupSizes(*regrouped), Sizes({1, 1}));
    EXPECT_EQ(FirstWord(tabbed)->blankCount, -1);
    EXPECT_FLOAT_EQ(FirstWord(tabbed)->tabPosition, 180);
}

// Leader dots drawn as text touch the title and reach the margin: no tab, no short line, yet
// every entry is a paragraph of its own, and so is the text after the entries.
TEST(GroupFlowLines, LeaderLinesStandAlone) {
    auto para =
        Grouped({SizedTextLine(kFullLine, 100, 100), SizedTextLine(L"aaaa", 100, 112),
                 SizedTextLine(L"Introduction................................. 1", 100, 124),
                 SizedTextLine(L"Methods...................................... 4", 100, 136),
                 SizedTextLine(kFullLine, 100, 148), SizedTextLine(kFullLine, 100, 160)});
    EXPECT_EQ(GroupSizes(*para), Sizes({2, 1, 1, 2}));
}

TEST(GroupFlowLines, TableFormsAGroupOfItsOwn) {
    CLogicTable* table = MakeGridTable({124, 150}, {100, 300});
    auto para =
        Grouped({SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 112), table,
                 SizedTextLine(kFullLine, 100, 150), SizedTextLine(kFullLine, 100, 162)});
    EXPECT_EQ(GroupSizes(*para), Sizes({2, 1, 2}));
    EXPECT_EQ(Nth(para->members, 1)->members.front(), table);
}

TEST(GroupFlowLines, FlatLineGetsItsTextHeightBoundedByTheNextLine) {
    CTextLine* flat = SizedTextLine(kFullLine, 100, 100);
    for (CTextBase* word : flat->children) word->h = 2;
    flat->h = 2;
    auto para = Grouped({flat, SizedTextLine(kFullLine, 100, 108)});
    EXPECT_FLOAT_EQ(flat->h, 7);  // text height 12 does not fit above the next line at 108
    EXPECT_FLOAT_EQ(FirstWord(flat)->h, 7);

    CTextLine* last = SizedTextLine(kFullLine, 100, 100);
    last->h = 3;
    auto kept = Grouped({last});
    EXPECT_FLOAT_EQ(last->h, 12);
}

// A stacked fraction's halves reach over and under their line, whose box the page kept to its
// text: by that text the line matches its neighbours, and the paragraph stays one group. A line
// as tall as neither its text nor its reach still parts.
TEST(GroupFlowLines, LineHoldingAStackedFractionKeepsItsParagraph) {
    struct Case {
        float height;
        Sizes sizes;
    };
    const Case cases[] = {{12, Sizes{3}}, {8, Sizes({1, 1, 1})}};
    for (const Case& c : cases) {
        CTextLine* stacked = SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff", 100, 112);
        CTextWord* over = MakeWord(L"1", 250, 112, 3.5f, 8.4f, SizedFont(7));
        CTextWord* under = MakeWord(L"72", 250, 112, 7, 8.4f, SizedFont(7));
        over->raise = 4;
        under->raise = -4;
        stacked->children.push_back(over);
        stacked->children.push_back(under);
        stacked->children.push_back(MakeWord(L"gggg", 260, 112, 20, 12, SizedFont(10)));
        FitBoxToChildren(*stacked);
        stacked->h = c.height;
        auto para = Grouped(
            {SizedTextLine(kFullLine, 100, 100), stacked, SizedTextLine(kFullLine, 100, 124)});
        EXPECT_EQ(GroupSizes(*para), c.sizes) << c.height;
    }
}

// A line whose words stand on a baseline at four fifths of its height, as collected.
CTextLine* LineOnBaseline(const std::wstring& text, float y, float size) {
    CTextLine* line = SizedTextLine(text, 100, y, size);
    for (CTextBase* child : line->children) AsWord(child)->baseline = y + 0.96f * size;
    return line;
}

// A line set in a script's size under lines of the text's (a label under the arrow line of the
// reaction over it) keeps a group of its own: one spacing for all would keep only the first
// line's baseline. A line a little smaller stays in its paragraph.
TEST(GroupFlowLines, LineInAScriptsSizeStandsInAGroupOfItsOwn) {
    struct Case {
        float size;
        Sizes sizes;
    };
    const Case cases[] = {{8, Sizes({2, 1})}, {9.5f, Sizes{3}}};
    for (const Case& c : cases) {
        auto para = Grouped({LineOnBaseline(kFullLine, 100, 10), LineOnBaseline(kFullLine, 112, 10),
                             LineOnBaseline(kFullLine, 124, c.size)});
        EXPECT_EQ(GroupSizes(*para), c.sizes) << c.size;
    }
}

TEST(GroupFlowLines, GroupsOfACopiedParagraphAreCopiesOwningTheWords) {
    const int64_t before = CTextWord::LiveCount();
    {
        std::unique_ptr<CTextLine> source(MakeContainer(
            kKindParagraph,
            {SizedTextLine(kFullLine, 100, 100), SizedTextLine(kFullLine, 100, 112)}));
        auto* copy = new CTextLineCopy(*source);
        copy->ownsWords = true;
        for (CTextBase* member : source->members) AsLine(member)->children.clear();
        std::unique_ptr<CTextLine> owner(copy);
        FittedFonts fonts;
        GroupFlowLines(&FakeMeasure, *copy, 300, -1, fonts);
        ASSERT_EQ(copy->members.size(), 1u);
        auto* group = dynamic_cast<CTextLineCopy*>(copy->members.front());
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->ownsWords);
    }
    EXPECT_EQ(CTextWord::LiveCount(), before);
}

}  // namespace
