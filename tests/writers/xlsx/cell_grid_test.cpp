// Cutting lines at wide gaps, clustering pieces into rows and columns, and stacking tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "support/page_builder.h"
#include "writers/xlsx/cell_grid.h"
#include "writers/xlsx/list_marks.h"
#include "writers/xlsx/piece_cuts.h"

namespace nsPDFData {
namespace {

using testkit::FontSpec;
using testkit::MakeWord;

const std::vector<RectF> kPage{{0, 0, 612, 792}};

// Lines owned by the test; pieces point into them.
class GridTest : public ::testing::Test {
protected:
    CTextLine* Line(float x, float y, float w, float h, const std::wstring& text = L"w") {
        auto line = std::make_unique<CTextLine>(kKindLine);
        line->children.push_back(MakeWord(text, x, y, w, h));
        line->x = x;
        line->y = y;
        line->w = w;
        line->h = h;
        lines_.push_back(std::move(line));
        return lines_.back().get();
    }
    CTextLine* TwoWords(float gap, float size) {
        FontSpec font;
        font.size = size;
        auto line = std::make_unique<CTextLine>(kKindLine);
        line->children.push_back(MakeWord(L"a", 10, 100, 20, 12, font));
        line->children.push_back(MakeWord(L"b", 30 + gap, 100, 20, 12, font));
        testkit::FitBoxToChildren(*line);
        lines_.push_back(std::move(line));
        return lines_.back().get();
    }
    PieceGroup Group(std::initializer_list<CTextLine*> items) {
        PieceGroup group;
        for (CTextLine* item : items) {
            CSortCell piece;
            piece.item = item;
            group.push_back(piece);
        }
        return group;
    }
    const CSortCell& PieceOf(const PieceGroup& group, const CTextLine* item) {
        for (const CSortCell& piece : group) {
            if (piece.item == item) return piece;
        }
        ADD_FAILURE() << "piece not found";
        return group.front();
    }

