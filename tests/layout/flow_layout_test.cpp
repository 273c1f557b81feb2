#include "layout/flow_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numeric>
#include <vector>

#include "layout/paragraphs.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

// Lines of full text from y, `pitch` apart.
std::vector<CTextBase*> Lines(int count, float x, float y, float pitch) {
    std::vector<CTextBase*> lines;
    for (int k = 0; k < count; ++k) lines.push_back(SizedTextLine(kFullLine, x, y + pitch * k));
    return lines;
}

CTextLine* Paragraph(const std::vector<CTextBase*>& members) {
    CTextLine* para = MakeContainer(kKindParagraph, {});
    for (CTextBase* member : members) para->members.push_back(member);
    FitBoxToChildren(*para);
    SetRect(*para, BoxOf(para->members));
    return para;
}

CTextLine* AddBlock(PageBuilder& builder, std::initializer_list<CTextBase*> paras) {
    CTextLine* block = MakeContainer(kKindBlock, paras);
    return builder.AddItem(block);
}

bool IsSpacer(const CTextBase* item) {
    const CTextLine* line = AsLine(item);
    return line && line->kind == kKindGroup && line->paragraphFormat && line->members.empty();
}

// Heights of the spacers in the list, in order.
std::vector<float> SpacerHeights(const std::list<CTextBase*>& items) {
    std::vector<float> heights;
    for (const CTextBase* item : items) {
        if (IsSpacer(item)) heights.push_back(AsLine(item)->lineSpacing);
    }
    return heights;
}

std::vector<CTextLine*> Groups(const CTextLine& para) {
    std::vector<CTextLine*> groups;
    for (CTextBase* member : para.members) {
        if (!IsSpacer(member)) groups.push_back(AsLine(member));
    }
    return groups;
}

TEST(InsertSpacers, TenPointSpacersWhileTwentyRemain) {
    struct Case {
        float gap;
        std::vector<float> heights;
        float rest;
    };
    const Case cases[] = {
        {25, {10, 15}, 0},      {30, {10, 10, 10}, 0},     {20, {10, 10}, 0},
        {7.33f, {7.3f}, 0.03f}, {19.99f, {19.95f}, 0.04f}, {72, {10, 10, 10, 10, 10, 10, 12}, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> anchor(SizedTextLine(L"x", 100, 200));
        ItemList list{anchor.get()};
        const float rest = InsertSpacers(list, list.begin(), c.gap, *anchor);
        EXPECT_NEAR(rest, c.rest, 1e-4) << c.gap;
        list.pop_back();
        const std::vector<float> heights = SpacerHeights(list);
        ASSERT_EQ(heights.size(), c.heights.size()) << c.gap;
        for (size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], c.heights[k], 1e-4);
        for (CTextBase* item : list) {
            EXPECT_EQ(AsLine(item)->lineSpacingRule, kSpacingExact);
            delete item;
        }
    }
}

TEST(InsertSpacers, EndlessGapStaysBounded) {
    std::unique_ptr<CTextLine> anchor(SizedTextLine(L"x", 100, 200));
    ItemList list{anchor.get()};
    EXPECT_FLOAT_EQ(
        InsertSpacers(list, list.begin(), std::numeric_limits<float>::infinity(), *anchor), 0);
    InsertSpacers(list, list.begin(), 1e12f, *anchor);
    EXPECT_LE(list.size(), 2100u);
    list.pop_back();
    for (CTextBase* item : list) delete item;
}

TEST(AnalyzeFlowLayout, GapsBetweenBlocksBecomeSpacersOrSpaceBefore) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CTextLine* first = Paragraph({SizedTextLine(kFullLine, 100, 72)});
    CTextLine* near = Paragraph({SizedTextLine(kFullLine, 100, 87)});      // 3 below 84
    CTextLine* far = Paragraph({SizedTextLine(kFullLine, 100, 129)});      // 30 below 99
    CTextLine* farther = Paragraph({SizedTextLine(kFullLine, 100, 166)});  // 25 below 141
    AddBlock(builder, {first});
    AddBlock(builder, {near});
    AddBlock(builder, {far});
    AddBlock(builder, {farther});
    AnalyzeFlowLayout(builder.page());
    const std::vector<CTextBase*> items = ToVector(builder.page().items);
    // 72 from the page top; none before `near`; 10 + 10 + 10; 10 + 15.
    std::vector<float> expected{10, 10, 10, 10, 10, 10, 12, 10, 10, 10, 10, 15};
    const std::vector<float> heights = SpacerHeights(builder.page().items);
    ASSERT_EQ(heights.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(heights[k], expected[k], 1e-4);
    EXPECT_EQ(items.size(), 16u);
    EXPECT_FLOAT_EQ(Groups(*near)[0]->spaceBefore, 3);
    EXPECT_FLOAT_EQ(Groups(*far)[0]->spaceBefore, 0);
}

