// Text boxes and paragraphs: turned holders, blanks between words, run properties, spacers,
// and text items that mix lines and tables.

#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/pptx/drawing_table.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/text_body.h"
#include "writers/pptx/text_boxes.h"
#include "writers/pptx/text_paragraphs.h"

using namespace testkit;
using namespace pptxtest;

namespace {

// A line of two words of size 10 (fake blank 5 pt, so one blank counts 2 pt) `gap` apart.
std::unique_ptr<CTextLine> TwoWords(float gap) {
    FontSpec font;
    font.size = 10;
    return std::unique_ptr<CTextLine>(MakeLine(
        {MakeWord(L"one", 0, 0, 15, 12, font), MakeWord(L"two", 15 + gap, 0, 15, 12, font)}));
}

std::wstring Blanks(const std::wstring& paragraph) {
    const std::size_t first = paragraph.find(L"<a:t>");
    return Between(paragraph.substr(first + 5), L"<a:t>", L"</a:t>");
}

TEST(PptxText, BlankRuns) {
    struct Case {
        float gap;
        const wchar_t* blanks;
    };
    const Case cases[] = {{3, L" "}, {10, L"  "}, {5, L" "}, {1, L""}, {-4, L""}, {0, L""}};
    for (const Case& c : cases) {
        SlideFixture f;
        const auto line = TwoWords(c.gap);
        const std::wstring p = WriteLineParagraph(f.slide, *line, 0, 12);
        EXPECT_EQ(Count(p, L"<a:r>"), 3u) << c.gap;
        EXPECT_EQ(Blanks(p), c.blanks) << c.gap;
    }
}

// A degenerate font size cannot turn a gap into millions of blanks or spacers.
TEST(PptxText, BlanksAndSpacersAreBounded) {
    SlideFixture f;
    FontSpec font;
    font.size = 0.0001f;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"a", 0, 0, 1, 1, font), MakeWord(L"b", 100000, 0, 1, 1, font)}));
    EXPECT_EQ(Blanks(WriteLineParagraph(f.slide, *line, 0, 12)).size(), 1024u);
    std::unique_ptr<CTextLine> far(MakeTextLine(L"far", 0, 1e9f));
    const std::wstring body = WriteLinesBody(f.slide, {far.get()}, 0, 0);
    EXPECT_EQ(Count(body, L"<a:spcPts val=\"1000\"/>"), 10000u);
}

TEST(PptxText, NegativeBoxesHaveNoNegativeExtents) {
    SlideFixture f;
    const std::wstring xml = WriteTextBox(f.slide, 0, L"", 2, 10, 10, -5, -7);
    EXPECT_TRUE(Has(xml, L"<a:ext cx=\"0\" cy=\"0\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:p><a:pPr/></a:p>"));
    // The box keeps its size: a reader fitting it to its text would move and wrap the lines.
    EXPECT_TRUE(Has(xml, L"<a:noAutofit/>"));
    EXPECT_FALSE(Has(xml, L"spAutoFit"));
}

TEST(PptxText, FailingMeasureFallsBackToTheFontSize) {
    SlideFixture f;
    FakeMeasureFailure failing;
    const auto line = TwoWords(10);  // e = 0.2 × 10 = 2: n = 5, written as 2
    EXPECT_EQ(Blanks(WriteLineParagraph(f.slide, *line, 0, 12)), L"  ");
}

TEST(PptxText, RunProperties) {
    SlideFixture f;
    FontSpec font;
    font.name = L"A&B";
    font.size = 11.5f;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"x&y<z\u2022", 0, 0, 10, 10, font, {0.5, 0, 1})}));
    const std::wstring p = WriteLineParagraph(f.slide, *line, 0, 12);
    EXPECT_TRUE(Has(p,
                    L"<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"1150\" dirty=\"0\" "
                    L"smtClean=\"0\">"));
    EXPECT_TRUE(Has(p, L"<a:srgbClr val=\"7f00ff\"/>"));
    EXPECT_TRUE(Has(p, L"<a:latin typeface=\"A&amp;B\" charset=\"0\"/>"));
    EXPECT_TRUE(Has(p, L"<a:cs typeface=\"A&amp;B\" charset=\"0\"/>"));
    EXPECT_TRUE(Has(p, L"<a:t>x&amp;y&lt;z&#183;</a:t>"));
}