    std::vector<std::unique_ptr<CTextLine>> lines_;
    PieceLines pieces_;
};

TEST_F(GridTest, CutsLinesOnlyAtGapsWiderThanFourFifthsOfTheFontSize) {
    const struct {
        float gap;
        size_t pieces;
    } cases[] = {{8.0f, 1}, {8.01f, 2}, {0.0f, 1}, {30.0f, 2}};
    for (const auto& c : cases) {
        CTextLine* line = TwoWords(c.gap, 10);
        std::vector<PieceGroup> groups(1);
        CutLineIntoPieces(*line, kPage, groups, pieces_);
        ASSERT_EQ(groups[0].size(), c.pieces) << c.gap;
        if (c.pieces == 1) {
            EXPECT_EQ(groups[0][0].item, line);
            continue;
        }
        const CTextLine& second = *groups[0][1].item;
        EXPECT_EQ(second.children.size(), 1u);
        EXPECT_FLOAT_EQ(second.x, 30 + c.gap);
        EXPECT_FLOAT_EQ(second.y, line->y);
        EXPECT_FLOAT_EQ(second.w, 20);
        EXPECT_FLOAT_EQ(second.h, line->h);
    }
}

// Words at (x, width) on a line at y, 10 pt, 11 high, each a text run of its own (as a
// printout sets its cells) unless `runs` is false; the line is owned by the test.
CTextLine* WordsAt(std::vector<std::unique_ptr<CTextLine>>& owned, float y,
                   const std::vector<std::pair<float, float>>& words, const wchar_t* text = L"w",
                   bool runs = true) {
    FontSpec font;
    font.size = 10;
    auto line = std::make_unique<CTextLine>(kKindLine);
    for (const auto& word : words) {
        CTextWord* made = MakeWord(text, word.first, y, word.second, 11, font);
        made->startsRun = runs;
        line->children.push_back(made);
    }
    testkit::FitBoxToChildren(*line);
    owned.push_back(std::move(line));
    return owned.back().get();
}

// Narrow gaps are cut where the page shows a column boundary, and nowhere else.
TEST(PieceCuts, CutsLinesAtNarrowColumnGapsThePageShows) {
    using Row = std::vector<std::pair<float, float>>;
    const struct {
        const char* name;
        std::vector<Row> lines;  // 13 points apart
        size_t line;             // the line looked at
        std::vector<char> cuts;
        const wchar_t* text = L"w";  // of every word
    } cases[] = {
        {"a left edge on one row and a right edge on the other",
         {{{10, 20}, {32, 30}}, {{10, 15}, {32, 20}}, {{18, 12}, {40, 25}}},
         0,
         {0, 0}},
        {"rows two above",
         {{{10, 15}, {32, 20}}, {{10, 12}, {32, 25}}, {{10, 20}, {32, 30}}},
         2,
         {0, 1}},
        {"dots leading to a page number",
         {{{10, 20}, {32, 30}}, {{10, 15}, {32, 20}}, {{10, 12}, {32, 25}}},
         0,
         {0, 0},
         L"."},
        {"rows set 2 points apart, left-aligned columns",
         {{{10, 20}, {32, 30}}, {{10, 15}, {32, 20}}, {{10, 12}, {32, 25}}},
         0,
         {0, 1}},
        {"right-aligned numbers before the gap",
         {{{10, 20}, {33, 30}}, {{15, 15}, {40, 20}}, {{18, 12}, {36, 25}}},
         0,
         {0, 1}},
        {"one other line alone is no channel",
         {{{10, 20}, {32, 30}}, {{10, 15}, {32, 20}}, {{10, 50}}},
         0,
         {0, 0}},
        {"running text whose words do not line up",
         {{{10, 20}, {33, 30}, {66, 10}},
          {{10, 25}, {38, 20}, {61, 15}},
          {{10, 12}, {25, 25}, {53, 30}}},
         1,
         {0, 0, 0}},
        {"running text whose words line up at one gap by chance",
         {{{10, 20}, {33, 30}, {66, 10}, {80, 12}, {96, 10}, {110, 10}},
          {{10, 25}, {38, 24}, {66, 12}, {82, 11}, {97, 12}, {113, 9}},
          {{10, 18}, {31, 33}, {66, 9}, {78, 14}, {95, 13}, {112, 10}}},
         1,
         {0, 0, 0, 0, 0, 0}},
        {"a cell of the line above starts where the word does",
         {{{10, 20}, {100, 20}}, {{10, 89.6f}, {100, 6}, {150, 20}}},
         1,
         {0, 1, 1}},
        {"the same in a line not cut into cells",
         {{{10, 20}, {100, 20}}, {{10, 89.6f}, {100, 6}}},
         1,
         {0, 0}},
        {"the same with the words touching",
         {{{10, 20}, {100, 20}}, {{10, 90}, {100, 6}, {150, 20}}},
         1,
         {0, 0, 1}},
        {"a cell edge below sets no edge above",
         {{{10, 89.6f}, {100, 6}, {150, 20}}, {{10, 20}, {100, 20}}},
         0,
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTextLine>> owned;
        std::vector<LineCuts> lines;
        float y = 100;
        for (const Row& row : c.lines) {
            lines.push_back(WideGapCuts(*WordsAt(owned, y, row, c.text)));
            y += 13;
        }
        AddColumnCuts(lines);
        EXPECT_EQ(lines[c.line].cutBefore, c.cuts) << c.name;
    }
}

// Words of the given texts at x on a line at y, 10 pt Helvetica widths of about half an em a
// letter, or a grid of 6-point letters (`monospaced`), each word its own text run or not.
struct Said {
    float x;
    const wchar_t* text;
};

CTextLine* SaidAt(std::vector<std::unique_ptr<CTextLine>>& owned, float y,
                  const std::vector<Said>& words, bool monospaced, bool runs) {
    FontSpec font;
    font.size = 10;
    auto line = std::make_unique<CTextLine>(kKindLine);
    for (const Said& said : words) {
        const std::wstring text = said.text;
        const float letter = monospaced ? 6.0f : 5.56f;
        CTextWord* made =
            MakeWord(text, said.x, y, letter * static_cast<float>(text.size()), 11, font);
        made->startsRun = runs;
        made->charBoxes.clear();
        for (size_t k = 0; k < text.size(); ++k) {
            // Proportional letters differ in width; a monospaced grid does not.
            const float w = monospaced ? letter : letter * (k % 2 == 0 ? 0.8f : 1.2f);
            made->charBoxes.push_back({said.x + letter * static_cast<float>(k), y, w, 11});
        }
        line->children.push_back(made);
    }
    testkit::FitBoxToChildren(*line);
    owned.push_back(std::move(line));
    return owned.back().get();
}

// A contents entry: its number, a title of six letters at 60, leader dots from the title's
// end to its page number at 220.
std::vector<Said> ContentsEntry(const wchar_t* number, const wchar_t* title, const wchar_t* page) {
    std::vector<Said> entry{{10, number}, {60, title}};
    for (float x = 97.28f; x < 212; x += 7) entry.push_back({x, L"."});
    entry.push_back({220, page});
    return entry;
}

// Narrow gaps that line up from row to row but part no columns: a number's digit groups, a
// phrase repeated row after row, the letter grid of a code listing, a word set in two pieces,
// leader dots, a sentence of running text, a paragraph's next line.
TEST(PieceCuts, KeepNumbersPhrasesAndListingsWhole) {
    using Rows = std::vector<std::vector<Said>>;
    // Digits 5.56 wide: "15" ends 11.12 after its x, "455" is 16.68 wide.
    const auto grouped = [](float gap) {
        const float x = 100 - 16.68f - gap - 11.12f;
        return Rows{{{10, L"North"}, {x, L"15"}, {x + 11.12f + gap, L"455"}},
                    {{10, L"South"}, {x, L"13"}, {x + 11.12f + gap, L"951"}},
                    {{10, L"East"}, {x, L"12"}, {x + 11.12f + gap, L"068"}}};
    };
    // The first word of each row set in a font of its own, on the rows' grid of letters or in
    // proportional letters, or the first two (digits set one by one on the grid).
    enum Numbers { kNoNumbers, kGridNumbers, kProportionalNumbers, kGridDigits };
    const struct {
        const char* name;
        Rows rows;
        std::vector<char> cuts;  // of the middle row
        bool monospaced = false;
        bool runs = true;
        Numbers numbers = kNoNumbers;
    } cases[] = {
        {"digit groups half a point apart", grouped(0.5f), {0, 1, 0}},
        {"digit groups 1.4 points apart", grouped(1.4f), {0, 1, 0}},
        {"digit groups a blank apart", grouped(2.8f), {0, 1, 0}},
        {"decimals grouped after the point",
         {{{10, L"a"}, {60, L"0,123"}, {90.6f, L"45"}},
          {{10, L"b"}, {60, L"0,456"}, {90.6f, L"78"}},
          {{10, L"c"}, {60, L"0,789"}, {90.6f, L"12"}}},
         {0, 1, 0}},
        {"a label repeated row after row",
         {{{10, L"Under"}, {40.58f, L"1"}, {48.92f, L"year"}, {120, L"12"}},
          {{10, L"Under"}, {40.58f, L"5"}, {48.92f, L"years"}, {120, L"40"}},
          {{10, L"Under"}, {40.58f, L"9"}, {48.92f, L"years"}, {120, L"77"}}},
         {0, 0, 0, 1}},
        {"a column after a word space, its left side ragged",
         {{{10, L"Buzz"}, {35.0f, L"1993"}, {70, L"x"}},
          {{10, L"Hamm"}, {35.0f, L"1994"}, {70, L"y"}},
          {{10, L"Rex"}, {35.0f, L"1995"}, {70, L"z"}}},
         {0, 1, 1}},
        {"a code listing on a grid of letters",
         {{{10, L"int"}, {34, L"a"}, {46, L"="}, {58, L"1;"}},
          {{10, L"int"}, {34, L"b"}, {46, L"="}, {58, L"2;"}},
          {{10, L"int"}, {34, L"c"}, {46, L"="}, {58, L"3;"}}},
         {0, 0, 0, 0},
         true},
        {"line numbers in a font of their own beside a listing",
         {{{10, L"11"}, {28, L"int"}, {52, L"a;"}},
          {{10, L"12"}, {28, L"int"}, {52, L"b;"}},
          {{10, L"13"}, {28, L"int"}, {52, L"c;"}}},
         {0, 1, 0},
         true,
         true,
         kGridNumbers},
        {"line numbers in proportional letters beside a listing",
         {{{10, L"11"}, {28, L"int"}, {52, L"a;"}},
          {{10, L"12"}, {28, L"int"}, {52, L"b;"}},
          {{10, L"13"}, {28, L"int"}, {52, L"c;"}}},
         {0, 1, 0},
         true,
         true,
         kProportionalNumbers},
        {"row labels set a digit at a time on a grid of letters",
         {{{10, L"1"}, {21.5f, L"0"}, {36, L"abcdefgh"}},
          {{10, L"1"}, {21.5f, L"3"}, {36, L"ijklmnop"}},
          {{10, L"1"}, {21.5f, L"4"}, {36, L"qrstuvwx"}}},
         {0, 0, 1},
         true,
         true,
         kGridDigits},
        // Titles of six letters end at 93.36 where the longer title's first word does, their
        // leader dots start a point after its next word and one stands where its fourth word
        // starts.
        {"a contents title whose words stand where leader dots do",
         {ContentsEntry(L"7.1.1.3", L"SHA512", L"9"),
          {{10, L"7.1.1.4"},
           {60, L"SHA384"},
           {96.2f, L"and"},
           {115.68f, L"other"},
           {146.28f, L"variants"},
           {220, L"10"}},
          ContentsEntry(L"7.1.1.5", L"SHA224", L"11")},
         {0, 1, 0, 0, 0, 1}},
        // Rows above and below end a word where "delta" ends, then go on elsewhere.
        {"a sentence after a stretched sentence gap",
         {{{10, L"Omicron"}, {102.44f, L"sigmas"}, {140, L"tau"}},
          {{10, L"Alpha"},
           {40.6f, L"beta."},
           {77.4f, L"Gamma"},
           {108, L"delta"},
           {138.6f, L"epsilon"},
           {180.32f, L"zeta"},
           {205.36f, L"eta"},
           {224.84f, L"theta"}},
          {{10, L"Psi"}, {102.44f, L"omegas"}, {141, L"nu"}}},
         {0, 0, 1, 0, 0, 0, 0, 0}},
        {"contents titles opening with one word",
         {{{10, L"6.1.5"}, {60, L"The"}, {79.5f, L"article"}, {121.2f, L"setting"}},
          {{10, L"6.1.6"}, {60, L"The"}, {79.5f, L"editorial"}, {132.3f, L"setting"}},
          {{10, L"6.1.7"}, {60, L"The"}, {86, L"shortarticle"}, {155.5f, L"envi-"}}},
         {0, 1, 0, 0}},
        // The heading's blanks are 1.8 wide, its font's 2.78; a cell of the row above starts
        // where the heading's second word does.
        {"a heading set with narrow blanks",
         {{{10, L"\\pookfamily"}, {96.28f, L"\\textpook{"}},
          {{10, L"2.6.8"},
           {50, L"Choosing"},
           {96.28f, L"Persian"},
           {137, L"Sayeh"},
           {166.6f, L"Font"}},
          {{10, L"\\pookfont"}, {80, L"[Options]"}}},
         {0, 1, 0, 0, 0}},
        // A cell's paragraph set centred, twice: its next line starts where a word of its first
        // does, beside cells of other columns.
        {"a paragraph's next line beside another column's cell",
         {{{10, L"10"}, {30, L"12"}, {79.5f, L"Logo"}, {104.54f, L"Image"}},
          {{60, L"The"}, {79.5f, L"ReportLab"}, {132.34f, L"Left"}},
          {{10, L"00"}, {30, L"02"}, {79.5f, L"Logo"}, {104.54f, L"Image"}},
          {{60, L"The"}, {79.5f, L"ReportLab"}, {132.34f, L"Left"}}},
         {0, 0, 0}},
        {"line numbers a hair before lines of running text",
         {{{10, L"7"}, {17, L"Anyone"}, {55, L"who"}, {76, L"reads"}, {106, L"Old"}, {126, L"and"}},
          {{10, L"8"}, {17, L"When"}, {47, L"one"}, {70, L"types"}, {101, L"this"}, {127, L"in"}},
          {{10, L"9"}, {17, L"And"}, {40, L"we"}, {58, L"are"}, {80, L"still"}, {112, L"set"}}},
         {0, 1, 0, 0, 0, 0}},
        {"a word set in two pieces of one run",
         {{{10, L"Ab"}, {21.42f, L"out"}, {60, L"x"}},
          {{10, L"Ab"}, {21.42f, L"ove"}, {60, L"y"}},
          {{10, L"Ab"}, {21.42f, L"ide"}, {60, L"z"}}},
         {0, 0, 1},
         false,
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTextLine>> owned;
        std::vector<LineCuts> lines;
        float y = 100;
        for (const auto& row : c.rows) {
            CTextLine* line = SaidAt(owned, y, row, c.monospaced, c.runs);
            CTextWord& first = *AsWord(line->children.front());
            if (c.numbers != kNoNumbers) first.font.sourceName = L"Numbers";
            if (c.numbers == kGridDigits)
                AsWord(*std::next(line->children.begin()))->font.sourceName = L"Numbers";
            if (c.numbers == kProportionalNumbers) {
                for (size_t k = 0; k < first.charBoxes.size(); ++k)
                    first.charBoxes[k].w = k % 2 == 0 ? 4.4f : 6.7f;
            }
            lines.push_back(WideGapCuts(*line));
            y += 13;
        }
        AddColumnCuts(lines);
        EXPECT_EQ(lines[1].cutBefore, c.cuts) << c.name;
    }
}

// A left-aligned interval and a right-aligned count a word space apart: no channel lines up
// between them, but the rows around set the two sides as two cells, each lined up by its outer
// edge. Letters are 5.56 wide: the count's right edge is 107.7 on every row.
TEST(PieceCuts, PartAPieceWhoseSidesTheRowsAroundSetApart) {
    using Rows = std::vector<std::vector<Said>>;
    const std::vector<Said> apart = {{10, L"(2.9-3.1)"}, {91.02f, L"210"}, {130, L"x"}};
    const std::vector<Said> close = {{10, L"(10.3-10.7)"}, {74.34f, L"15,112"}, {130, L"y"}};
    const struct {
        const char* name;
        Rows rows;
        std::vector<char> cuts;  // of the middle row
    } cases[] = {
        {"set apart above and below", {apart, close, apart}, {0, 1, 1}},
        {"set apart above only", {apart, close, {{10, L"(2.9-3.1)"}, {80, L"z"}}}, {0, 0, 1}},
        {"a row not cut into cells",
         {apart, {{10, L"(10.3-10.7)"}, {74.34f, L"15,112"}}, apart},
         {0, 0}},
        {"the rows around part elsewhere",
         {{{10, L"(2.9-3.1)"}, {64, L"210"}, {130, L"x"}},
          close,
          {{10, L"(2.9-3.1)"}, {64, L"210"}, {130, L"x"}}},
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTextLine>> owned;
        std::vector<LineCuts> lines;
        float y = 100;
        for (const auto& row : c.rows) {
            lines.push_back(WideGapCuts(*SaidAt(owned, y, row, false, true)));
            y += 13;
        }
        AddColumnCuts(lines);
        EXPECT_EQ(lines[1].cutBefore, c.cuts) << c.name;
    }
}

// A bullet the layout keeps as a line of its own joins the item a word space after it; a mark
// further off (a column of marks) or a dot that is no list mark stays apart.
TEST(ListMarks, JoinTheItemAWordSpaceAfterThem) {
    const struct {
        const char* name;
        const wchar_t* mark;
        float itemX;  // the mark stands at 10 and ends at 15.56
        float itemY;
        bool joined;
    } cases[] = {
        {"a bullet a word space before its item", L"\u2022", 19, 100, true},
        {"a hollow bullet touching its item", L"\u25E6", 15.56f, 100, true},
        {"a mark in a column of its own", L"\u2022", 40, 100, false},
        {"a middle dot before a page number", L"\u00B7", 19, 100, false},
        {"an item on the next row", L"\u2022", 19, 113, false},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTextLine>> owned;
        std::vector<LineCuts> lines;
        lines.push_back(WideGapCuts(*SaidAt(owned, 100, {{10, c.mark}}, false, true)));
        lines.push_back(WideGapCuts(*SaidAt(owned, c.itemY, {{c.itemX, L"Item"}}, false, true)));
        JoinListMarks(lines);
        EXPECT_EQ(lines[0].line == nullptr, c.joined) << c.name;
        EXPECT_EQ(lines[1].joined, c.joined) << c.name;
        EXPECT_EQ(lines[1].words.size(), c.joined ? 2u : 1u) << c.name;
    }
}

TEST_F(GridTest, PieceLinesLeaveTheWordsToThePage) {
    const int64_t before = CTextWord::LiveCount();
    CTextLine* line = TwoWords(20, 10);
    std::vector<PieceGroup> groups(1);
    CutLineIntoPieces(*line, kPage, groups, pieces_);
    pieces_.clear();
    EXPECT_EQ(CTextWord::LiveCount(), before + 2);
    EXPECT_EQ(line->children.size(), 2u);
}

TEST_F(GridTest, RegionsCoverPiecesByMoreThanSixtyPercent) {
    const struct {
        RectF region;
        RectF box;
        bool covered;
    } cases[] = {
        {{0, 0, 100, 100}, {10, 10, 20, 10}, true},
        {{0, 0, 100, 100}, {90, 10, 20, 10}, false},  // half inside
        {{0, 0, 100, 100}, {86, 10, 20, 10}, true},   // 70 percent inside
        {{0, 0, 100, 100}, {10, 10, 0, 10}, false},   // no width
        {{0, 0, 100, 100}, {10, 10, 20, 0}, false},   // no height
        {{0, 0, 0.5f, 100}, {0, 0, 0.4f, 10}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CoversPiece(c.region, c.box), c.covered) << c.box.x;
    // A word of no width becomes no piece at all.
    std::vector<PieceGroup> groups(1);
    CutLineIntoPieces(*Line(50, 50, 0, 12), kPage, groups, pieces_);
    EXPECT_TRUE(groups[0].empty());
}

TEST_F(GridTest, RowsNeedMoreThanATenthOfOverlap) {
    const struct {
        float secondTop;
        bool sameRow;
    } cases[] = {{9.0f, false}, {8.9f, true}, {0.0f, true}, {10.0f, false}};
    for (const auto& c : cases) {
        CTextLine* a = Line(0, 0, 50, 10);
        CTextLine* b = Line(100, c.secondTop, 50, 10);
        PieceGroup group = Group({a, b});
        CTable table;
        BuildCellTable(group, table);
        EXPECT_EQ(PieceOf(group, a).row == PieceOf(group, b).row, c.sameRow) << c.secondTop;
        EXPECT_EQ(table.RowCount(), c.sameRow ? 1 : 2);
    }
}

TEST_F(GridTest, PiecesOverlappingAcrossThirtyPercentTakeTwoRows) {
    const struct {
        float secondLeft;
        int rows;
    } cases[] = {{70, 2}, {70.5f, 1}};
    for (const auto& c : cases) {
        PieceGroup group = Group({Line(0, 0, 100, 10), Line(c.secondLeft, 0, 100, 10)});
        CTable table;
        BuildCellTable(group, table);
        EXPECT_EQ(table.RowCount(), c.rows) << c.secondLeft;
    }
}

TEST_F(GridTest, TitleAloneInItsRowJoinsAColumnWithoutWideningIt) {
    CTextLine* title = Line(0, 0, 200, 10);
    CTextLine* a1 = Line(0, 20, 50, 10);
    CTextLine* b1 = Line(100, 20, 50, 10);
    CTextLine* a2 = Line(0, 40, 50, 10);
    CTextLine* b2 = Line(100, 40, 50, 10);
    PieceGroup group = Group({b2, title, a1, b1, a2});
    CTable table;
    BuildCellTable(group, table);
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(PieceOf(group, title).column, 1);
    EXPECT_EQ(PieceOf(group, a2).column, 1);
    EXPECT_EQ(PieceOf(group, b1).column, 2);
    EXPECT_EQ(table.columnEdges, (std::vector<float>{0, 50, 150}));
    EXPECT_EQ(table.rowEdges, (std::vector<float>{0, 10, 30, 50}));
    // Every piece owns exactly its own slot.
    int owned = 0;
    for (const auto& row : table.grid) {
        for (const CExcelCell& slot : row) {
            if (slot.showCellIndex < 1) continue;
            ++owned;
            const CShowCell& cell = *table.showCells[slot.showCellIndex - 1];
            EXPECT_EQ(&table.grid[cell.start.row - 1][cell.start.column - 1], &slot);
        }
    }
    EXPECT_EQ(owned, 5);
}

// The columns of each row, left to right, as the texts of the pieces.
std::vector<std::vector<int32_t>> ColumnsByRow(const PieceGroup& group, int rows) {
    std::vector<std::vector<std::pair<float, int32_t>>> byRow(static_cast<size_t>(rows));
    for (const CSortCell& piece : group) {
        byRow[piece.row - 1].push_back({piece.item->x, piece.column});
    }
    std::vector<std::vector<int32_t>> out;
    for (auto& row : byRow) {
        std::sort(row.begin(), row.end());
        out.emplace_back();
        for (const auto& entry : row) out.back().push_back(entry.second);
    }
    return out;
}

// The columns of a row stand in the order of its pieces, whatever pieces of other rows widen
// a column on the way; a piece joins only a column it lines up with.
TEST_F(GridTest, ColumnsKeepTheOrderAndPlaceOfEachRowsPieces) {
    // Helvetica 10 pt widths; rows 20 apart.
    const struct {
        const char* name;
        std::vector<std::vector<std::pair<float, float>>> rows;  // x, right of each piece
        std::vector<std::vector<int32_t>> columns;
    } cases[] = {
        {"a row's left piece passed over while the column is narrow",
         {{{72, 77.6f}},
          {{72, 77.6f}},
          {{122, 140.9f}, {198, 225.8f}},
          {{72, 212.6f}, {400, 406.1f}}},
         {{1}, {1}, {2, 3}, {1, 4}}},
        {"the same without the second row",
         {{{72, 77.6f}}, {{122, 140.9f}, {198, 225.8f}}, {{72, 212.6f}, {400, 406.1f}}},
         {{1}, {2, 3}, {1, 4}}},
        {"a row whose first cell is empty",
         {{{72, 84.5f}, {150, 170.6f}},
          {{72, 84.5f}, {150, 176.7f}},
          {{150, 164.5f}},
          {{72, 200}, {400, 406.1f}}},
         {{1, 2}, {1, 2}, {2}, {1, 3}}},
        {"a narrow title at the right above a contents list",
         {{{450, 540}},
          {{100, 130}, {150, 539.5f}},
          {{100, 130}, {150, 540.5f}},
          {{100, 130}, {150, 539.8f}}},
         {{2}, {1, 2}, {1, 2}, {1, 2}}},
        {"a plain grid",
         {{{10, 30}, {50, 60}, {90, 120}}, {{10, 20}, {50, 70}, {100, 120}}},
         {{1, 2, 3}, {1, 2, 3}}},
    };
    for (const auto& c : cases) {
        PieceGroup group;
        std::vector<CTextLine*> items;
        float y = 0;
        for (const auto& row : c.rows) {
            for (const auto& piece : row)
                items.push_back(Line(piece.first, y, piece.second - piece.first, 10));
            y += 20;
        }
        for (CTextLine* item : items) {
            CSortCell piece;
            piece.item = item;
            group.push_back(piece);
        }
        CTable table;
        BuildCellTable(group, table);
        ASSERT_EQ(table.RowCount(), static_cast<int>(c.rows.size())) << c.name;
        EXPECT_EQ(ColumnsByRow(group, table.RowCount()), c.columns) << c.name;
        // Edges run left to right, one more than the columns.
        EXPECT_EQ(table.columnEdges.size(), static_cast<size_t>(table.ColumnCount()) + 1) << c.name;
        EXPECT_TRUE(std::is_sorted(table.columnEdges.begin(), table.columnEdges.end())) << c.name;
    }
}

TEST_F(GridTest, EmptyGroupGivesEmptyTable) {
    PieceGroup group;
    CTable table;
    BuildCellTable(group, table);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_TRUE(table.rowEdges.empty());
    EXPECT_TRUE(table.columnEdges.empty());
    EXPECT_TRUE(table.showCells.empty());
}

// A table of rows x columns pieces, each `width` wide.
std::unique_ptr<CTable> GridOf(GridTest& test, int rows, int columns, float width,
                               std::vector<std::unique_ptr<CTextLine>>& lines) {
    PieceGroup group;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto line = std::make_unique<CTextLine>(kKindLine);
            line->x = c * (width + 10);
            line->y = r * 20.0f;
            line->w = width;
            line->h = 10;
            CSortCell piece;
            piece.item = line.get();
            group.push_back(piece);
            lines.push_back(std::move(line));
        }
    }
    (void)test;
    auto table = std::make_unique<CTable>();
    BuildCellTable(group, *table);
    return table;
}

TEST_F(GridTest, CombinedTablesStackWithASeparatorRow) {
    auto first = GridOf(*this, 2, 3, 30, lines_);
    auto second = GridOf(*this, 1, 2, 50, lines_);
    CTable combined;
    CombineTables({first.get(), second.get()}, combined);
    ASSERT_EQ(combined.RowCount(), 4);
    ASSERT_EQ(combined.ColumnCount(), 3);
    const std::vector<float> rows{0, 8.38f, 16.76f, 25.14f, 33.52f};
    ASSERT_EQ(combined.rowEdges.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(combined.rowEdges[i], rows[i], 1e-4);
    // The widest column at each place: 50 (of 30 and 50), 60 (of 40 and 60), 40.
    EXPECT_EQ(combined.columnEdges, (std::vector<float>{0, 50, 110, 150}));
    for (const CExcelCell& slot : combined.grid[2]) EXPECT_EQ(slot.showCellIndex, kSlotCovered);
    EXPECT_EQ(combined.grid[3][2].showCellIndex, kSlotCovered);
    EXPECT_EQ(combined.grid[3][0].showCellIndex, 7);
    ASSERT_EQ(combined.showCells.size(), 8u);
    EXPECT_EQ(combined.showCells[6]->start.row, 4);
}

TEST_F(GridTest, EmptyTablesCombineToNothingOrKeepTheirSeparator) {
    CTable empty1;
    CTable empty2;
    CTable nothing;
    CombineTables({&empty1, &empty2}, nothing);
    EXPECT_EQ(nothing.RowCount(), 0);
    EXPECT_TRUE(nothing.rowEdges.empty());

    auto first = GridOf(*this, 1, 1, 30, lines_);
    auto last = GridOf(*this, 1, 1, 30, lines_);
    CTable combined;
    CombineTables({first.get(), &empty1, last.get()}, combined);
    ASSERT_EQ(combined.RowCount(), 4);  // row, separator, separator after the empty page, row
    EXPECT_EQ(combined.grid[3][0].showCellIndex, 2);
    EXPECT_EQ(combined.showCells[1]->start.row, 4);
}

TEST_F(GridTest, CollectsLinesTablesAndTextBoxesButNothingElse) {
    using namespace testkit;
    PageBuilder builder;
    CTextLine* words = MakeTextLine(L"alpha", 10, 10);
    CLogicTable* table = MakeGridTable({100, 120, 140}, {10, 60, 110}, true);
    CTextLine* group = MakeContainer(kKindGroup, {MakeTextLine(L"hidden", 10, 300)});
    CTextLine* paragraph = MakeContainer(kKindParagraph, {words, table, group});
    builder.AddItem(MakeContainer(kKindBlock, {paragraph}));
    CTextLine* boxed = MakeContainer(
        kKindParagraph, {MakeTextLine(L"boxed", 300, 400), MakeTextLine(L"text", 300, 420)});
    builder.AddTextBox(MakeTextBox(boxed));
    builder.AddTextBox(MakeTextBox(MakeGridTable({500, 520}, {10, 60}, true)));
    std::vector<PieceGroup> groups(1);
    CollectPagePieces(builder.page(), kPage, groups, pieces_);
    ASSERT_EQ(groups[0].size(), 7u);  // alpha, four cells, the text box, the boxed table's cell
    EXPECT_EQ(groups[0][0].item, words);
    EXPECT_EQ(groups[0][5].item, boxed);
    for (const CSortCell& piece : groups[0]) EXPECT_NE(piece.item, group);
}

}  // namespace
}  // namespace nsPDFData