// A line closer than half its text height is set at half of it by a word processor: the
// space under it gives that back, so the lines under it keep their places.
TEST(AnalyzeFlowLayout, ALineSetAtHalfItsHeightTakesItFromTheGapUnderIt) {
    for (const float height : {5.0f, 8.0f}) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        CTextLine* packed = SizedTextLine(kFullLine, 100, 72);
        for (CTextBase* word : packed->children) word->h = height;
        FitBoxToChildren(*packed);
        AddBlock(builder, {Paragraph({packed})});
        AddBlock(builder, {Paragraph({SizedTextLine(kFullLine, 100, 108)})});
        AnalyzeFlowLayout(builder.page());
        float spacers = 0;
        for (const float h : SpacerHeights(builder.page().items)) spacers += h;
        // 72 above; under the line, 36 less the height it is set at (6, half of 12; or 8 to
        // the whole percent LibreOffice keeps, 8.04).
        const float set = std::max(6.0f, std::round(100 * height / 12) * 12 / 100);
        EXPECT_NEAR(spacers, 72 + 36 - set, 0.05f) << height;
    }
}

TEST(AnalyzeFlowLayout, LineSpacingRules) {
    struct Case {
        int lines;
        float pitch;
        float lineHeight;  // 0: as made (12, the text height)
        int rule;
        float value;
        const char* what;
    };
    const Case cases[] = {
        // Lines of a plain block (at one pitch, from their font's size, 10, to half as much
        // again) keep the page's pitch whatever height a reader gives their font.
        {3, 12, 0, kSpacingExact, 12, "lines at their text height"},
        {5, 13.5f, 0, kSpacingExact, 13.5f, "lines a little apart"},
        {4, 14.5f, 0, kSpacingExact, 14.5f, "lines at near half their font size again"},
        {2, 12, 0, kSpacingExact, 12, "two lines at their text height"},
        {3, 18, 0, kSpacingMultiple, 18, "one and a half times their text height"},
        {1, 0, 20, kSpacingExact, 20, "one line taller than its text"},
        {1, 0, 8, kSpacingMultiple, 12 * 160 / 240.0f, "one line lower than its font size"},
        {1, 0, 12.05f, kSpacingSingle, 12, "one line within 0.1 of its text"},
        // A word processor sets no line closer than half its single height.
        {1, 0, 5, kSpacingMultiple, 6, "one line under half its text height"},
        {1, 0, 7, kSpacingMultiple, 7, "one line over half of it"},
    };
    for (const Case& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        // 0.02 below a multiple of 0.05: the first line's top moves up to meet the spacers.
        std::vector<CTextBase*> lines = Lines(c.lines, 100, 100.02f, c.pitch);
        if (c.lineHeight > 0) {
            for (CTextBase* word : AsLine(lines[0])->children) word->h = c.lineHeight;
            FitBoxToChildren(*AsLine(lines[0]));
        }
        CTextLine* para = Paragraph(lines);
        AddBlock(builder, {para});
        AnalyzeFlowLayout(builder.page());
        const std::vector<CTextLine*> groups = Groups(*para);
        ASSERT_EQ(groups.size(), 1u) << c.what;
        EXPECT_EQ(groups[0]->lineSpacingRule, c.rule) << c.what;
        EXPECT_NEAR(groups[0]->lineSpacing, c.value, 0.05) << c.what;
    }
}

// Lays the lines out as one paragraph through the paragraph pass and the flow analysis and
// expects them in one exact group at `pitch`; `label` names the case.
void ExpectOneGroupAtPitch(PageBuilder& builder, const std::vector<CTextBase*>& lines, float pitch,
                           int label) {
    CTextLine* para = Paragraph(lines);
    AddBlock(builder, {para});
    BuildParagraphs(builder.page());
    AnalyzeFlowLayout(builder.page());
    const std::vector<CTextLine*> groups = Groups(*para);
    ASSERT_EQ(groups.size(), 1u) << label;
    EXPECT_EQ(groups[0]->lineSpacingRule, kSpacingExact) << label;
    EXPECT_NEAR(groups[0]->lineSpacing, pitch, 0.05) << label;
}