// A raised or lowered script's run takes its offset as its baseline, in thousandths of a
// percent of the size written: readers set such a run at 58 % of its size, so an 8-point script
// is written at 13.79 points. The blanks after it stand on the line's baseline in their size.
TEST(PptxText, RaisedAndLoweredWordsTakeTheirBaseline) {
    SlideFixture f;
    FontSpec small;
    small.size = 8;
    CTextWord* exponent = MakeWord(L"4", 10, 0, 4, 8, small);
    exponent->raise = 4;
    CTextWord* index = MakeWord(L"11", 40, 0, 7, 8, small);
    index->raise = -2;
    std::unique_ptr<CTextLine> line(MakeLine(
        {MakeWord(L"10", 0, 0, 10, 12), exponent, MakeWord(L"cases", 20, 0, 20, 12), index}));
    const std::wstring p = WriteLineParagraph(f.slide, *line, 0, 12);
    EXPECT_TRUE(Has(p, L"sz=\"1379\" baseline=\"29000\" dirty=\"0\"")) << p;
    EXPECT_TRUE(Has(p, L"sz=\"1379\" baseline=\"-14500\" dirty=\"0\"")) << p;
    EXPECT_TRUE(Has(p, L"sz=\"800\" dirty=\"0\"")) << p;
    size_t count = 0;
    for (size_t at = p.find(L"baseline="); at != std::wstring::npos;
         at = p.find(L"baseline=", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

// A fill taken as the words' highlight comes back as their highlight, between their fill and
// their font as the schema orders it, and on the blanks only between highlighted words.
TEST(PptxText, HighlightedWordsAndTheBlanksBetweenThem) {
    SlideFixture f;
    FontSpec font;
    font.size = 10;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"one", 0, 0, 15, 12, font), MakeWord(L"two", 20, 0, 15, 12, font),
                  MakeWord(L"three", 40, 0, 25, 12, font)}));
    for (int k : {0, 1}) {
        CTextWord* word = AsWord(*std::next(line->children.begin(), k));
        word->highlighted = true;
        // A pale yellow marker: highlight channels run 0..255.
        word->highlightRed = 254.6;
        word->highlightGreen = 244.2;
        word->highlightBlue = 162.6;
    }
    const std::wstring p = WriteLineParagraph(f.slide, *line, 0, 12);
    // "one", the blank after it and "two"; not the blank before "three", nor "three".
    EXPECT_EQ(Count(p, L"<a:highlight>"), 3u);
    const std::wstring first = Between(p, L"<a:rPr", L"</a:rPr>");
    const std::size_t fill = first.find(L"</a:solidFill>");
    const std::size_t highlight = first.find(L"<a:highlight>");
    ASSERT_NE(highlight, std::wstring::npos);
    EXPECT_LT(fill, highlight);
    EXPECT_LT(highlight, first.find(L"<a:latin"));
    EXPECT_TRUE(Has(first, L"<a:srgbClr val=\"fef4a2\"/>"));
    EXPECT_FALSE(Has(p.substr(p.rfind(L"<a:rPr")), L"<a:highlight>"));
}

TEST(PptxText, FontSizesAreTruncatedAndKeptInRange) {
    struct Case {
        float size;
        const wchar_t* sz;
    };
    const Case cases[] = {
        {10.999f, L"sz=\"1099\""}, {0.2f, L"sz=\"100\""}, {9000, L"sz=\"400000\""}};
    for (const Case& c : cases) {
        SlideFixture f;
        FontSpec font;
        font.size = c.size;
        std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"w", 0, 0, 10, 10, font)}));
        EXPECT_TRUE(Has(WriteLineParagraph(f.slide, *line, 0, 12), c.sz)) << c.size;
    }
}

TEST(PptxText, ControlCharactersAreDropped) {
    SlideFixture f;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"a\x01"
                           L"b\x1f"
                           L"c",
                           0, 0, 10, 10)}));
    EXPECT_TRUE(Has(WriteLineParagraph(f.slide, *line, 0, 12), L"<a:t>abc</a:t>"));
}

TEST(PptxText, ParagraphSpacing) {
    struct Case {
        float spacing;
        const wchar_t* val;
    };
    // A spacing below half the line's height (14.4 pt) would hide the line: it gets that height.
    const Case cases[] = {{-3, L"val=\"1440\""},      {0, L"val=\"1440\""},
                          {7, L"val=\"1440\""},       {7.5f, L"val=\"750\""},
                          {12.345f, L"val=\"1234\""}, {5000, L"val=\"158400\""}};
    for (const Case& c : cases) {
        SlideFixture f;
        std::unique_ptr<CTextLine> line(MakeTextLine(L"w", 30, 0));
        const std::wstring p = WriteLineParagraph(f.slide, *line, 10, c.spacing);
        EXPECT_TRUE(Has(p, std::wstring(L"<a:spcPts ") + c.val + L"/>")) << c.spacing;
        EXPECT_TRUE(Has(p, L"<a:pPr indent=\"254000\">"));
    }
}

// Lines side by side on one row (a list's bullet, then its text) are one paragraph at the
// row's pitch; a line over another but not beside it keeps a paragraph of its own height.
TEST(PptxText, RowsOfLinesShareAParagraph) {
    SlideFixture f;
    std::unique_ptr<CTextLine> bullet(MakeTextLine(L"\u25e6", 10, 100));
    std::unique_ptr<CTextLine> text(MakeTextLine(L"Purpose", 25, 100));
    std::unique_ptr<CTextLine> next(MakeTextLine(L"\u25e6", 10, 114.4f));
    std::unique_ptr<CTextLine> nextText(MakeTextLine(L"Terms", 25, 114.4f));
    std::unique_ptr<CTextLine> over(MakeTextLine(L"over", 0, 114.4f));
    const std::wstring body = WriteLinesBody(
        f.slide, {bullet.get(), text.get(), next.get(), nextText.get(), over.get()}, 100, 0);
    EXPECT_EQ(Count(body, L"<a:p>"), 3u) << body;
    EXPECT_FALSE(Has(body, L"<a:spcPts val=\"0\"/>"));
    EXPECT_EQ(Count(body, L"<a:spcPts val=\"1440\"/>"), 3u) << body;
    // The gap of 9 pt between the bullet and its text: 9 / (0.4 × 6) = 3, one blank.
    const std::wstring first = Between(body, L"<a:p>", L"</a:p>");
    EXPECT_TRUE(Has(first, L"<a:t>\u25e6</a:t>"));
    EXPECT_TRUE(Has(first, L"<a:t> </a:t>"));
    EXPECT_TRUE(Has(first, L"<a:t>Purpose</a:t>"));
    EXPECT_TRUE(Has(first, L"<a:pPr indent=\"127000\">"));
}

