// Rich-text runs of the border mode: gaps as blanks, properties, escaping and line breaks.

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/xlsx/border_text_run.h"

namespace nsPDFData {
namespace {

// Arial 12 under the fake measure: a blank is 6 points wide.
constexpr float kBlank = 6;

std::unique_ptr<CTextWord> Word(const std::wstring& text, float x) {
    return std::unique_ptr<CTextWord>(testkit::MakeWord(text, x, 0, 10, 12));
}

std::wstring TextOf(const std::wstring& run) {
    const std::wstring open = L"<t xml:space=\"preserve\">";
    const size_t a = run.find(open) + open.size();
    return run.substr(a, run.find(L"</t>") - a);
}

std::wstring RunOf(const CTextWord& word, const BorderRunPlace& place, float& gap) {
    BorderMeasureContext context;
    context.measure = testkit::FakeMeasure;
    return MakeBorderTextRun(word, context, word, place, gap);
}

// A gap under a blank's width is one blank when it could be a word space (a thin one, as TeX
// sets, is about a sixth of an em: 0.32 blanks here) and none when the words touch, overlap
// or stand closer: then they are one word the page drew in pieces ("2" "." "77234").
TEST(BorderTextRunTest, GapsBecomeBlanks) {
    struct Case {
        float gap;  // in blank widths
        const wchar_t* blanks;
        bool followsSpace = false;
    };
    const Case cases[] = {{2.5f, L"  "},       {1, L" "},         {0.9f, L" "},
                          {0.32f, L" "},       {3.2f, L"   "},    {0, L""},
                          {-0.5f, L""},        {0.2f, L""},       {0, L" ", true},
                          {-0.2f, L" ", true}, {-0.5f, L"", true}};
    for (const Case& c : cases) {
        auto word = Word(L"w", 100 + c.gap * kBlank);
        word->followsSpace = c.followsSpace;
        BorderRunPlace place;
        place.previousEnd = 100;
        float gap = -7;
        const std::wstring run = RunOf(*word, place, gap);
        EXPECT_EQ(TextOf(run), std::wstring(c.blanks) + L"w") << c.gap;
        EXPECT_NEAR(gap, c.gap * kBlank, 1e-4);
    }
}

// The blank is decided only between words side by side: the next word of a turned line stands
// below the one before, and a fraction's halves flattened onto one line stand over each other.
TEST(BorderTextRunTest, WordsNotSideBySideKeepTheirBlank) {
    struct Case {
        const char* name;
        float x;  // of the second word; the first is "1" at 100 to 110
        float y;
        const wchar_t* blanks;
    };
    const Case cases[] = {{"touching", 110, 0, L""},
                          {"touching a little lower", 110, 4, L""},
                          {"below, touching across", 110, 12, L" "},
                          {"set over the whole word", 100, 0, L" "},
                          {"set back over a little", 108, 0, L""}};
    const auto previous = Word(L"1", 100);
    for (const Case& c : cases) {
        auto word = Word(L"2", c.x);
        word->y = c.y;
        BorderRunPlace place;
        place.previousEnd = 110;
        BorderMeasureContext context;
        context.measure = testkit::FakeMeasure;
        float gap = 0;
        EXPECT_EQ(TextOf(MakeBorderTextRun(*word, context, *previous, place, gap)),
                  std::wstring(c.blanks) + L"2")
            << c.name;
    }
}

// A turned text box's words follow each other up or down the page (boxes 12 wide, 10 long):
// their gap is measured that way, whichever way the box's turn says.
TEST(BorderTextRunTest, TurnedWordsAreMeasuredAlongTheirLine) {
    struct Case {
        int32_t rotation;
        float y;  // of the second word; the first stands from 100 to 110
        const wchar_t* blanks;
    };
    const Case cases[] = {{90, 90, L""},    {90, 87, L" "}, {90, 110, L""}, {270, 110, L""},
                          {270, 113, L" "}, {270, 90, L""}, {0, 90, L" "}};
    auto previous = Word(L"1", 100);
    previous->y = 100;
    previous->w = 12;
    previous->h = 10;
    for (const Case& c : cases) {
        auto word = Word(L"2", 100);
        word->y = c.y;
        word->w = 12;
        word->h = 10;
        BorderRunPlace place;
        place.previousEnd = 112;
        BorderMeasureContext context;
        context.measure = testkit::FakeMeasure;
        context.rotation = c.rotation;
        float gap = 0;
        EXPECT_EQ(TextOf(MakeBorderTextRun(*word, context, *previous, place, gap)),
                  std::wstring(c.blanks) + L"2")
            << c.rotation << " " << c.y;
    }
}

TEST(BorderTextRunTest, FirstWordKeepsTheCallersGap) {
    const auto word = Word(L"R&D", 300);
    BorderRunPlace place;
    place.firstWord = true;
    float gap = -7;
    EXPECT_EQ(TextOf(RunOf(*word, place, gap)), L"R&amp;D");
    EXPECT_EQ(gap, -7);
}

TEST(BorderTextRunTest, ZeroSpaceWidth) {
    EXPECT_EQ(GapSpaces(0, 0, true), L"");
    EXPECT_EQ(GapSpaces(5, 0, true), L"");
    EXPECT_EQ(GapSpaces(-1, 0, true), L" ");
    EXPECT_EQ(GapSpaces(-1, 0, false), L"");
}

TEST(BorderTextRunTest, PropertiesWithoutKeepFormatting) {
    auto word = Word(L"x", 0);
    word->font.bold = true;
    word->font.underline = true;
    word->font.size = 14;
    word->red = 1;
    BorderRunPlace place;
    place.firstWord = true;
    float gap = 0;
    EXPECT_EQ(RunOf(*word, place, gap),
              L"<r><rPr><sz val=\"10\"/><color rgb=\"FF000000\"/><rFont val=\"Arial\"/></rPr>"
              L"<t xml:space=\"preserve\">x</t></r>");
}

TEST(BorderTextRunTest, PropertiesWithKeepFormatting) {
    struct Case {
        int underlineKind;
        const wchar_t* underline;
    };
    const Case cases[] = {{1, L"<u/>"}, {2, L"<u val=\"double\"/>"}, {3, L"<u/>"}};
    for (const Case& c : cases) {
        auto word = Word(L"x", 0);
        word->font.sourceName = L"A\"&B";
        word->font.bold = true;
        word->font.italic = true;
        word->font.underline = true;
        word->font.underlineKind = c.underlineKind;
        word->font.strike = true;
        word->font.size = 11.7f;
        word->red = 1;
        word->blue = 0.5;
        BorderRunPlace place;
        place.firstWord = true;
        place.keepFormatting = true;
        float gap = 0;
        EXPECT_EQ(RunOf(*word, place, gap),
                  L"<r><rPr><b/><i/>" + std::wstring(c.underline) +
                      L"<strike/><sz val=\"11\"/><color rgb=\"FFFF007F\"/>"
                      L"<rFont val=\"A&quot;&amp;B\"/></rPr><t xml:space=\"preserve\">x</t></r>");
    }
}

TEST(BorderTextRunTest, LineBreakOnlyAfterTheLastWordOfAContinuedLine) {
    const auto word = Word(L"a", 0);
    struct Case {
        bool continues;
        bool last;
        const wchar_t* text;
    };
    const Case cases[] = {{true, true, L"a\r\n"}, {true, false, L"a"}, {false, true, L"a"}};
    for (const Case& c : cases) {
        BorderRunPlace place;
        place.firstWord = true;
        place.lineContinues = c.continues;
        place.lastWord = c.last;
        float gap = 0;
        EXPECT_EQ(TextOf(RunOf(*word, place, gap)), c.text);
    }
}

}  // namespace
}  // namespace nsPDFData