// A paragraph of lines set 13.55 apart in boxes taller than that (a font's bounding box, so
// that the lines touch and are stacked), the first, the third or none holding a footnote mark
// that reaches 3 points over its line's box: through the paragraph pass and the flow analysis
// its lines are exact at the page's pitch, where the mark's reach spread over the run would
// set each line lower than the one before by a share of it.
TEST(AnalyzeFlowLayout, AStackedParagraphKeepsThePagesPitchWhateverItsMarksReach) {
    constexpr float kPitch = 13.55f;
    for (int marked : {-1, 0, 2}) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        std::vector<CTextBase*> lines;
        for (int k = 0; k < 5; ++k) {
            const float baseline = 110 + kPitch * static_cast<float>(k);
            CTextLine* line = SizedTextLine(kFullLine, 100, baseline - 11, 11);
            for (CTextBase* child : line->children) {
                child->h = 15;
                AsWord(child)->baseline = baseline;
            }
            if (k == marked) {
                CTextWord* mark = MakeWord(L"16", 320, baseline - 14, 7, 9, SizedFont(7));
                mark->baseline = baseline - 4;
                mark->raise = 4;
                line->children.push_back(mark);
            }
            FitBoxToChildren(*line);
            lines.push_back(line);
        }
        ExpectOneGroupAtPitch(builder, lines, kPitch, marked);
    }
}

// A paragraph of lines 13.55 apart whose first two stand in boxes taller than that (a code face's
// box, so that they touch and are stacked, starting as far above their baselines as their text
// measures) and whose others stand apart in boxes reaching 10.5 points over their baselines (a
// Chinese face's): its lines, their tops further apart where the stacked ones end, are exact at
// the page's pitch, where a proportion of their measured heights set each lower than the page.
TEST(AnalyzeFlowLayout, LinesStackedAndApartKeepThePagesPitch) {
    constexpr float kPitch = 13.55f;
    for (int stacked : {0, 2}) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        std::vector<CTextBase*> lines;
        for (int k = 0; k < 5; ++k) {
            const float baseline = 110 + kPitch * static_cast<float>(k);
            const bool tall = k < stacked;
            CTextLine* line = SizedTextLine(kFullLine, 100, baseline - (tall ? 11 : 10.5f), 11);
            for (CTextBase* child : line->children) {
                child->h = tall ? 13.8f : 12;
                AsWord(child)->baseline = baseline;
            }
            FitBoxToChildren(*line);
            lines.push_back(line);
        }
        ExpectOneGroupAtPitch(builder, lines, kPitch, stacked);
    }
}

float Factor240(float value) {
    return static_cast<float>(static_cast<int>(240 * value)) / 240;
}

// A line whose font measures far taller than the page sets it (a substitute's line height):
// from its font's size on, it keeps the page's height exactly, where a proportion of the
// measured height would set it as much shorter as the reader's font is shorter than the
// measure; below its font's size a proportion keeps its letters whole.
TEST(AnalyzeFlowLayout, ALineLowerThanItsMeasuredTextKeepsThePagesHeight) {
    struct Case {
        float height;
        int rule;
        float value;
    };
    const Case cases[] = {{10.5f, kSpacingExact, 10.5f},
                          {9, kSpacingMultiple, 12 * Factor240(9 / 14.5f)}};
    for (const Case& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        std::vector<CTextBase*> lines = Lines(1, 100, 100, 0);
        for (CTextBase* child : AsLine(lines[0])->children) {
            child->h = c.height;
            CTextWord* word = AsWord(child);
            word->measuredWidth = word->w;
            word->measuredHeight = 14.5f;
        }
        FitBoxToChildren(*AsLine(lines[0]));
        CTextLine* para = Paragraph(lines);
        AddBlock(builder, {para});
        AnalyzeFlowLayout(builder.page());
        const CTextLine& group = *Groups(*para).at(0);
        EXPECT_EQ(group.lineSpacingRule, c.rule) << c.height;
        EXPECT_NEAR(group.lineSpacing, c.value, 0.05) << c.height;
    }
}