// A row's right line that the page's order puts first (a table's right cell in a taller font,
// an equation's right side holding a script) still shares the row: its left line is written
// first in that paragraph, at the left line's indent. A line to the left that overlaps the
// row's first line across, or stands on another row, keeps a paragraph of its own.
TEST(PptxText, ALineLeftOfItsRowJoinsIt) {
    struct Case {
        float leftX, leftY;
        size_t paragraphs;
    };
    // The right line: "right" at x 100, top 99, 14.4 pt high; "left" ends some 24 pt after it
    // starts.
    const Case cases[] = {{10, 100, 1},   // beside it, lower by a point: one row
                          {10, 104, 1},   // 5 pt lower, two thirds beside it: one row
                          {95, 100, 2},   // reaching into it across: apart
                          {10, 112, 2}};  // under it: a row of its own
    for (const Case& c : cases) {
        SlideFixture f;
        std::unique_ptr<CTextLine> right(MakeTextLine(L"right", 100, 99));
        std::unique_ptr<CTextLine> left(MakeTextLine(L"left", c.leftX, c.leftY));
        const std::wstring body = WriteLinesBody(f.slide, {right.get(), left.get()}, 99, 0);
        EXPECT_EQ(Count(body, L"<a:p>"), c.paragraphs) << c.leftX << " " << c.leftY << body;
        if (c.paragraphs != 1) continue;
        EXPECT_LT(body.find(L"<a:t>left</a:t>"), body.find(L"<a:t>right</a:t>")) << body;
        EXPECT_TRUE(Has(body, L"<a:pPr indent=\"127000\">")) << body;
    }
}

// Blanks that would make a line wider than the page's (dotted leaders: many gaps, each
// rounded up) are cut so that each word starts no later than on the page; a line that fits
// keeps its blanks, and words apart stay apart.
TEST(PptxText, BlanksFitTheLineWidth) {
    struct Case {
        float gap;  // between "ab" (10 pt wide) and "cd"
        bool followsSpace;
        const wchar_t* blanks;
    };
    // Size 10: a blank is 5 pt, and a gap of n × 2 pt counts n / 2 blanks from 4 on.
    const Case cases[] = {{12, false, L"  "},   // 3 blanks (15 pt) for 12: cut to 2
                          {10, false, L"  "},   // 2 blanks for 10: kept
                          {0.5f, true, L" "}};  // the page's blank stays one
    for (const Case& c : cases) {
        SlideFixture f;
        FontSpec font;
        font.size = 10;
        std::unique_ptr<CTextLine> line(MakeLine(
            {MakeWord(L"ab", 0, 0, 10, 12, font), MakeWord(L"cd", 10 + c.gap, 0, 10, 12, font)}));
        AsWord(line->children.back())->followsSpace = c.followsSpace;
        EXPECT_EQ(Blanks(WriteLineParagraph(f.slide, *line, 0, 12)), c.blanks) << c.gap;
    }
    // A leader of dots 2.5 pt wide at a pitch of 6.5 pt, blanks of 2.5 pt: each gap of 4 pt
    // counts 2 blanks, 40 in all, 25 pt too wide. Fitted, the line is no wider than the page's.
    SlideFixture f;
    FontSpec font;
    font.size = 5;
    std::unique_ptr<CTextLine> leader(MakeLine({MakeWord(L"x", 0, 0, 2.5f, 6, font)}));
    for (int i = 1; i <= 20; ++i) {
        leader->children.push_back(MakeWord(L".", 6.5f * static_cast<float>(i), 0, 2.5f, 6, font));
    }
    const std::wstring p = WriteLineParagraph(f.slide, *leader, 0, 12);
    const std::size_t ones = Count(p, L"<a:t> </a:t>");
    const std::size_t twos = Count(p, L"<a:t>  </a:t>");
    EXPECT_EQ(ones + twos, 20u);
    EXPECT_LE(2.5 * static_cast<double>(ones + 2 * twos + 21), 6.5 * 20 + 2.5);
    EXPECT_GT(twos, 0u);
}

// The blanks between runs of a paragraph, in order.
std::vector<std::wstring> BlankRunsOf(const std::wstring& paragraph) {
    std::vector<std::wstring> found;
    std::size_t at = 0;
    while ((at = paragraph.find(L"<a:t>", at)) != std::wstring::npos) {
        at += 5;
        const std::wstring text = paragraph.substr(at, paragraph.find(L"</a:t>", at) - at);
        if (text.find_first_not_of(L' ') == std::wstring::npos) found.push_back(text);
    }
    return found;
}

// The line's blanks, its words following a blank on the page or (`pieces`) none.
void CheckBlanksCaughtUp(CTextLine& line, bool pieces, const std::vector<std::wstring>& blanks) {
    SlideFixture f;
    FitBoxToChildren(line);
    for (CTextBase* child : line.children) AsWord(child)->followsSpace = !pieces;
    EXPECT_EQ(BlankRunsOf(WriteLineParagraph(f.slide, line, 0, 12)), blanks)
        << AsWord(line.children.back())->x;
}

