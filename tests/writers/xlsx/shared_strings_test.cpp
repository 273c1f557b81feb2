// Shared-string items: a run per word, gaps as leading blanks, vertical gaps as line feeds.

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/text_convert.h"
#include "writers/xlsx/shared_strings.h"

namespace nsPDFData {
namespace {

using testkit::FontSpec;
using testkit::MakeWord;

// Every font and text gets the same blank of 3 by 12 points, which makes the number of blanks in
// the gap test independent of real fonts.
bool ThreePointSpace(const std::wstring&, const std::wstring&, float, bool, bool, float& width,
                     float& height) {
    width = 3;
    height = 12;
    return true;
}

// Text and font name go in as they are, so callers pass them already escaped, such as A&amp;B. The
// run has no size or colour, which is what is expected when formatting is not kept.
std::wstring PlainRun(const std::wstring& text, const std::wstring& font = L"Arial") {
    return L"\n\t\t<r>\n\t\t\t<rPr><rFont val=\"" + font +
           L"\"/>\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">" + text + L"</t>\n\t\t</r>";
}

// Line feeds have a run of their own, with size 10 and black written even when formatting is not
// kept, unlike the word runs around it.
std::wstring LineFeedRun(int count, const std::wstring& font = L"Arial") {
    return L"\n\t\t<r>\n\t\t\t<rPr>\n\t\t\t\t<sz val=\"10\"/>\n\t\t\t\t<color rgb=\"FF000000\"/>"
           L"<rFont val=\"" +
           font + L"\"/>\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">" +
           std::wstring(static_cast<size_t>(count), L'\n') + L"</t>\n\t\t</r>";
}

std::unique_ptr<CTextLine> Line(std::initializer_list<CTextWord*> words) {
    std::unique_ptr<CTextLine> line(testkit::MakeLine(words));
    return line;
}

TEST(SharedStringsTest, GapsBecomeLeadingBlanksOfTheWordRuns) {
    const CellTextOptions options{ThreePointSpace, false};
    // The first word ends at 30 and the second starts at 43, so a gap of 13 points becomes five
    // blanks of the second run. Passing the line's own x as the left edge leaves the first word
    // without any.
    auto line = Line({MakeWord(L"A&B", 10, 0, 20, 12), MakeWord(L"C", 43, 0, 10, 12)});
    EXPECT_EQ(SingleLineItem(*line, line->x, options),
              L"\n\t<si>" + PlainRun(L"A&amp;B") + PlainRun(L"     C") + L"\n\t</si>");
}

TEST(SharedStringsTest, UnmeasuredSpaceIsAFifthOfTheSize) {
    testkit::FakeMeasureFailure failing;
    FontSpec ten;
    ten.size = 10;
    const CellTextOptions options{testkit::FakeMeasure, false};
    // The gap from 10 to 15 is 5 points, and a fifth of size 10 is a blank of 2 points, so two
    // blanks are expected.
    auto line = Line({MakeWord(L"x", 0, 0, 10, 12, ten), MakeWord(L"y", 15, 0, 10, 12, ten)});
    EXPECT_EQ(SingleLineItem(*line, 0, options),
              L"\n\t<si>" + PlainRun(L"x") + PlainRun(L"  y") + L"\n\t</si>");
    // No measure at all, and a size of 0, still give a bounded text.
    const CellTextOptions none{nullptr, false};
    FontSpec zero;
    zero.size = 0;
    // A gap of about 1e30 points over a blank of no width would ask for an endless run of blanks,
    // so the count has to be capped whatever the division gives.
    auto odd = Line({MakeWord(L"p", 0, 0, 1, 1, zero), MakeWord(L"q", 1e30f, 0, 1, 1, zero)});
    EXPECT_LT(SingleLineItem(*odd, 0, none).size(), 2000u);
}

// Even a line without words takes up an index and raises the count, so the index returned for its
// cell refers to a real item.
TEST(SharedStringsTest, LineWithoutWordsGivesAnEmptyItem) {
    CTextLine empty(kKindLine);
    SharedStrings strings;
    EXPECT_EQ(AddSharedString(empty, 0, 0, {testkit::FakeMeasure, false}, strings), 0);
    EXPECT_EQ(Utf8ToWide(strings.utf8), L"\n\t<si>\n\t</si>");
    EXPECT_EQ(strings.count, 1);
}

// The returned value is the index of the item just added, counted from 0. Equal texts are not
// merged, so the index always follows the order of the calls.
TEST(SharedStringsTest, SameTextTwiceGivesTwoItems) {
    auto line = Line({MakeWord(L"same", 0, 0, 20, 12)});
    SharedStrings strings;
    const CellTextOptions options{testkit::FakeMeasure, false};
    EXPECT_EQ(AddSharedString(*line, 0, 0, options, strings), 0);
    EXPECT_EQ(AddSharedString(*line, 0, 0, options, strings), 1);
    const std::wstring item = L"\n\t<si>" + PlainRun(L"same") + L"\n\t</si>";
    EXPECT_EQ(Utf8ToWide(strings.utf8), item + item);
}

// A paragraph of a line at y 0 and one `gap` points below its bottom.
std::unique_ptr<CTextLine> TwoLineItem(float gap) {
    std::unique_ptr<CTextLine> item(testkit::MakeContainer(
        kKindParagraph, {testkit::MakeLine({MakeWord(L"one", 0, 0, 20, 12)}),
                         testkit::MakeLine({MakeWord(L"two", 0, 12 + gap, 20, 12)})}));
    return item;
}

TEST(SharedStringsTest, MultiLineItemsKeepTheirVerticalGaps) {
    const CellTextOptions options{testkit::FakeMeasure, false};
    // Between 8 and 10 points the result changes from joining the lines to parting them, and the
    // smallest gap that parts them here already gives two line feeds.
    const struct {
        float gap;
        std::wstring between;
    } cases[] = {
        {25, LineFeedRun(3) + PlainRun(L"two")},
        {10, LineFeedRun(2) + PlainRun(L"two")},
        // Joined without a line feed, the lines still get a blank between them.
        {8, PlainRun(L" two")},
    };
    for (const auto& c : cases) {
        auto item = TwoLineItem(c.gap);
        SharedStrings strings;
        AddSharedString(*item, 0, 0, options, strings);
        EXPECT_EQ(Utf8ToWide(strings.utf8),
                  L"\n\t<si>" + PlainRun(L"one") + c.between + L"\n\t</si>")
            << c.gap;
    }
    // The first line is measured from the row edge it is given.
    auto item = TwoLineItem(25);
    // The row edge lies 20 points above the first line, which puts two line feeds before it. The
    // gap of 25 between the lines still gives three, as it is measured from the line above and not
    // from the edge.
    EXPECT_EQ(MultiLineItem(*item, 0, -20, options), L"\n\t<si>" + LineFeedRun(2) +
                                                         PlainRun(L"one") + LineFeedRun(3) +
                                                         PlainRun(L"two") + L"\n\t</si>");
}

TEST(SharedStringsTest, MemberLinesWithoutWordsGiveNothing) {
    std::unique_ptr<CTextLine> item(testkit::MakeContainer(
        kKindParagraph,
        {new CTextLine(kKindLine), testkit::MakeLine({MakeWord(L"only", 0, 30, 20, 12)})}));
    // With the paragraph's top on the row edge passed below, the 30 points down to the only word
    // give the three line feeds. The empty member line adds no run.
    item->y = 0;
    EXPECT_EQ(MultiLineItem(*item, 0, 0, {testkit::FakeMeasure, false}),
              L"\n\t<si>" + LineFeedRun(3) + PlainRun(L"only") + L"\n\t</si>");
}

TEST(SharedStringsTest, KeptFormattingWritesUnderlineAsU) {
    FontSpec font;
    font.name = L"Times <New>";
    // The fraction is cut, not rounded: 11.7 is written as 11. The colour goes the same way, with
    // 0.5 of 255 being 127.5 and written as 7f.
    font.size = 11.7f;
    font.bold = true;
    font.italic = true;
    CTextWord* word = MakeWord(L"Big", 0, 0, 20, 12, font, {1.0, 0.5, 0.0});
    word->font.underline = true;
    auto line = Line({word});
    EXPECT_EQ(WordRun(*word, 0, {testkit::FakeMeasure, true}),
              L"\n\t\t<r>\n\t\t\t<rPr>\n\t\t\t\t<b/>\n\t\t\t\t<i/>\n\t\t\t\t<u/>"
              L"\n\t\t\t\t<sz val=\"11\"/>\n\t\t\t\t<color rgb=\"FFff7f00\"/>"
              L"<rFont val=\"Times &lt;New&gt;\"/>\n\t\t\t</rPr>"
              L"\n\t\t\t<t xml:space=\"preserve\">Big</t>\n\t\t</r>");
    // With formatting off, the same word loses its bold, italic, underline, size and colour but
    // keeps its font name, still escaped. The second argument is the number of leading blanks.
    EXPECT_EQ(WordRun(*word, 2, {testkit::FakeMeasure, false}),
              PlainRun(L"  Big", L"Times &lt;New&gt;"));
}

}  // namespace
}  // namespace nsPDFData
