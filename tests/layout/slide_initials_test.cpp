// A slide seats a drop capital that the layout set apart in a text box at the start of the line
// it begins, lowered to its page baseline, and that line becomes a paragraph of its own between
// the lines before and after it; a letter with no line it can open keeps its box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/seated_initials.h"
#include "support/page_builder.h"

using namespace testkit;

namespace {

// A 40-point letter at x 72 whose baseline (134) is two 12-point lines under the baseline of the
// line beside its top.
CTextWord* BigLetter(const wchar_t* letter) {
    FontSpec big;
    big.size = 40;
    CTextWord* word = MakeWord(letter, 72, 100, 28, 46, big);
    word->baseline = 134;
    return word;
}

// A line of 10-point text at (x, y), its baseline 10 below its top; `blankBefore`: the page drew
// a blank before it.
CTextLine* TextAt(const wchar_t* first, float x, float y, bool blankBefore = false) {
    FontSpec font;
    font.size = 10;
    CTextWord* opening = MakeWord(first, x, y, 20, 12, font);
    CTextWord* next = MakeWord(L"words", x + 25, y, 25, 12, font);
    opening->baseline = next->baseline = y + 10;
    next->followsSpace = true;
    opening->followsSpace = blankBefore;
    return MakeLine({opening, next});
}

// A paragraph of a line above the letter and three beside it, the first opening with `first`.
CTextLine* ParagraphBeside(const wchar_t* first, float x, bool blankBefore = false) {
    return MakeContainer(kKindParagraph,
                         {TextAt(L"above", 72, 86), TextAt(first, x, 100, blankBefore),
                          TextAt(L"then", x, 112), TextAt(L"last", x, 124)});
}

std::vector<size_t> LinesPerMember(const CTextLine& block) {
    std::vector<size_t> counts;
    for (const CTextBase* member : block.members) counts.push_back(AsLine(member)->members.size());
    return counts;
}

}  // namespace

// The line beside the letter's top, in a paragraph of the block, is the letter's; one further
// right than a blank of the letter, or inside a group of the paragraph (no box of its own on
// a slide), is not.
TEST(SlideInitials, OpenTheLineBesideThemThatCanStandAlone) {
    struct Case {
        const char* what;
        float x;
        bool nested;
        bool seated;
    };
    const Case cases[] = {
        {"beside the letter", 102, false, true},
        {"too far right", 130, false, false},
        {"in a group of the paragraph", 102, true, false},
    };
    for (const Case& c : cases) {
        PageBuilder builder;
        CTextLine* paragraph = ParagraphBeside(L"nce", c.x);
        if (c.nested) paragraph = MakeContainer(kKindParagraph, {paragraph});
        CTextLine* block = builder.AddItem(MakeContainer(kKindBlock, {paragraph}));
        builder.AddTextBox(MakeTextBox(MakeLine({BigLetter(L"O")})));
        SeatInitialsInSlideLines(builder.page());
        EXPECT_EQ(builder.page().textBoxes.empty(), c.seated) << c.what;
        const std::vector<size_t> expected =
            c.seated ? std::vector<size_t>{1, 1, 2} : std::vector<size_t>{c.nested ? 1u : 4u};
        EXPECT_EQ(LinesPerMember(*block), expected) << c.what;
        if (!c.seated) continue;
        const auto* line = AsLine(AsLine(*std::next(block->members.begin()))->members.front());
        EXPECT_EQ(AsWord(line->children.front())->text, L"O");
        EXPECT_FLOAT_EQ(line->x, 72);
        EXPECT_FLOAT_EQ(block->x, 72);
    }
}

// Glued to the rest of its word the letter's advance reaches it; a word of its own keeps a
// blank, the room the page left. Either way it is lowered to where the page set it.
TEST(SlideInitials, GlueToTheirWordOrKeepTheirBlank) {
    struct Case {
        const wchar_t* letter;
        const wchar_t* rest;
        int32_t blanks;
        float width;
    };
    const Case cases[] = {{L"O", L"nce", 0, 30}, {L"\u00c0", L"la", 1, 28}};
    for (const Case& c : cases) {
        PageBuilder builder;
        builder.AddItem(MakeContainer(kKindBlock, {ParagraphBeside(c.rest, 102, c.blanks == 1)}));
        builder.AddTextBox(MakeTextBox(MakeLine({BigLetter(c.letter)})));
        SeatInitialsInSlideLines(builder.page());
        ASSERT_TRUE(builder.page().textBoxes.empty());
        const auto* block = AsLine(builder.page().items.front());
        const auto* line = AsLine(AsLine(*std::next(block->members.begin()))->members.front());
        ASSERT_EQ(line->children.size(), 3u);
        const CTextWord& letter = *AsWord(line->children.front());
        const CTextWord& rest = *AsWord(*std::next(line->children.begin()));
        EXPECT_EQ(letter.text, c.letter);
        EXPECT_FLOAT_EQ(letter.raise, -24);
        EXPECT_EQ(letter.blankCount, c.blanks);
        EXPECT_FLOAT_EQ(letter.w, c.width);
        EXPECT_EQ(rest.followsSpace, c.blanks == 1);
    }
}