// Letters the reader sets narrower than the page's leave each word further short of its place
// along the line: a gap a blank or more behind takes more blanks, so no word drifts by more
// than a blank, and none is set past its place, nor the line wider than the page's. Pieces the
// page sets without a blank between them stay joined however far behind.
TEST(PptxText, BlanksCatchUpWithNarrowerLetters) {
    struct Case {
        std::vector<float> xs;  // words "ab" (10 pt as measured), each 14 pt wide on the page
        bool pieces;            // the later words follow no blank on the page
        std::vector<std::wstring> blanks;
    };
    // Size 10: a blank is 5 pt. Page starts 18 pt apart: the pen, 1 blank a gap, falls 3 pt
    // further behind at each word and takes a second blank once 5 pt behind.
    const Case cases[] = {{{0, 18, 36, 54, 72}, false, {L" ", L"  ", L" ", L"  "}},
                          {{0, 15, 30}, false, {L" ", L" "}},
                          {{0, 14, 28, 42}, true, {L"", L"", L""}}};
    for (const Case& c : cases) {
        FontSpec font;
        font.size = 10;
        std::unique_ptr<CTextLine> line(MakeLine({}));
        for (float x : c.xs) line->children.push_back(MakeWord(L"ab", x, 0, 14, 12, font));
        CheckBlanksCaughtUp(*line, c.pieces, c.blanks);
    }
    // A wide first word (30 pt on the page) leaves 24 pt before the second, which the reader
    // sets 10 pt wider than the page: the line has 8 pt to spare, one blank more, not three.
    FontSpec font;
    font.size = 10;
    std::unique_ptr<CTextLine> line(
        MakeLine({MakeWord(L"ab", 0, 0, 30, 12, font), MakeWord(L"abcdef", 34, 0, 20, 12, font),
                  MakeWord(L"ab", 58, 0, 10, 12, font)}));
    CheckBlanksCaughtUp(*line, false, {L"  ", L" "});
}

// The expected spcPts text of a spacing, as the writer's float arithmetic gives it.
std::wstring SpacingText(float spacing) {
    return L"<a:spcPts val=\"" +
           std::to_wstring(static_cast<int>(static_cast<double>(spacing) * 100)) + L"\"/>";
}

TEST(PptxText, SpacersReproduceGaps) {
    struct Case {
        float below;  // the line's distance below the top
        int spacers;
    };
    const Case cases[] = {{25, 2}, {9.9f, 0}, {0, 0}};
    for (const Case& c : cases) {
        SlideFixture f;
        std::unique_ptr<CTextLine> line(MakeTextLine(L"w", 0, 100 + c.below));
        const std::wstring body = WriteLinesBody(f.slide, {line.get()}, 100, 0);
        EXPECT_EQ(Count(body, L"<a:spcPts val=\"1000\"/>"), static_cast<std::size_t>(c.spacers));
        EXPECT_EQ(Count(body, L"<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>"),
                  static_cast<std::size_t>(c.spacers));
        const float gap = line->y - 100.0f;
        EXPECT_TRUE(Has(body, SpacingText(gap - 10.0f * static_cast<float>(c.spacers) + line->h)))
            << body;
    }
    // A line over the previous one: spacing from the previous bottom to its own bottom.
    SlideFixture f;
    std::unique_ptr<CTextLine> first(MakeTextLine(L"a", 0, 100));
    std::unique_ptr<CTextLine> second(MakeTextLine(L"b", 0, 110));
    const std::wstring body = WriteLinesBody(f.slide, {first.get(), second.get()}, 100, 0);
    EXPECT_TRUE(Has(body, SpacingText(second->y + second->h - (first->y + first->h))));
    EXPECT_FALSE(Has(body, L"endParaRPr"));
}

TEST(PptxText, HolderAt89DegreesIsTurned) {
    SlideFixture f;
    PageTextBox holder;
    auto* line = MakeTextLine(L"up", 0, 0);
    line->x = 100;
    line->y = 200;
    line->w = 50;
    line->h = 10;
    holder.item = line;
    holder.rotation = 89;
    const std::wstring xml = WriteRotatedTextBox(f.slide, holder);
    EXPECT_TRUE(Has(xml, L"<a:xfrm rot=\"16200000\">"));
    EXPECT_TRUE(Has(xml, L"<a:off x=\"1524000\" y=\"2286000\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:ext cx=\"127000\" cy=\"635000\"/>"));
    EXPECT_TRUE(Has(xml, L"<p:cNvPr id=\"2\" name=\"TextBox 2\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:pPr indent=\"0\">"));
}

TEST(PptxText, HolderAngles) {
    struct Case {
        int angle;
        const wchar_t* xfrm;
    };
    const Case cases[] = {{45, L"<a:xfrm rot=\"18900000\">"},
                          {270, L"<a:xfrm rot=\"5400000\">"},
                          {181, L"<a:xfrm rot=\"10800000\">"},
                          {359, L"<a:xfrm>"},
                          {-1, L"<a:xfrm>"},
                          {-30, L"<a:xfrm rot=\"1800000\">"}};
    for (const Case& c : cases) {
        SlideFixture f;
        PageTextBox holder;
        holder.item = MakeTextLine(L"one two", 0, 0);
        holder.rotation = c.angle;
        const std::wstring xml = WriteRotatedTextBox(f.slide, holder);
        EXPECT_TRUE(Has(xml, c.xfrm)) << c.angle;
        if (c.angle == 45) {
            EXPECT_EQ(Count(xml, L"<a:t> </a:t>"), 1u);
        }
    }
}

