// Words that begin a text run of the page and stand apart from the word before them.

#include "layout/run_gaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_builder.h"

namespace nsPDFData {
namespace {

using testkit::FontSpec;
using testkit::MakeContainer;
using testkit::MakeLine;
using testkit::MakeWord;

// "of" then "1" a gap apart at 10 pt, "1" beginning a run or not, in a row under a header
// whose "Qty" opens the column "1" stands in (a cell's text set right after the cell before).
TEST(RunGaps, RunsSetApartByAnyGapFollowABlank) {
    const struct {
        float gap;
        bool startsRun;
        bool followsSpace;  // before
        bool blank;         // after
    } cases[] = {
        {0.43f, true, false, true},    // a cell's text right after the cell before
        {0.2f, true, false, false},    // kerning-sized: one word
        {0.0f, true, false, false},    // touching runs (a bold first letter)
        {-0.5f, true, false, false},   // set back over the word before
        {0.43f, false, false, false},  // glyphs of one run
        {0.0f, false, true, true},     // a blank the page drew stays
    };
    for (const auto& c : cases) {
        FontSpec font;
        font.size = 10;
        CTextWord* item = MakeWord(L"Item", 100, 36, 19.4f, 11, font);
        CTextWord* qty = MakeWord(L"Qty", 108.4f + c.gap, 36, 15.5f, 11, font);
        item->startsRun = qty->startsRun = true;
        CTextWord* of = MakeWord(L"of", 100, 50, 8.4f, 11, font);
        CTextWord* one = MakeWord(L"1", 108.4f + c.gap, 50, 5.6f, 11, font);
        one->startsRun = c.startsRun;
        one->followsSpace = c.followsSpace;
        of->startsRun = true;
        CTextPage page;
        page.items.push_back(MakeContainer(
            kKindBlock, {MakeContainer(kKindParagraph,
                                       {MakeLine({item}), MakeLine({qty}), MakeLine({of, one})})}));
        PartRunsSetApart(page);
        EXPECT_EQ(one->followsSpace, c.blank) << c.gap << " " << c.startsRun;
        EXPECT_FALSE(of->followsSpace);
    }
}

// A word of a line as a test lays it out: its text, the gap before it in points (the first
// word's is its x), whether it begins a run and whether the page put a blank before it.
struct Piece {
    std::wstring text;
    float gap;
    bool startsRun;
    bool followsSpace;
};

struct Built {
    std::vector<CTextWord*> words;
    float right = 0;
};

Built BuildLine(const std::vector<Piece>& pieces, float y, float size, float advance) {
    FontSpec font;
    font.size = size;
    Built built;
    float x = 0;
    for (const Piece& piece : pieces) {
        x += piece.gap;
        const float w = advance * static_cast<float>(piece.text.size());
        CTextWord* word = MakeWord(piece.text, x, y, w, size * 1.1f, font);
        word->startsRun = piece.startsRun;
        word->followsSpace = piece.followsSpace;
        built.words.push_back(word);
        x += w;
    }
    built.right = x;
    return built;
}

CTextLine* LineOf(const Built& built) {
    auto* line = new CTextLine(kKindLine);
    for (CTextWord* word : built.words) line->children.push_back(word);
    testkit::FitBoxToChildren(*line);
    return line;
}

// The line's words as text, a blank before each word that follows one.
std::wstring Read(const Built& built) {
    std::wstring out;
    for (const CTextWord* word : built.words) {
        if (!out.empty() && word->followsSpace) out += L' ';
        out += word->text;
    }
    return out;
}

// A small gap before a run in the line's font is a word space only where the line's own
// blanks are not much wider: a code line's "(**", a URL's full stop, a comma, a word drawn in
// pieces and letter-spaced text drawn a letter at a time stay whole.
TEST(RunGaps, PiecesOfOneWordStayWhole) {
    const struct {
        const char* what;
        float size;
        float advance;  // of each character
        std::vector<Piece> pieces;
        std::wstring text;
        float firstDrop = 0;  // how far the first word stands below the others
    } cases[] = {
        {"a monospaced comment opener",
         9.96f,
         5.23f,
         {{L"(*", 72, true, false},
          {L"*", 0.38f, true, false},
          {L"all", 5.23f, true, true},
          {L"provers", 5.23f, true, true}},
         L"(** all provers"},
        {"a URL then a full stop",
         10,
         5,
         {{L"see", 72, true, false},
          {L"http://why3.lri.fr/", 2.5f, true, true},
          {L".", 0.4f, true, false}},
         L"see http://why3.lri.fr/."},
        {"a word drawn in two runs, then a comma",
         10,
         5,
         {{L"Rep", 72, true, false},
          {L"orted", 0.38f, true, false},
          {L"nine", 1.8f, true, true},
          {L",", 0.4f, true, false},
          {L"and", 2.2f, true, true}},
         L"Reported nine, and"},
        {"letter-spaced text drawn a letter at a time",
         12,
         6,
         {{L"T", 72, true, false},
          {L"o", 0.5f, true, false},
          {L"t", 0.5f, true, false},
          {L"a", 0.5f, true, false},
          {L"l", 0.5f, true, false},
          {L"d", 3.8f, true, true},
          {L"u", 0.5f, true, false},
          {L"e", 0.5f, true, false}},
         L"Total due"},
        {"a line that has no blank to measure by",
         10,
         5,
         {{L"Mo", 72, true, false}, {L"del", 0.4f, true, false}},
         L"Model"},
        {"a tight line whose blanks are jumps hardly wider than the gap",
         10,
         5,
         {{L"one", 72, true, false},
          {L"two", 1.2f, true, true},
          {L"three", 0.9f, true, false},
          {L"four", 1.3f, true, true}},
         L"one two three four"},
        {"runs on two baselines that the layout put in one line",
         10,
         5,
         {{L"les.", 72, true, false}, {L"On", 1.0f, true, false}, {L"peut", 2.5f, true, true}},
         L"les. On peut",
         12},
    };
    for (const auto& c : cases) {
        Built built = BuildLine(c.pieces, 100, c.size, c.advance);
        built.words[0]->y += c.firstDrop;
        CTextPage page;
        page.items.push_back(
            MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {LineOf(built)})}));
        PartRunsSetApart(page);
        EXPECT_EQ(Read(built), c.text) << c.what;
    }
}