TEST(AnalyzeFlowLayout, IndentsOfAGroup) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    // First line indented by 28.35 (one centimetre), the others at 100.
    CTextLine* para =
        Paragraph({SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff gggg", 128.35f, 100.02f),
                   SizedTextLine(kFullLine, 100, 112.02f), SizedTextLine(kFullLine, 100, 124.02f)});
    AddBlock(builder, {para});
    AnalyzeFlowLayout(builder.page());
    const std::vector<CTextLine*> groups = Groups(*para);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_NEAR(groups[0]->firstLineIndent, 28.35f, 1e-3);
    EXPECT_NEAR(groups[0]->leftIndent, 100, 1e-3);
    // The first line runs furthest: to 298.35 plus a blank; the page is 612 wide.
    EXPECT_NEAR(groups[0]->rightIndent, 612 - 303.35f, 1e-3);
    for (CTextBase* line : groups[0]->members) EXPECT_NEAR(AsLine(line)->naturalHeight, 0, 1e-6);

    PageBuilder hanging;
    hanging.page().measureText = &FakeMeasure;
    const wchar_t* shorter = L"aaaa bbbb cccc dddd eeee ffff gggg";
    para = Paragraph({SizedTextLine(kFullLine, 100, 100.02f), SizedTextLine(shorter, 120, 112.02f),
                      SizedTextLine(shorter, 120, 124.02f)});
    AddBlock(hanging, {para});
    AnalyzeFlowLayout(hanging.page());
    ASSERT_EQ(Groups(*para).size(), 1u);
    EXPECT_NEAR(Groups(*para)[0]->firstLineIndent, -20, 1e-3);
    EXPECT_NEAR(Groups(*para)[0]->leftIndent, 120, 1e-3);
}

// A line that ends where the next line's first word would nearly have fitted keeps its break
// in a word processor only with room on both sides of the margin: too little room, and each
// line is a paragraph of its own; some room, and the margin stands halfway, not a blank past
// the widest line.
TEST(AnalyzeFlowLayout, TheMarginStandsBetweenTheWidestLineAndTheNextWordsFit) {
    const wchar_t* seven = L"aaaa bbbb cccc dddd eeee ffff gggg";  // 170 wide
    struct Case {
        float secondX;
        const wchar_t* second;
        size_t groups;
        float rightIndent;  // of the first group
    };
    // The first line ends at 270; "aaaa" after its blank would end at 295. The full line is
    // 195 wide; the shorter one ends at 285.
    const wchar_t* shorter = L"aaaa bbbb cccc dddd eeee ffff gggg hh";
    for (const Case& c : {Case{98, kFullLine, 2, 0}, Case{96, kFullLine, 1, 612 - 293.0f},
                          Case{100, shorter, 1, 612 - 290.0f}}) {
        SCOPED_TRACE(c.secondX);
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        CTextLine* para = Paragraph(
            {SizedTextLine(seven, 100, 100.02f), SizedTextLine(c.second, c.secondX, 112.02f)});
        AddBlock(builder, {para});
        AnalyzeFlowLayout(builder.page());
        const std::vector<CTextLine*> groups = Groups(*para);
        ASSERT_EQ(groups.size(), c.groups);
        EXPECT_NEAR(groups[0]->rightIndent, c.rightIndent, 1e-3);
    }
}

TEST(AnalyzeFlowLayout, LeftColumnRightIndentLosesTheFreeSpace) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    // Left column: three full lines to 245, then two shorter lines to 195 after a gap;
    // right column at 320.
    std::vector<CTextBase*> left = Lines(3, 50, 100.02f, 12);
    left.push_back(SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff", 50, 160.02f));
    left.push_back(SizedTextLine(L"aaaa bbbb cccc dddd eeee ffff", 50, 172.02f));
    CTextLine* leftPara = Paragraph(left);
    CTextLine* rightPara = Paragraph(Lines(3, 320, 100.02f, 12));
    AddBlock(builder, {leftPara, rightPara});
    AnalyzeFlowLayout(builder.page());
    const std::vector<CTextLine*> groups = Groups(*leftPara);
    ASSERT_EQ(groups.size(), 2u);
    // Rightmost end 250 (245 and a blank); free space 320 - 250 = 70.
    EXPECT_NEAR(groups[0]->rightIndent, 0, 1e-3);
    EXPECT_NEAR(groups[1]->rightIndent, 320 - 200 - 70, 1e-3);
    EXPECT_FLOAT_EQ(leftPara->x, 0);
    EXPECT_NEAR(leftPara->w, 250, 1e-3);
    EXPECT_NEAR(rightPara->x, 320, 1e-3);
    EXPECT_NEAR(rightPara->w, 612 - 320, 1e-3);
    EXPECT_FLOAT_EQ(Groups(*rightPara)[0]->leftIndent, 0);
}