TEST(PptxText, ParagraphHolderBecomesATextBox) {
    SlideFixture f;
    PageTextBox holder;
    holder.item = MakeContainer(kKindParagraph, {MakeTextLine(L"kept", 0, 0)});
    holder.rotation = 90;
    const std::wstring xml = WriteRotatedTextBox(f.slide, holder);
    EXPECT_TRUE(Has(xml, L"<a:t>kept</a:t>"));
    EXPECT_TRUE(Has(xml, L"<a:xfrm>"));
    EXPECT_FALSE(Has(xml, L"graphicFrame"));
}

// A slanted holder keeps its angle after the layout wrapped its line in a paragraph; outline
// letters are a line in the word's colour around letters without fill.
TEST(PptxText, SlantedParagraphHolderKeepsItsAngleAndOutline) {
    SlideFixture f;
    PageTextBox holder;
    CTextLine* line = MakeTextLine(L"DRAFT", 0, 0);
    AsWord(line->children.front())->outline = true;
    holder.item = MakeContainer(kKindParagraph, {line});
    holder.rotation = 45;
    const std::wstring xml = WriteRotatedTextBox(f.slide, holder);
    EXPECT_TRUE(Has(xml, L"<a:xfrm rot=\"18900000\">"));
    EXPECT_TRUE(Has(xml, L"<a:t>DRAFT</a:t>"));
    EXPECT_TRUE(Has(xml, L"<a:ln w=\"12700\">"));
    EXPECT_TRUE(Has(xml, L"<a:noFill/>"));
}

TEST(PptxText, TableHolderBecomesAFrame) {
    SlideFixture f;
    PageTextBox holder;
    holder.item = MakeGridTable({0, 10}, {0, 10}, true);
    const std::wstring xml = WriteRotatedTextBox(f.slide, holder);
    EXPECT_TRUE(Has(xml, L"<p:cNvPr id=\"2\" name=\"object 2\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:t>r1c1</a:t>"));
}

TEST(PptxText, TextItemOfLinesIsOneBox) {
    SlideFixture f;
    std::unique_ptr<CTextLine> item(
        MakeContainer(kKindParagraph, {MakeTextLine(L"a", 0, 0), MakeTextLine(L"b", 0, 20)}));
    const std::wstring xml = WriteTextItem(f.slide, *item);
    EXPECT_EQ(Count(xml, L"<p:sp>"), 1u);
    EXPECT_EQ(Count(xml, L"<a:pPr indent="), 2u);
}

TEST(PptxText, TextItemOfOneTableIsAFrameOnItsGrid) {
    SlideFixture f;
    std::unique_ptr<CTextLine> item(
        MakeContainer(kKindParagraph, {MakeGridTable({100, 120}, {50, 150}, true)}));
    const std::wstring xml = WriteTextItem(f.slide, *item);
    EXPECT_EQ(Count(xml, L"<p:graphicFrame>"), 1u);
    EXPECT_FALSE(Has(xml, L"<p:sp>"));
    EXPECT_TRUE(Has(xml, L"<a:off x=\"635000\" y=\"1270000\"/>"));
    EXPECT_TRUE(Has(xml, L"<a:ext cx=\"1270000\" cy=\"254000\"/>"));
    EXPECT_TRUE(Has(xml,
                    L"<a:graphicData "
                    L"uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl>"));
}

// Lines around a table: each run of lines keeps its own box, and the table its frame.
TEST(PptxText, MixedTextItemLosesNothing) {
    SlideFixture f;
    std::unique_ptr<CTextLine> item(MakeContainer(
        kKindParagraph, {MakeTextLine(L"before", 0, 0), MakeGridTable({20, 40}, {0, 50}, true),
                         MakeTextLine(L"after", 0, 50), MakeTextLine(L"end", 0, 70)}));
    const std::wstring xml = WriteTextItem(f.slide, *item);
    EXPECT_EQ(Count(xml, L"<p:sp>"), 2u);
    EXPECT_EQ(Count(xml, L"<p:graphicFrame>"), 1u);
    EXPECT_LT(xml.find(L">before<"), xml.find(L">r1c1<"));
    EXPECT_LT(xml.find(L">r1c1<"), xml.find(L">after<"));
    EXPECT_TRUE(Has(xml, L"name=\"TextBox 2\""));
    EXPECT_TRUE(Has(xml, L"name=\"object 3\""));
    EXPECT_TRUE(Has(xml, L"name=\"TextBox 4\""));
    EXPECT_TRUE(Has(xml, L"<a:off x=\"0\" y=\"635000\"/>"));  // the box of "after" and "end"
    // No table inside a text body.
    EXPECT_EQ(Count(xml, L"<a:tbl>"), 1u);
    EXPECT_EQ(xml.find(L"<a:tbl>") < xml.find(L"</p:graphicFrame>"), true);
}