// Digit groups set apart by a thin space are one printed number and keep their blank, however
// narrow the gap against the line's word spaces; digits drawn in pieces that are no group of
// three stay one number.
TEST(RunGaps, ThinSpacedDigitGroupsKeepTheirBlank) {
    const struct {
        std::vector<Piece> pieces;
        std::wstring text;
    } cases[] = {
        {{{L"North", 72, true, false}, {L"15", 3, true, true}, {L"455", 0.5f, true, false}},
         L"North 15 455"},
        {{{L"South", 72, true, false},
          {L"1", 3, true, true},
          {L"649", 1.4f, true, false},
          {L"692,5", 1.4f, true, false}},
         L"South 1 649 692,5"},
        {{{L"West", 72, true, false}, {L"12", 3, true, true}, {L"34", 0.5f, true, false}},
         L"West 1234"},
        {{{L"East", 72, true, false}, {L"15", 3, true, true}, {L"4550", 0.5f, true, false}},
         L"East 154550"},
    };
    for (const auto& c : cases) {
        Built built = BuildLine(c.pieces, 100, 10, 5);
        CTextPage page;
        page.items.push_back(
            MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {LineOf(built)})}));
        PartRunsSetApart(page);
        EXPECT_EQ(Read(built), c.text);
    }
}

// A stacked fraction's lower digit set just after a whole number, its box still sharing most
// of the number's height, stands apart: its baseline is not the number's. On one baseline the
// two are pieces of one number.
TEST(RunGaps, APieceOffTheBaselineStandsApart) {
    for (const float shift : {3.0f, 0.5f}) {
        Built built = BuildLine({{L"HD", 72, true, false},
                                 {L"(5", 2.5f, true, true},
                                 {L"4", 0.5f, true, false},
                                 {L"in", 2.5f, true, true}},
                                100, 10, 5);
        for (CTextWord* word : built.words) word->baseline = 108;
        built.words[2]->baseline += shift;
        built.words[2]->y += shift;
        CTextPage page;
        page.items.push_back(
            MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {LineOf(built)})}));
        PartRunsSetApart(page);
        EXPECT_EQ(Read(built), shift > 1 ? L"HD (5 4 in" : L"HD (54 in") << shift;
    }
}

// A run's word opens a column only with a word set apart in a line a few lines away: a
// word glued to its neighbour there is no column, nor is one far down the page.
TEST(RunGaps, ColumnEdgesComeFromNearbyWordsSetApart) {
    const struct {
        const char* what;
        float otherY;
        bool otherApart;
        bool blank;
    } cases[] = {
        {"a cell's text under a header", 80, true, true},
        {"the same edge four lines down", 150, true, true},
        {"the same edge far down the page", 400, true, false},
        {"an edge glued to its own neighbour", 80, false, false},
    };
    for (const auto& c : cases) {
        Built row = BuildLine({{L"of", 100, true, false}, {L"1", 0.43f, true, false}}, 100, 10, 5);
        const float edge = row.words[1]->x;
        Built other =
            BuildLine({{L"Wall", 60, true, false}, {L"12", 0, true, false}}, c.otherY, 10, 5);
        const float shift = edge - other.words[1]->x;
        other.words[1]->x += shift;
        other.words[0]->x += shift - (c.otherApart ? 3.0f : 0.4f);
        CTextPage page;
        page.items.push_back(
            MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {LineOf(other)}),
                                       MakeContainer(kKindParagraph, {LineOf(row)})}));
        PartRunsSetApart(page);
        EXPECT_EQ(row.words[1]->followsSpace, c.blank) << c.what;
    }
}

// Thousands of lines opening at one place down the page, the last just above a row or far
// above it: the row's cell is found by the line just above it, and a row with none near stays
// whole.
TEST(RunGaps, ColumnEdgesOfManyLinesAtOnePlace) {
    for (const bool nearOne : {true, false}) {
        CTextLine* paragraph = MakeContainer(kKindParagraph, {});
        for (int k = 0; k < 3000; ++k)
            paragraph->members.push_back(
                LineOf(BuildLine({{L"12", 110.43f, true, false}}, 10.0f * k, 10, 5)));
        const float y = nearOne ? 30012 : 30200;
        Built row = BuildLine({{L"of", 100, true, false}, {L"1", 0.43f, true, false}}, y, 10, 5);
        paragraph->members.push_back(LineOf(row));
        CTextPage page;
        page.items.push_back(MakeContainer(kKindBlock, {paragraph}));
        PartRunsSetApart(page);
        EXPECT_EQ(row.words[1]->followsSpace, nearOne);
    }
}

}  // namespace
}  // namespace nsPDFData