// A line whose box reaches below the page ends a point above its foot: the point is the page's
// first paragraph, and anything taller opens a page of its own in Word and LibreOffice.
TEST(AnalyzeFlowLayout, ALineReachingBelowThePageEndsAboveItsFoot) {
    PageBuilder builder(400, 300);
    builder.page().measureText = &FakeMeasure;
    std::vector<CTextBase*> lines = Lines(1, 30, 280.02f, 0);
    for (CTextBase* word : AsLine(lines[0])->children) word->h = 30;
    FitBoxToChildren(*AsLine(lines[0]));
    CTextLine* para = Paragraph(lines);
    AddBlock(builder, {para});
    AnalyzeFlowLayout(builder.page());
    const CTextLine& group = *Groups(*para).at(0);
    ASSERT_EQ(group.lineSpacingRule, kSpacingExact);
    EXPECT_LE(group.y + group.lineSpacing, 299.0f + 0.05f);
}

// Widely spaced lines get an exact height in every column of a section: LibreOffice makes a
// column section taller than a later column's proportional lines, and sets a proportional
// line's text higher than an exact one's, so the first column must match the later ones. A page
// of one column keeps proportional spacing.
TEST(AnalyzeFlowLayout, WidelySpacedLinesOfAColumnSectionHaveAnExactHeight) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CTextLine* leftPara = Paragraph(Lines(3, 50, 100.02f, 18));
    CTextLine* rightPara = Paragraph(Lines(3, 320, 100.02f, 18));
    AddBlock(builder, {leftPara, rightPara});
    AnalyzeFlowLayout(builder.page());
    for (const CTextLine* para : {leftPara, rightPara}) {
        const CTextLine& group = *Groups(*para).at(0);
        EXPECT_EQ(group.lineSpacingRule, kSpacingExact) << para->x;
        EXPECT_NEAR(group.lineSpacing, 18, 0.05) << para->x;
        EXPECT_NEAR(para->y + para->h, 100 + 3 * 18, 0.05) << para->x;
    }

    PageBuilder alone;
    alone.page().measureText = &FakeMeasure;
    CTextLine* onlyPara = Paragraph(Lines(3, 50, 100.02f, 18));
    AddBlock(alone, {onlyPara});
    AnalyzeFlowLayout(alone.page());
    EXPECT_EQ(Groups(*onlyPara).at(0)->lineSpacingRule, kSpacingMultiple);
    EXPECT_NEAR(Groups(*onlyPara).at(0)->lineSpacing, 18, 0.05);

    // Lines at their text height keep it exactly in a column section too, as a plain block.
    PageBuilder single;
    single.page().measureText = &FakeMeasure;
    rightPara = Paragraph(Lines(3, 320, 100.02f, 12));
    AddBlock(single, {Paragraph(Lines(3, 50, 100.02f, 12)), rightPara});
    AnalyzeFlowLayout(single.page());
    EXPECT_EQ(Groups(*rightPara).at(0)->lineSpacingRule, kSpacingExact);
    EXPECT_NEAR(Groups(*rightPara).at(0)->lineSpacing, 12, 0.05);
}