TEST(PptxText, EmptyBodiesHoldAParagraph) {
    SlideFixture f;
    std::unique_ptr<CTextLine> item(new CTextLine(kKindParagraph));
    const std::wstring xml = WriteTextItem(f.slide, *item);
    EXPECT_TRUE(Has(xml, L"<a:lstStyle/><a:p><a:pPr/></a:p>"));
    LogicTableCell cell;
    EXPECT_EQ(WriteCellText(f.slide, cell, 0, 0), EmptyCellParagraph());
}

}  // namespace

namespace {

// The fake measure's extents, and a depth of a quarter of the size below the baseline.
bool QuarterDepth(const std::wstring&, const std::wstring&, float size, bool, bool, float& depth) {
    depth = 0.25f * size;
    return true;
}

CTextWord* WordOnBaseline(const wchar_t* text, float x, float y, float h, float size,
                          float baseline, float raise = 0) {
    FontSpec font;
    font.size = size;
    CTextWord* word = MakeWord(text, x, y, 10, h, font);
    word->baseline = baseline;
    word->raise = raise;
    return word;
}

}  // namespace

// A presentation reader sets an exact line's baseline its lowest run's depth above its bottom,
// a script counted at the size written (here 5.8 / 0.58 = 10 pt, 2.5 deep): a line squeezed by
// its raised script (8 pt box, baseline 10.5 pt below its top, 12 pt words 3 deep) reaches to
// 13.5 pt; the script stacked under it keeps its own small spacing, and a line whose box puts
// its baseline within a point keeps its box.
TEST(PptxText, LinesStandOnThePagesBaseline) {
    std::unique_ptr<CTextLine> squeezed(
        MakeLine({WordOnBaseline(L"automorphism", 0, 160, 8, 12, 170.5f),
                  WordOnBaseline(L"γ", 62, 160, 5, 5.8f, 166.5f, 4)}));
    std::unique_ptr<CTextLine> stacked(MakeLine({WordOnBaseline(L"1", 62, 168, 7, 8, 173.2f)}));
    std::unique_ptr<CTextLine> plain(
        MakeLine({WordOnBaseline(L"vertices", 0, 176, 12, 12, 185.3f)}));
    const std::vector<const CTextLine*> lines{squeezed.get(), stacked.get(), plain.get()};
    int32_t nextId = 2;
    const std::vector<int32_t> pages{1};
    SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
    const std::wstring body = WriteLinesBody(slide, lines, 160, 0);
    EXPECT_EQ(Count(body, L"<a:spcPts val="), 3u) << body;
    EXPECT_TRUE(Has(body, L"<a:spcPts val=\"1350\"/>")) << body;
    EXPECT_TRUE(Has(body, L"<a:spcPts val=\"150\"/>")) << body;
    EXPECT_TRUE(Has(body, L"<a:spcPts val=\"1300\"/>")) << body;
    // A measure that knows no depth leaves every line on its box.
    SlideFixture f;
    const std::wstring boxes = WriteLinesBody(f.slide, lines, 160, 0);
    EXPECT_TRUE(Has(boxes, L"<a:spcPts val=\"800\"/>")) << boxes;
    EXPECT_TRUE(Has(boxes, L"<a:spcPts val=\"700\"/>")) << boxes;
    EXPECT_TRUE(Has(boxes, L"<a:spcPts val=\"1300\"/>")) << boxes;
}

// A line whose box reaches lower than the reader's depth under its baseline keeps its box: set
// higher, it took room from the line above and printed over it.
TEST(PptxText, ALineIsNeverRaisedAboveItsBox) {
    std::unique_ptr<CTextLine> plain(
        MakeLine({WordOnBaseline(L"comment", 0, 176, 12, 12, 185.3f)}));
    std::unique_ptr<CTextLine> tall(MakeLine({WordOnBaseline(L"reporter", 0, 190, 26, 12, 209),
                                              WordOnBaseline(L"3", 60, 190, 6, 7, 205, 4)}));
    const std::vector<const CTextLine*> lines{plain.get(), tall.get()};
    int32_t nextId = 2;
    const std::vector<int32_t> pages{1};
    SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
    const std::wstring body = WriteLinesBody(slide, lines, 176, 0);
    EXPECT_TRUE(Has(body, L"<a:spcPts val=\"2800\"/>")) << body;
}

