#include "layout/paragraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "layout/text_measure.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A page holding one block with one paragraph of the given members.
CTextLine* AddParagraph(PageBuilder& builder, std::initializer_list<CTextBase*> members) {
    CTextLine* para = MakeContainer(kKindParagraph, members);
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    return para;
}

TEST(BuildParagraphs, NearlyCoincidentLinesMergeWordByWord) {
    PageBuilder builder;
    // 85 % vertical overlap (12.24 of 14.4), words on top of each other.
    CTextLine* para = AddParagraph(builder, {MakeTextLine(L"Hello world", 100, 100),
                                             MakeTextLine(L"Hello world", 100, 102.16f)});
    BuildParagraphs(builder.page());
    EXPECT_EQ(LineTexts(para), std::vector<std::wstring>{L"Hello world"});
}

TEST(BuildParagraphs, NearlyCoincidentLinesApartJoinByPosition) {
    PageBuilder builder;
    CTextLine* para = AddParagraph(
        builder, {MakeTextLine(L"right", 120, 100), MakeTextLine(L"left", 100, 102.16f)});
    BuildParagraphs(builder.page());
    // Less than half the narrower width overlaps: the lower line's words join in front.
    EXPECT_EQ(LineTexts(para), std::vector<std::wstring>{L"left right"});

    PageBuilder second;
    para = AddParagraph(second,
                        {MakeTextLine(L"left", 100, 100), MakeTextLine(L"right", 120, 102.16f)});
    BuildParagraphs(second.page());
    EXPECT_EQ(LineTexts(para), std::vector<std::wstring>{L"left right"});
}

TEST(BuildParagraphs, OversizedLineBecomesATextBox) {
    PageBuilder builder;
    FontSpec big;
    big.size = 40;
    CTextLine* bigLine = MakeTextLine(L"Big", 100, 100, big);  // 100..148
    CTextLine* small = MakeTextLine(L"small", 200, 148 - 12.24f);
    CTextLine* para = AddParagraph(builder, {bigLine, small});
    BuildParagraphs(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.textBoxes.size(), 1u);
    EXPECT_EQ(page.textBoxes[0]->item, bigLine);
    EXPECT_FLOAT_EQ(page.textBoxes[0]->h, 48);
    ASSERT_EQ(para->members.size(), 1u);
    EXPECT_EQ(para->members.front(), small);
    EXPECT_FLOAT_EQ(para->x, 200);
}

// A watermark lying over a line that runs past it on both sides stands apart as well, or the
// paragraph's lines are stacked around it, squeezed off the places the page gives them.
TEST(BuildParagraphs, OversizedLineOverAWiderLineBecomesATextBox) {
    PageBuilder builder;
    FontSpec big;
    big.size = 40;
    CTextLine* bigLine = MakeTextLine(L"Big", 150, 100, big);             // 150..210, 100..148
    CTextLine* small = MakeTextLine(L"a line of small words", 100, 120);  // 100..205
    CTextLine* below = MakeTextLine(L"a line of small words", 100, 134.4f);
    CTextLine* para = AddParagraph(builder, {bigLine, small, below});
    BuildParagraphs(builder.page());
    CTextPage& page = builder.page();
    ASSERT_EQ(page.textBoxes.size(), 1u);
    EXPECT_EQ(page.textBoxes[0]->item, bigLine);
    EXPECT_EQ(LineTexts(para),
              (std::vector<std::wstring>{L"a line of small words", L"a line of small words"}));
    EXPECT_FLOAT_EQ(small->y, 120);
    EXPECT_FLOAT_EQ(below->y, 134.4f);
}

TEST(BuildParagraphs, TableCollidingWithALineBecomesATextBox) {
    PageBuilder builder;
    CLogicTable* table = MakeGridTable({100, 125, 150}, {100, 200, 300});
    CTextLine* line = MakeTextLine(L"after", 100, 145);  // 5 of 14.4 points inside the table
    CTextLine* para = AddParagraph(builder, {line, table});
    BuildParagraphs(builder.page());
    ASSERT_EQ(builder.page().textBoxes.size(), 1u);
    EXPECT_EQ(builder.page().textBoxes[0]->item, table);
    EXPECT_FLOAT_EQ(builder.page().textBoxes[0]->y, 100);
    ASSERT_EQ(para->members.size(), 1u);
    EXPECT_EQ(para->members.front(), line);
}

TEST(BuildParagraphs, OverlappingRunIsStackedInProportion) {
    PageBuilder builder;
    CTextLine* l1 = MakeTextLine(L"one", 100, 100);
    CTextLine* l2 = MakeTextLine(L"two", 100, 110);
    CTextLine* l3 = MakeTextLine(L"three", 100, 120);
    AddParagraph(builder, {l3, l1, l2});
    BuildParagraphs(builder.page());
    // The run spans 100 .. 134.4 and the three text heights are equal.
    const float step = 34.4f / 3;
    EXPECT_NEAR(l1->y, 100, 1e-3);
    EXPECT_NEAR(l2->y, 100 + step, 1e-3);
    EXPECT_NEAR(l3->y, 100 + 2 * step, 1e-3);
    for (CTextLine* line : {l1, l2, l3}) {
        EXPECT_NEAR(line->h, step, 1e-3);
        EXPECT_FLOAT_EQ(line->naturalHeight, 14.4f);
    }
    EXPECT_LE(l1->y + l1->h, l2->y + 1e-3);
    EXPECT_LE(l2->y + l2->h, l3->y + 1e-3);
}