// LibreOffice sets every column of a section lower by the spacing before the first column's
// first paragraph: the first column opens with a spacer of that height instead, and the other
// columns keep their own openings.
TEST(AnalyzeFlowLayout, TheFirstColumnsOpeningSpaceIsASpacerOfItsOwn) {
    struct Case {
        float firstTop;
        std::vector<float> spacers;  // the first column's opening spacers
    };
    const Case cases[] = {{103.02f, {3}}, {100.52f, {}}, {100.02f, {}}};
    for (const Case& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        CTextLine* leftPara = Paragraph(Lines(2, 50, c.firstTop, 12));
        CTextLine* rightPara = Paragraph(Lines(2, 320, 100.02f, 12));
        AddBlock(builder, {leftPara, rightPara});
        AnalyzeFlowLayout(builder.page());
        std::vector<float> opening;
        for (CTextBase* member : leftPara->members) {
            if (!IsSpacer(member)) break;
            opening.push_back(AsLine(member)->lineSpacing);
        }
        ASSERT_EQ(opening.size(), c.spacers.size()) << c.firstTop;
        for (size_t k = 0; k < opening.size(); ++k)
            EXPECT_NEAR(opening[k], c.spacers[k], 0.05) << c.firstTop;
        EXPECT_FLOAT_EQ(Groups(*leftPara).at(0)->spaceBefore, 0) << c.firstTop;
        EXPECT_FALSE(IsSpacer(rightPara->members.front())) << c.firstTop;
    }
}

// A word processor sets an exact line's baseline at four fifths of its height, lower than a
// line of the text's own height: the spacer above widely spaced lines of a column section gives
// up four fifths of the difference, or as much as leaves it a point where it is shorter (lines
// after a small gap stood the whole difference low), so their text stays where the page has it;
// what follows keeps its place. Where the lines' words tell their baseline (a face whose box
// reaches deep under it, its baseline a point and more above four fifths of its text), the lift
// puts that baseline where the page has it.
TEST(AnalyzeFlowLayout, ExactLinesAreRaisedByWhatTheirHeightSetsThemLower) {
    const struct {
        float top;                   // of the widely spaced lines, under two lines of 12 points
        std::vector<float> spacers;  // between the groups, after the raise
        float raised;
        float depth;  // of the widely spaced lines' baselines under their tops; 0: none told
    } cases[] = {{154.02f, {10, 10, 10 - 4.8f}, 4.8f, 0},  // 30 points apart
                 {129.52f, {1}, 4.5f, 0},                  // 5.5 points apart: a point kept
                 {154.02f, {10, 10, 10 - 6.35f}, 6.35f, 8.02f}};
    for (const auto& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        std::vector<CTextBase*> lines = Lines(2, 50, 100.02f, 12);
        for (CTextBase* line : Lines(3, 50, c.top, 18)) {
            if (c.depth > 0)
                for (CTextBase* child : AsLine(line)->children)
                    AsWord(child)->baseline = line->y + c.depth;
            lines.push_back(line);
        }
        CTextLine* leftPara = Paragraph(lines);
        CTextLine* rightPara = Paragraph(Lines(1, 320, 100.02f, 12));
        AddBlock(builder, {leftPara, rightPara});
        AnalyzeFlowLayout(builder.page());
        const std::vector<CTextLine*> groups = Groups(*leftPara);
        ASSERT_EQ(groups.size(), 2u) << c.top;
        ASSERT_EQ(groups[1]->lineSpacingRule, kSpacingExact) << c.top;
        EXPECT_NEAR(groups[1]->lineSpacing, 18, 0.05) << c.top;
        const std::vector<float> heights =
            SpacerHeights({leftPara->members.begin(), leftPara->members.end()});
        ASSERT_EQ(heights.size(), c.spacers.size()) << c.top;
        for (size_t k = 0; k < heights.size(); ++k)
            EXPECT_NEAR(heights[k], c.spacers[k], 0.05) << c.top;
        EXPECT_NEAR(leftPara->y + leftPara->h, c.top + 3 * 18 - c.raised, 0.1) << c.top;
    }
}