// A drop capital seated at the start of its line, lowered to where the page set it: its run
// reaches the text beside it by its own spacing, and the line is spaced so that its text stands
// on the page's baseline however deep the letter hangs. The reader lowers the run by whole
// percents of its written size and gives it a fifth of its size below that, whatever its font.
// A letter that is a word of its own is followed by a blank of the text's size, which the room
// on the page widens. (The fake measure sets the letter 20 points wide, a blank of the text 5.)
TEST(PptxText, ADropCapitalLoweredIntoItsLineKeepsTheLineOnItsBaseline) {
    struct Case {
        const wchar_t* letter;
        float restX;
        bool blankBefore;
        const wchar_t* letterRun;
        const wchar_t* blankRun;  // empty: the rest is glued to the letter
    };
    const Case cases[] = {
        {L"O", 22, false, L"sz=\"6896\" baseline=\"-34800\" spc=\"200\" dirty", L""},
        {L"A", 28, true, L"sz=\"6896\" baseline=\"-34800\" dirty",
         L"sz=\"1000\" spc=\"300\" dirty"},
    };
    for (const Case& c : cases) {
        CTextWord* initial = WordOnBaseline(c.letter, 0, 0, 12, 40, 34, -24);
        initial->w = 20;
        CTextWord* rest = WordOnBaseline(L"nce", c.restX, 0, 12, 10, 10);
        rest->followsSpace = c.blankBefore;
        std::unique_ptr<CTextLine> line(MakeLine({initial, rest}));
        int32_t nextId = 2;
        const std::vector<int32_t> pages{1};
        SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
        const std::wstring body = WriteLinesBody(slide, {line.get()}, 0, 0);
        // 34 % of 68.97 points lowers it 23.45; 8 under that, from the baseline 10 down.
        EXPECT_TRUE(Has(body, L"<a:spcPts val=\"4144\"/>")) << body;
        EXPECT_TRUE(Has(body, c.letterRun)) << body;
        EXPECT_EQ(Blanks(body), *c.blankRun ? L" " : L"") << body;
        if (*c.blankRun) {
            EXPECT_TRUE(Has(body, c.blankRun)) << body;
        }
    }
}

namespace {

// The exact spacings of a text body's paragraphs, in hundredths of a point, in order.
std::vector<int> Spacings(const std::wstring& body) {
    std::vector<int> found;
    const std::wstring key = L"<a:spcPts val=\"";
    for (std::size_t at = body.find(key); at != std::wstring::npos; at = body.find(key, at + 1))
        found.push_back(std::stoi(body.substr(at + key.size())));
    return found;
}

// The run properties of the word `text`.
std::wstring RunOf(const std::wstring& body, const std::wstring& text) {
    const std::size_t at = body.find(L"<a:t>" + text + L"</a:t>");
    if (at == std::wstring::npos) return {};
    const std::size_t start = body.rfind(L"<a:rPr", at);
    return body.substr(start, body.find(L'>', start) - start);
}

}  // namespace

// A row joined from lines at other heights (a code line beside a result of another pitch) is
// set on the baseline most of its letters stand on; lines within a point of each other keep the
// box. A word the page sets flat is never written as a script: within 0.6 of its size it stands
// on that baseline, and one lifted onto it by more than a quarter of its size leaves the row's
// bottom at the baseline's depth (2.5 pt); further, the row keeps its boxes. A script is lowered
// to its own height (10 pt type written at 10 / 0.58 pt, moved 5.5 pt: 31.9 % of that) and
// counted that deep; one that would be turned the other way keeps its own raise, the row its
// boxes. A table cell's words keep their own raises.
TEST(PptxText, LinesAtOtherHeightsAreSetOnTheirBaselines) {
    struct Case {
        const wchar_t* lower;
        float lowerBaseline;
        float lowerRaise;
        const wchar_t* codeRun;
        const wchar_t* lowerRun;
        std::vector<int> spacings;
    };
    const wchar_t* plain = L"sz=\"1000\" dirty=\"0\" smtClean=\"0\"";
    const Case cases[] = {{L"2", 108.5f, 0, plain, plain, {1400}},
                          {L"2", 113.5f, 0, plain, plain, {1050}},
                          {L"2.0000", 113.5f, 0, plain, plain, {1600}},
                          {L"2", 124.0f, 0, plain, plain, {1400}},
                          {L"2",
                           113.5f,
                           -2,
                           plain,
                           L"sz=\"1724\" baseline=\"-31900\" dirty=\"0\" smtClean=\"0\"",
                           {1600}},
                          {L"2",
                           113.5f,
                           2,
                           plain,
                           L"sz=\"1724\" baseline=\"11600\" dirty=\"0\" smtClean=\"0\"",
                           {1400}}};
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> code(MakeLine({WordOnBaseline(L"code", 100, 100, 10, 10, 108)}));
        std::unique_ptr<CTextLine> result(
            MakeLine({WordOnBaseline(c.lower, 10, 104, 10, 10, c.lowerBaseline, c.lowerRaise)}));
        int32_t nextId = 2;
        const std::vector<int32_t> pages{1};
        SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
        const std::wstring body = WriteLinesBody(slide, {code.get(), result.get()}, 100, 0);
        EXPECT_EQ(Count(body, L"<a:p>"), 1u) << c.lowerBaseline << body;
        EXPECT_TRUE(Has(RunOf(body, L"code"), c.codeRun)) << c.lowerBaseline << body;
        EXPECT_TRUE(Has(RunOf(body, c.lower), c.lowerRun)) << c.lowerBaseline << body;
        EXPECT_EQ(Spacings(body), c.spacings) << c.lowerBaseline << body;
        // A cell's words keep their own raises: a reader wraps a cell's line that a run written
        // larger makes wider.
        LogicTableCell cell;
        cell.content = MakeContainer(4, {code.release(), result.release()});
        const std::wstring inCell = WriteCellText(slide, cell, 0, 100);
        EXPECT_TRUE(Has(inCell, L"<a:t>code</a:t>")) << inCell;
        EXPECT_EQ(Has(inCell, L"baseline="), c.lowerRaise != 0) << c.lowerBaseline << inCell;
    }
}