TEST(BuildParagraphs, SpreadRunKeepsTextHeights) {
    PageBuilder builder;
    FontSpec font;
    font.size = 10;  // measures 12 high in boxes 30 high
    CTextLine* l1 = MakeLine({MakeWord(L"a", 100, 100, 10, 30, font)});
    CTextLine* l2 = MakeLine({MakeWord(L"b", 100, 120, 10, 30, font)});
    AddParagraph(builder, {l1, l2});
    BuildParagraphs(builder.page());
    // g = 50 / 24 > 1, so the top moves to 130 - g * 12 = 105 and g becomes 45 / 24.
    EXPECT_NEAR(l1->y, 105, 1e-3);
    EXPECT_NEAR(l1->h, 12, 1e-3);
    EXPECT_NEAR(l2->y, 127.5, 1e-3);
    EXPECT_NEAR(l2->h, 12, 1e-3);
}

// A line of the run as a typeset page leaves it: words of `size` on `baseline` in boxes taller
// than their text (a font's bounding box, so that neighbouring lines touch), and with `mark` a
// footnote mark raised 4 points over it, reaching higher still.
CTextLine* SetLine(float baseline, float size, bool mark = false) {
    const FontSpec font = SizedFont(size);
    CTextWord* word = MakeWord(L"text", 100, baseline - 1.1f * size, 40, 1.45f * size, font);
    word->baseline = baseline;
    if (!mark) return MakeLine({word});
    CTextWord* raised = MakeWord(L"16", 140, baseline - 13.5f, 8, 11, SizedFont(7));
    raised->baseline = baseline - 4;
    raised->raise = 4;
    return MakeLine({word, raised});
}

// Lines that touch are stacked from the first one's top: where the page tells their baselines
// they keep its pitch from line to line (a line it set wider for a mark or an exponent, an
// item's extra space), where the run spread evenly would move every line of a long run off its
// place. Where it tells none, or the lines' heights differ, or the places would squeeze a line
// under half its height, the run is spread in proportion to the lines' heights.
TEST(StackLines, TouchingLinesKeepThePagesBaselinePitch) {
    struct Case {
        std::vector<float> baselines;
        std::vector<float> sizes;
        bool known;  // the words tell their baselines
        bool atPitch;
        const char* what;
    };
    const Case cases[] = {
        {{100, 113.55f, 127.1f, 142.01f, 155.56f},
         {11, 11, 11, 11, 11},
         true,
         true,
         "a line set wider for its mark"},
        {{100, 113.55f, 129.15f, 142.7f}, {11, 11, 11, 11}, true, true, "an item's extra space"},
        {{100, 113.55f, 127.1f, 142.01f, 155.56f},
         {11, 11, 11, 11, 11},
         false,
         false,
         "no baseline known"},
        {{100, 113.55f, 129.15f, 142.7f}, {11, 11, 14, 11}, true, false, "a larger line"},
        {{100, 104, 127.1f, 140.65f},
         {11, 11, 11, 11},
         true,
         false,
         "a line under half its height"},
    };
    for (const Case& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        std::vector<CTextLine*> lines;
        for (size_t k = 0; k < c.baselines.size(); ++k) {
            lines.push_back(SetLine(c.baselines[k], c.sizes[k], k == 3));
            if (!c.known)
                for (CTextBase* word : lines.back()->children) AsWord(word)->baseline = NAN;
        }
        CTextLine* para = MakeContainer(kKindParagraph, {});
        for (CTextLine* line : lines) para->members.push_back(line);
        SetRect(*para, BoxOf(para->members));
        builder.AddItem(MakeContainer(kKindBlock, {para}));
        BuildParagraphs(builder.page());
        ASSERT_EQ(para->members.size(), lines.size()) << c.what;
        float farthest = 0;
        for (size_t k = 1; k < lines.size(); ++k) {
            const float step = lines[k]->y - lines[k - 1]->y;
            const float pitch = c.baselines[k] - c.baselines[k - 1];
            if (c.atPitch) EXPECT_NEAR(step, pitch, 1e-3) << c.what << " line " << k;
            farthest = std::max(farthest, std::fabs(step - pitch));
            // Stacked lines never overlap.
            EXPECT_LE(lines[k - 1]->y + lines[k - 1]->h, lines[k]->y + 1e-3) << c.what;
        }
        if (!c.atPitch) EXPECT_GT(farthest, 0.1f) << c.what;
    }
}