// A column opening with widely spaced exact lines (a form's check-box labels beside a column of
// boxes) has nothing above them in its column to give up: the section opens higher by four
// fifths of the difference, taken from the spacer above it as far as that keeps a point, the
// other column opens lower again by as much, and what follows the raised lines in their column
// keeps its place.
TEST(AnalyzeFlowLayout, AColumnOpeningWithExactLinesRaisesItsSection) {
    const struct {
        float sectionTop;
        float spacer;  // the spacer above the section, before and after
        float raised;
    } cases[] = {{100.02f, 38 - 20, 4.8f}, {67.02f, 5, 4}};
    for (const auto& c : cases) {
        PageBuilder builder;
        builder.page().measureText = &FakeMeasure;
        AddBlock(builder, {Paragraph(Lines(1, 50, 50.02f, 12))});
        CTextLine* leftPara = Paragraph(Lines(1, 50, c.sectionTop, 12));
        std::vector<CTextBase*> right = Lines(3, 320, c.sectionTop, 18);
        right.push_back(SizedTextLine(kFullLine, 320, c.sectionTop + 3 * 18 + 6));
        CTextLine* rightPara = Paragraph(right);
        AddBlock(builder, {leftPara, rightPara});
        AnalyzeFlowLayout(builder.page());
        const std::vector<float> above = SpacerHeights(builder.page().items);
        ASSERT_FALSE(above.empty()) << c.sectionTop;
        EXPECT_NEAR(above.back(), c.spacer - c.raised, 0.05) << c.sectionTop;
        // The left column's one line keeps its place: its opening spacer gives the room back.
        ASSERT_TRUE(IsSpacer(leftPara->members.front())) << c.sectionTop;
        EXPECT_NEAR(AsLine(leftPara->members.front())->lineSpacing, c.raised, 0.05);
        const std::vector<CTextLine*> groups = Groups(*rightPara);
        ASSERT_EQ(groups.size(), 2u) << c.sectionTop;
        EXPECT_EQ(groups[0]->lineSpacingRule, kSpacingExact);
        EXPECT_NEAR(groups[0]->lineSpacing, 18, 0.05);
        EXPECT_FLOAT_EQ(groups[0]->spaceBefore, 0);
        // The spacer under the raised lines: 6 points on the page, and as far again as they
        // were raised.
        auto after = std::next(std::find(rightPara->members.begin(), rightPara->members.end(),
                                         static_cast<CTextBase*>(groups[0])));
        ASSERT_TRUE(after != rightPara->members.end() && IsSpacer(*after)) << c.sectionTop;
        EXPECT_NEAR(AsLine(*after)->lineSpacing, 6 + c.raised, 0.1) << c.sectionTop;
    }
}

// A table's last row cut by the page's foot ends three points above it; a row wholly above
// the foot stays as it is.
TEST(AnalyzeFlowLayout, ATableReachingBelowThePageEndsAboveItsFoot) {
    struct Case {
        float lastEdge;
        float expected;
    };
    for (const Case c : {Case{310, 297}, Case{290, 290}}) {
        PageBuilder builder(400, 300);
        builder.page().measureText = &FakeMeasure;
        CLogicTable* table = MakeGridTable({100, 200, c.lastEdge}, {100, 250, 400});
        CTextLine* para = Paragraph({table});
        AddBlock(builder, {para});
        AnalyzeFlowLayout(builder.page());
        EXPECT_FLOAT_EQ(table->rowEdges.back(), c.expected) << c.lastEdge;
        EXPECT_LE(table->y + table->h, c.expected + 1e-3f) << c.lastEdge;
    }
}

TEST(AnalyzeFlowLayout, SingleLineGroupsReachTheColumnsEdgeWithNoRightIndent) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CTextLine* leftPara = Paragraph({SizedTextLine(L"single", 50, 100.02f)});
    CTextLine* rightPara = Paragraph(Lines(3, 320, 100.02f, 12));
    AddBlock(builder, {leftPara, rightPara});
    AnalyzeFlowLayout(builder.page());
    EXPECT_FLOAT_EQ(Groups(*leftPara)[0]->rightIndent, 0);
    EXPECT_NEAR(Groups(*leftPara)[0]->leftIndent, 50, 1e-3);
    EXPECT_NEAR(leftPara->w, 320, 1e-3);
}