// A built-up fraction between lines of text: numerators, the formula's axis and denominators
// stand 5.5 pt apart, under half their 12 pt height. Each row keeps its place on its baseline
// (depth 2.5 pt): given its whole height, the axis and everything under it stood 6.5 pt lower,
// the numerators over the denominators. The reader ends each row where its spacing says, so the
// line after the formula stands where the page has it: the spacings add up to its bottom.
TEST(PptxText, RowsOfAFractionKeepTheirPlaces) {
    std::unique_ptr<CTextLine> above(MakeLine({WordOnBaseline(L"sum", 0, 100, 12, 10, 109)}));
    std::unique_ptr<CTextLine> numerators(MakeLine({WordOnBaseline(L"1", 50, 110, 12, 10, 119)}));
    std::unique_ptr<CTextLine> axis(MakeLine({WordOnBaseline(L"+", 50, 115.5f, 12, 10, 124.5f)}));
    std::unique_ptr<CTextLine> denominators(MakeLine({WordOnBaseline(L"2", 50, 121, 12, 10, 130)}));
    std::unique_ptr<CTextLine> below(MakeLine({WordOnBaseline(L"next", 0, 135, 12, 10, 144)}));
    int32_t nextId = 2;
    const std::vector<int32_t> pages{1};
    SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
    const std::wstring body = WriteLinesBody(
        slide, {above.get(), numerators.get(), axis.get(), denominators.get(), below.get()}, 100,
        0);
    EXPECT_EQ(Spacings(body), (std::vector<int>{1200, 1000, 550, 550, 1400})) << body;
}

// A formula's row whose built-up fractions stand their numerators and denominators 6.75 pt
// (0.675 of their size) over and under its line: on one baseline the flat numbers would stand
// beside each other ("1" "2" read as "12") on the row's line, so each line is a paragraph of its
// own on its baseline (depth 2.5 pt), the numerators' first, the rows' spacings adding up to the
// denominators' baseline. The page may give the denominators and the text between them as a
// line after the numerators, over them across: it joins the row by the lines it shares.
TEST(PptxText, AFractionsNumeratorsAndDenominatorsStandOnTheirOwnLines) {
    struct Case {
        std::vector<std::vector<int>> lines;  // indices into the words below, a line each
    };
    const Case cases[] = {{{{0, 1, 2, 3, 4, 5}}}, {{{0, 1, 4}, {2, 3, 5}}}};
    for (const Case& c : cases) {
        std::vector<CTextWord*> words = {WordOnBaseline(L"sum", 0, 121, 12, 10, 130),
                                         WordOnBaseline(L"1", 30, 114.25f, 12, 10, 123.25f),
                                         WordOnBaseline(L"2", 30, 127.75f, 12, 10, 136.75f),
                                         WordOnBaseline(L"and", 45, 121, 12, 10, 130),
                                         WordOnBaseline(L"1", 60, 114.25f, 12, 10, 123.25f),
                                         WordOnBaseline(L"4", 60, 127.75f, 12, 10, 136.75f)};
        std::vector<std::unique_ptr<CTextLine>> lines;
        std::vector<const CTextLine*> flow;
        for (const std::vector<int>& members : c.lines) {
            lines.emplace_back(MakeLine({}));
            for (int i : members) lines.back()->children.push_back(words[i]);
            FitBoxToChildren(*lines.back());
            flow.push_back(lines.back().get());
        }
        int32_t nextId = 2;
        const std::vector<int32_t> pages{1};
        SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
        const std::wstring body = WriteLinesBody(slide, flow, 100, 0);
        EXPECT_EQ(Spacings(body), (std::vector<int>{1000, 1575, 675, 675})) << body;
        const std::size_t sum = body.find(L"<a:t>sum</a:t>");
        const std::size_t two = body.find(L"<a:t>2</a:t>");
        EXPECT_LT(body.find(L"<a:t>1</a:t>"), sum) << body;
        EXPECT_LT(body.find(L"<a:t>and</a:t>"), two) << body;
        EXPECT_EQ(Count(body, L"<a:p>"), 4u) << body;
        EXPECT_FALSE(Has(body, L"baseline=")) << body;
    }
}

// A level holder's line (a title, its logo's last letter dropped 8 pt) stands on the baseline
// most of its letters stand on, the dropped letter, set flat on the page, lifted onto it rather
// than written as a script: on its box's bottom the whole line stood 8 pt lower. A turned
// holder keeps its line as it is.
TEST(PptxText, ALevelHolderStandsOnItsBaselines) {
    PageTextBox holder;
    holder.item = MakeLine({WordOnBaseline(L"Title", 0, 0, 30, 24, 22),
                            WordOnBaseline(L"X", 60, 0, 30, 24, 22),
                            WordOnBaseline(L"E", 70, 8, 30, 24, 30)});
    int32_t nextId = 2;
    const std::vector<int32_t> pages{1};
    SlideContext slide{nextId, pages, MeasureTextFn(FakeMeasure, nullptr, QuarterDepth)};
    const std::wstring xml = WriteRotatedTextBox(slide, holder);
    EXPECT_EQ(Spacings(xml), std::vector<int>{2800}) << xml;
    EXPECT_FALSE(Has(xml, L"baseline=")) << xml;
    holder.rotation = 180;
    const std::wstring turned = WriteRotatedTextBox(slide, holder);
    EXPECT_EQ(Spacings(turned), std::vector<int>{3800}) << turned;
    EXPECT_FALSE(Has(turned, L"baseline=")) << turned;
}