// Reflowed output keeps no place: its runs stay even, as the reflow's paragraph tests, which
// part paragraphs at gaps, expect them.
TEST(StackLines, ReflowedRunsStayEven) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    const float baselines[] = {100, 113.55f, 127.1f, 142.01f, 155.56f};
    std::vector<CTextLine*> lines;
    CTextLine* para = MakeContainer(kKindParagraph, {});
    for (size_t k = 0; k < std::size(baselines); ++k) {
        lines.push_back(SetLine(baselines[k], 11, k == 3));
        para->members.push_back(lines.back());
    }
    SetRect(*para, BoxOf(para->members));
    builder.AddItem(MakeContainer(kKindBlock, {para}));
    BuildReflowParagraphs(builder.page());
    ASSERT_EQ(para->members.size(), lines.size());
    const float step = lines[1]->y - lines[0]->y;
    for (size_t k = 2; k < lines.size(); ++k)
        EXPECT_NEAR(lines[k]->y - lines[k - 1]->y, step, 1e-3) << k;
}

TEST(StackLines, RunThatMeasuresToNothingIsLeftAlone) {
    FontSpec zero;
    zero.size = 0;
    std::unique_ptr<CTextLine> l1(MakeLine({MakeWord(L"a", 0, 10, 5, 10, zero)}));
    std::unique_ptr<CTextLine> l2(MakeLine({MakeWord(L"b", 0, 15, 5, 10, zero)}));
    StackLines({l1.get(), l2.get()}, 10, 25, &FakeMeasure, RunPitch::kPageBaselines);
    EXPECT_FLOAT_EQ(l1->y, 10);
    EXPECT_FLOAT_EQ(l2->y, 15);
    StackLines({l1.get(), l2.get()}, 10, 25, nullptr, RunPitch::kPageBaselines);
    EXPECT_FLOAT_EQ(l2->h, 10);
}

TEST(LineTextHeight, TablesWordsAndEmptyLines) {
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 30}, {0, 10}));
    EXPECT_FLOAT_EQ(LineTextHeight(*table, &FakeMeasure), 30);
    CTextLine empty(kKindLine);
    EXPECT_FLOAT_EQ(LineTextHeight(empty, &FakeMeasure), -1);
    FontSpec big;
    big.size = 20;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"a", 0, 0, 5, 5), MakeWord(L"b", 10, 0, 5, 5, big)}));
    EXPECT_FLOAT_EQ(LineTextHeight(*line, &FakeMeasure), 24);
}

// Fonts with a line of 1.2 times their size, a serif family reaching 0.2 of it below the
// baseline and a code family 0.3.
bool FamilyDepth(const std::wstring&, const std::wstring& family, float size, bool, bool,
                 float& depth) {
    depth = (family == L"Code" ? 0.3f : 0.2f) * size;
    return true;
}

// A line of two fonts is as tall as its tallest part above the baseline and its deepest
// below, as a word processor sets it: more than its tallest font's line.
TEST(LineTextHeight, TallestAboveAndDeepestBelowTheBaseline) {
    const MeasureTextFn measure(&FakeMeasure, nullptr, &FamilyDepth);
    FontSpec serif;
    serif.name = L"Serif";
    serif.size = 11;
    FontSpec code = serif;
    code.name = L"Code";
    code.size = 10;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"text", 0, 0, 20, 13, serif), MakeWord(L"code", 25, 0, 20, 12, code)}));
    // Above: 13.2 - 2.2 = 11 (serif); below: 3 (code).
    EXPECT_FLOAT_EQ(LineTextHeight(*line, measure), 14);
    std::unique_ptr<CTextLine> plain(MakeLine({MakeWord(L"text", 0, 0, 20, 13, serif)}));
    EXPECT_FLOAT_EQ(LineTextHeight(*plain, measure), 13.2f);
}

int g_measureCalls = 0;
bool CountingMeasure(const std::wstring& text, const std::wstring& family, float size, bool bold,
                     bool italic, float& width, float& height) {
    ++g_measureCalls;
    return FakeMeasure(text, family, size, bold, italic, width, height);
}

TEST(MeasureWord, MeasuresOncePerWord) {
    g_measureCalls = 0;
    std::unique_ptr<CTextWord> word(MakeWord(L"four", 0, 0, 1, 1));
    const TextExtent first = MeasureWord(*word, &CountingMeasure);
    const TextExtent again = MeasureWord(*word, &CountingMeasure);
    EXPECT_EQ(g_measureCalls, 1);
    EXPECT_FLOAT_EQ(first.width, 24);
    EXPECT_FLOAT_EQ(again.height, 14.4f);
    const TextExtent blank = MeasureSpace(*word, &CountingMeasure);
    MeasureSpace(*word, &CountingMeasure);
    EXPECT_EQ(g_measureCalls, 2);
    EXPECT_FLOAT_EQ(blank.width, 6);
    EXPECT_FLOAT_EQ(word->blankHeight, 14.4f);
    CTextWord unmeasured;
    EXPECT_FLOAT_EQ(MeasureWord(unmeasured, nullptr).height, 0);
}

}  // namespace