TEST(AnalyzeFlowLayout, TableInTheFlowKeepsItsBoxAndLaysOutItsCells) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CLogicTable* table = MakeGridTable({100, 130, 160}, {100, 250, 400});
    for (LogicTableCell* cell : table->cells) {
        const float x = table->columnEdges[cell->firstColumn - 1] + 6;
        const float y = table->rowEdges[cell->firstRow - 1] + 4;
        cell->content = Paragraph({SizedTextLine(L"cell text", x, y)});
        cell->borders.widths = {1, 1, 1, 1};
    }
    CTextLine* para = Paragraph({table});
    AddBlock(builder, {para});
    AnalyzeFlowLayout(builder.page());
    EXPECT_FLOAT_EQ(table->x, 100);
    EXPECT_FLOAT_EQ(table->y, 100);
    EXPECT_FLOAT_EQ(table->w, 300);
    EXPECT_FLOAT_EQ(table->h, 60);
    const std::vector<CTextLine*> groups = Groups(*para);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->lineSpacingRule, kSpacingExact);
    EXPECT_FLOAT_EQ(groups[0]->lineSpacing, 60);
    for (LogicTableCell* cell : table->cells) {
        CTextLine* content = AsLine(cell->content);
        const std::vector<CTextLine*> cellGroups = Groups(*content);
        ASSERT_EQ(cellGroups.size(), 1u);
        // Measured from the column edge plus the left border.
        EXPECT_NEAR(cellGroups[0]->leftIndent, 5, 1e-4);
        EXPECT_EQ(cellGroups[0]->lineSpacingRule, kSpacingSingle);
        EXPECT_NEAR(cellGroups[0]->spaceBefore, 3, 1e-4);
    }
}

TEST(LayoutTableInFlow, TabsOfAnIndentedCellGroupCountFromTheIndent) {
    std::unique_ptr<CLogicTable> table(MakeGridTable({100, 130}, {100, 400}));
    CTextLine* line = SizedTextLine(L"aaaa", 110, 104);
    line->children.push_back(MakeWord(L"bbbb", 250, 104, 20, 12, SizedFont(10)));
    FitBoxToChildren(*line);
    CTextLine* content = Paragraph({line});
    table->cells[0]->content = content;
    FittedFonts fonts;
    EXPECT_FLOAT_EQ(LayoutTableInFlow(*table, fonts, &FakeMeasure), 130);
    const std::vector<CTextLine*> groups = Groups(*content);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FLOAT_EQ(groups[0]->leftIndent, 10);
    // 250 on the page, 10 more for the indent, counted from the content's left edge at 110.
    EXPECT_EQ(FirstWord(line)->blankCount, -1);
    EXPECT_FLOAT_EQ(FirstWord(line)->tabPosition, 150);
}

TEST(AnalyzeFlowLayout, TextBoxesAreWrappedAndFitted) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CTextLine* boxed = SizedTextLine(L"aaaa bbbb", 300, 500);
    boxed->h = 24;
    builder.AddTextBox(MakeTextBox(boxed));
    CTextLine* tight = SizedTextLine(L"cccc", 300, 600);
    builder.AddTextBox(MakeTextBox(tight));
    AnalyzeFlowLayout(builder.page());
    for (PageTextBox* entry : builder.page().textBoxes) {
        CTextLine* para = AsLine(entry->item);
        ASSERT_TRUE(para && para->kind == kKindParagraph);
        ASSERT_EQ(para->members.size(), 1u);
        CTextLine* group = AsLine(para->members.front());
        ASSERT_TRUE(group && group->kind == kKindGroup);
        EXPECT_FLOAT_EQ(group->y, para->y);
    }
    CTextLine* first = AsLine(AsLine(builder.page().textBoxes[0]->item)->members.front());
    EXPECT_EQ(first->lineSpacingRule, kSpacingMultiple);
    EXPECT_FLOAT_EQ(first->lineSpacing, 24);
    EXPECT_FLOAT_EQ(boxed->naturalHeight, 12);
    CTextLine* second = AsLine(AsLine(builder.page().textBoxes[1]->item)->members.front());
    EXPECT_EQ(second->lineSpacingRule, kSpacingSingle);
}

TEST(AnalyzeFlowLayout, LinesAreFittedAgainstTheParagraphsLeftBoundary) {
    PageBuilder builder;
    builder.page().measureText = &FakeMeasure;
    CTextLine* line = SizedTextLine(L"aaaa", 100, 100.02f);
    line->children.push_back(MakeWord(L"bbbb", 200, 100.02f, 20, 12, SizedFont(10)));
    FitBoxToChildren(*line);
    CTextLine* para = Paragraph({line});
    AddBlock(builder, {para});
    AnalyzeFlowLayout(builder.page());
    // A tab to x 200, counted from the paragraph's x, which is the page's left edge.
    EXPECT_EQ(FirstWord(line)->blankCount, -1);
    EXPECT_FLOAT_EQ(FirstWord(line)->tabPosition, 200);
    EXPECT_FLOAT_EQ(line->maxFontSize, 10);
}

}  // namespace
