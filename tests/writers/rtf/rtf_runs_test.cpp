#include <gtest/gtest.h>

#include <memory>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_runs.h"
#include "writers/rtf/rtf_shapes.h"

namespace {

using namespace testkit;
using rtftest::RtfFixture;

const std::string kPlain = "\\charscalex100\\expnd0\\expndtw0 ";

CTextWord* Word(const std::wstring& text, float size = 12) {
    CTextWord* word = MakeWord(text, 0, 0, 10, 10, FontSpec{L"Arial", size});
    word->blankCount = 0;
    return word;
}

CTextWord* Underlined(CTextWord* word, bool strike = false) {
    word->font.underline = true;
    word->font.underlineKind = 1;
    word->font.strike = strike;
    word->font.strikeKind = 1;
    return word;
}

CTextWord* Linked(CTextWord* word, int kind, const std::wstring& target) {
    word->linkKind = kind;
    word->linkTarget = target;
    return word;
}

std::string Line(RtfFixture& f, std::initializer_list<CTextWord*> words) {
    std::unique_ptr<CTextLine> line(MakeLine(words));
    std::string rtf = WriteRtfLine(f.w, *line);
    EXPECT_RTF_OK(rtf);  // a line closes every group it opens
    return rtf;
}

TEST(RtfRuns, FirstRunWritesEveryPropertyAndLaterRunsOnlyChanges) {
    RtfFixture f;
    CTextWord* bold1 = Word(L"B");
    bold1->font.bold = true;
    CTextWord* bold2 = Word(L"C");
    bold2->font.bold = true;
    const std::string got = Line(f, {Word(L"A"), Word(L"b"), bold1, bold2});
    EXPECT_EQ(got, "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "A" + "\\b0\\i0" + kPlain + "b" +
                       "\\b1\\i0" + kPlain + "B" + "\\i0" + kPlain + "C");
    // The run state is reset: the next line writes everything again.
    EXPECT_EQ(Line(f, {Word(L"D")}), "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "D");
}

// A script's text stands off the baseline by \\up or \\dn (half-points) in a group of its own:
// the blanks after it and the next run stand on the baseline again.
TEST(RtfRuns, RaisedAndLoweredWordsStandOffTheBaselineInAGroupOfTheirOwn) {
    RtfFixture f;
    CTextWord* exponent = Word(L"4", 8);
    exponent->raise = 4;
    exponent->blankCount = 1;
    CTextWord* index = Word(L"11", 8);
    index->raise = -2;
    const std::string rtf = Line(f, {Word(L"10", 11), exponent, Word(L"a", 11), index});
    EXPECT_NE(rtf.find("{\\up8 4}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\dn4 11}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\up8 10"), std::string::npos);
    EXPECT_EQ(rtf.find("\\up8 a"), std::string::npos);

    const struct {
        float raise;
        const char* written;
    } cases[] = {{4, "{\\up8 x}"}, {-1.3f, "{\\dn3 x}"}, {0.2f, "x"}, {-0.2f, "x"}, {0, "x"}};
    for (const auto& c : cases) {
        std::string out;
        AppendRaisedText(out, "x", c.raise);
        EXPECT_EQ(out, c.written) << c.raise;
    }
}

TEST(RtfRuns, FontSizesAreTruncatedHalfPoints) {
    RtfFixture f;
    EXPECT_EQ(Line(f, {Word(L"x", 10.5f)}).substr(0, 8), "\\f0\\fs21");
    EXPECT_EQ(Line(f, {Word(L"x", 9.9f)}).substr(0, 8), "\\f0\\fs19");
}

// East Asian words name their font as the East Asian one too, and so do words of marks and
// digits, which a reader sets in the script beside them: without it a reader sets them in its
// own East Asian font (a closing quote after Japanese text becomes a full-width one).
TEST(RtfRuns, EastAsianWordsAndMarksNameTheirEastAsianFont) {
    RtfFixture f;
    const struct {
        const wchar_t* text;
        bool named;
    } cases[] = {{L"\u65E5\u672C\u8A9E", true},
                 {L"\u3042", true},
                 {L"\uD55C", true},
                 {L"\u201D", true},
                 {L"12,5", true},
                 {L"Latin", false},
                 {L"\u0391\u03B2", false},
                 {L"x\u201D", false}};
    for (const auto& c : cases) {
        const std::string got = Line(f, {Word(c.text, 10)});
        EXPECT_EQ(got.find("\\f0\\fs20\\dbch\\af0\\loch\\cf1") == 0, c.named) << got;
    }
}

// Once East Asian text named an East Asian font, a word in another font names its own there:
// a reader sets a mark of it (a closing quote) after East Asian text in the East Asian font,
// full-width in the one before. A word in the font already named, and a line without East Asian
// text, need none.
TEST(RtfRuns, WordsAfterEastAsianTextNameTheirOwnEastAsianFont) {
    RtfFixture f;
    CTextWord* serif = Word(L"\u201DUser\u2019s", 10);
    serif->font.sourceName = L"Times New Roman";
    const std::string got = Line(f, {Word(L"\u65E5\u672C", 10), serif, Word(L"Manual", 10)});
    const size_t latin = got.find("\\f1");
    ASSERT_NE(latin, std::string::npos) << got;
    EXPECT_EQ(got.compare(latin, 17, "\\f1\\dbch\\af1\\loch"), 0) << got;
    EXPECT_NE(got.find("\\f0\\dbch\\af0\\loch", latin), std::string::npos) << got;
    CTextWord* other = Word(L"Latin", 10);
    other->font.sourceName = L"Times New Roman";
    EXPECT_EQ(Line(f, {Word(L"Text", 10), other}).find("\\dbch"), std::string::npos);
}

// Complex-script words carry their font and size as right-to-left properties too; a reader
// would otherwise set them at a size of its own.
TEST(RtfRuns, ComplexScriptWordsCarryAssociatedFontAndSize) {
    RtfFixture f;
    const std::string got = Line(f, {Word(L"\u0633\u0644\u0627\u0645", 10), Word(L"Latin", 10)});
    EXPECT_EQ(got.substr(0, 34), "\\f0\\fs20\\rtlch\\af0\\afs20\\ltrch\\cf1");
    EXPECT_EQ(got.find("\\afs", 34), std::string::npos);  // the Latin word needs none
    for (const wchar_t* text : {L"\u05E9\u05DC\u05D5\u05DD", L"\uFEF5", L"\u0E44\u0E17\u0E22"})
        EXPECT_NE(Line(f, {Word(text, 9)}).find("\\rtlch\\af0\\afs18\\ltrch"), std::string::npos);
    for (const wchar_t* text : {L"abc", L"\u4E2D\u6587", L"\u00E9t\u00E9"})
        EXPECT_EQ(Line(f, {Word(text, 9)}).find("\\afs"), std::string::npos);
}

TEST(RtfRuns, UnderlineOverThreeWordsWithTheMiddleOneStruck) {
    RtfFixture f;
    const std::string got =
        Line(f, {Underlined(Word(L"a")), Underlined(Word(L"b"), true), Underlined(Word(L"c"))});
    EXPECT_EQ(got, "\\f0\\fs24\\cf1\\b0\\i0{\\ul\\ulc1" + kPlain + "a" + "\\b0\\i0{\\strike " +
                       kPlain + "b" + "}}\\b0\\i0{\\ul\\ulc1" + kPlain + "c}");
    EXPECT_RTF_OK(got);
}

TEST(RtfRuns, UnderlinedWordThenPlainWordClosesTheGroup) {
    RtfFixture f;
    const std::string got = Line(f, {Underlined(Word(L"a")), Word(L"b")});
    EXPECT_EQ(got, "\\f0\\fs24\\cf1\\b0\\i0{\\ul\\ulc1" + kPlain + "a}\\b0\\i0" + kPlain + "b");
}

TEST(RtfRuns, OneLinkFieldOverTwoWordsClosedBeforeTheNextTarget) {
    RtfFixture f;
    const std::string got = Line(f, {Linked(Word(L"a"), 1, L"http://x.org"),
                                     Linked(Word(L"b"), 1, L"http://x.org"), Word(L"c")});
    EXPECT_EQ(got,
              "\\f0\\fs24\\cf1\\b0\\i0{\\field {\\fldinst { HYPERLINK http://x.org }}"
              "{\\fldrslt " +
                  kPlain + "a\\b0\\i0" + kPlain + "b}}\\b0\\i0" + kPlain + "c");
    EXPECT_RTF_OK(got);
    const std::string atEnd = Line(f, {Word(L"c"), Linked(Word(L"a"), 1, L"http://x.org"),
                                       Linked(Word(L"b"), 1, L"http://x.org")});
    EXPECT_EQ(atEnd.substr(atEnd.size() - 3), "b}}");
    EXPECT_RTF_OK(atEnd);
}

TEST(RtfRuns, MailLinksAndTargetsWithBlanks) {
    RtfFixture f;
    EXPECT_NE(Line(f, {Linked(Word(L"m"), 2, L"me@x.org")})
                  .find("{\\field {\\fldinst { HYPERLINK mailto:me@x.org }}{\\fldrslt "),
              std::string::npos);
    EXPECT_NE(Line(f, {Linked(Word(L"m"), 1, L"http://x.org/a b")})
                  .find("HYPERLINK \"http://x.org/a b\" }}"),
              std::string::npos);
}

TEST(RtfRuns, HighlightAndDoubleUnderlineUseTheirColourNumbers) {
    RtfFixture f;
    CTextWord* w = Word(L"h");
    w->highlighted = true;
    w->highlightRed = 255;
    w->highlightGreen = 255;
    w->font.underline = true;
    w->font.underlineKind = 2;
    w->font.decorationRed = 255;
    const std::string got = Line(f, {w});
    // Word colour 1 (black), highlight 2 (yellow), underline 3 (red).
    EXPECT_EQ(got, "\\f0\\fs24\\cf1\\b0\\i0{\\uldb\\ulc3{\\highlight2" + kPlain + "h}}");
}

// Kinds no group exists for open none, so the line stays balanced.
TEST(RtfRuns, UnknownUnderlineAndStrikeKindsOpenNoGroup) {
    struct Case {
        int underlineKind;
        int strikeKind;
    };
    for (const Case c : {Case{7, 1}, Case{0, 1}, Case{1, 5}, Case{-1, 3}}) {
        RtfFixture f;
        CTextWord* a = Word(L"a");
        a->font.underline = true;
        a->font.underlineKind = c.underlineKind;
        a->font.strike = true;
        a->font.strikeKind = c.strikeKind;
        CTextWord* b = Word(L"b");
        b->font.underline = true;
        b->font.underlineKind = c.underlineKind;
        const std::string got = Line(f, {a, b, Word(L"c")});
        EXPECT_RTF_OK(got) << c.underlineKind << " " << c.strikeKind;
    }
}

TEST(RtfRuns, SpacingTabAndFollowingBlanks) {
    RtfFixture f;
    CTextWord* w = Word(L"w");
    w->letterSpacing = 0.5f;
    w->letterScale = 90;
    w->blankCount = 2;
    w->blankSpacing = -0.25f;
    w->blankScale = 80;
    EXPECT_EQ(Line(f, {w}),
              "\\f0\\fs24\\cf1\\b0\\i0\\charscalex90\\expnd2\\expndtw10 w"
              "\\charscalex80\\expnd0\\expndtw-5   ");
    CTextWord* t = Word(L"t");
    t->tabPosition = 72;
    EXPECT_EQ(Line(f, {t}), "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "t\\tx1440\\tab");
}

TEST(RtfParagraphProps, LineSpacingRules) {
    struct Case {
        int rule;
        float spacing;
        std::string text;
    };
    const Case cases[] = {
        // 116.67 % of a line: LibreOffice keeps 117 % of 281 (117.08 %), 116 % of 280.
        {3, 14, "\\pard\\sl281\\slmult1"},
        {2, 12, "\\pard\\sl-240\\slmult0"},
        {1, 12, "\\pard"},
        {0, 12, "\\pard"},
        {4, 12, "\\pard\\sl-240\\slmult1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRtfParagraphProps(c.rule, 0, 0, 0, 0, 0, c.spacing, false), c.text);
    EXPECT_EQ(FormatRtfParagraphProps(1, 6, 3, 36, 18, -9, 0, true),
              "\\pard\\intbl\\li720\\ri360\\sa60\\sb120\\fi-180");
}

TEST(RtfParagraphs, LinesRunOnOutsideTablesAndEndInCells) {
    RtfFixture f;
    std::unique_ptr<CTextLine> column(
        MakeContainer(kKindParagraph,
                      {MakeContainer(kKindGroup, {MakeLine({Word(L"a")}), MakeLine({Word(L"b")})}),
                       MakeContainer(kKindGroup, {MakeLine({Word(L"c")})})}));
    for (CTextBase* m : column->members) static_cast<CTextLine*>(m)->lineSpacingRule = 1;
    const std::string a = "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "a";
    const std::string b = "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "b";
    const std::string c = "\\f0\\fs24\\cf1\\b0\\i0" + kPlain + "c";
    EXPECT_EQ(WriteRtfParagraphs(f.w, *column, false, false),
              "\\pard" + a + b + "\\par\\pard" + c + "\\par");
    EXPECT_EQ(WriteRtfParagraphs(f.w, *column, true, false),
              "\\pard\\intbl" + a + "\\par" + b + "\\par\\pard\\intbl" + c);
}

// Tab stops set inside the text are ignored by word processors: the paragraph properties
// carry every stop of the paragraph's words, each once.
TEST(RtfParagraphs, TabStopsOfTheWordsAreParagraphProperties) {
    RtfFixture f;
    CTextWord* a = Word(L"a");
    a->tabPosition = 72;
    CTextWord* b = Word(L"b");
    b->tabPosition = 144;
    CTextWord* c = Word(L"c");
    c->tabPosition = 72;
    std::unique_ptr<CTextLine> para(
        MakeContainer(kKindGroup, {MakeLine({a, Word(L"x")}), MakeLine({b, c})}));
    para->lineSpacingRule = 1;
    const std::string got = WriteRtfParagraph(f.w, *para, false, false, true);
    EXPECT_EQ(got.substr(0, 25), "\\pard\\tx1440\\tx2880\\f0\\fs");
    EXPECT_NE(got.find("a\\tx1440\\tab"), std::string::npos);
}

TEST(RtfParagraphs, BlankParagraphsCarryOnlyTheirMeasures) {
    RtfFixture f;
    std::unique_ptr<CTextLine> column(MakeContainer(kKindParagraph, {}));
    auto* spacer = new CTextLine(kKindGroup);
    spacer->paragraphFormat = true;
    spacer->lineSpacingRule = 2;
    spacer->lineSpacing = 10;
    column->members.push_back(spacer);
    EXPECT_EQ(WriteRtfParagraphs(f.w, *column, false, false), "\\pard\\sl-200\\slmult0\\par");
}

// The open paragraph after a table that ends its paragraph is held to a tenth of a point, so it
// cannot carry an empty line onto a page of its own; a line after the table keeps the ordinary
// size.
TEST(RtfParagraphs, TableInAParagraphIsFollowedByTwoPards) {
    RtfFixture f;
    CLogicTable* table = MakeGridTable({0, 20}, {0, 50}, true);
    std::unique_ptr<CTextLine> para(MakeContainer(kKindGroup, {table}));
    para->lineSpacingRule = 1;
    const std::string got = WriteRtfParagraph(f.w, *para, false, false, true);
    const std::string end = "\\cell\\row\\pard\\pard\\sl-2\\slmult0";
    EXPECT_EQ(got.substr(got.size() - end.size()), end);
    EXPECT_RTF_OK(got);

    std::unique_ptr<CTextLine> followed(MakeContainer(
        kKindGroup, {MakeGridTable({0, 20}, {0, 50}, true), MakeTextLine(L"after", 0, 60)}));
    const std::string text = WriteRtfParagraph(f.w, *followed, false, false, true);
    EXPECT_EQ(text.find("\\sl-2\\"), std::string::npos);
    EXPECT_NE(text.find("\\row\\pard\\pard"), std::string::npos);
}

}  // namespace

// Paths beside a paragraph's lines follow its first line as shapes placed by the paragraph, from
// its top; the page's own shapes leave them out.
TEST(RtfParagraphs, MarksBesideTheLinesArePlacedFromTheParagraph) {
    RtfFixture f;
    std::unique_ptr<CTextLine> para(MakeContainer(
        kKindGroup, {MakeTextLine(L"first", 100, 200), MakeTextLine(L"second", 100, 216)}));
    para->lineSpacingRule = nsPDFData::kSpacingMultiple;
    para->lineSpacing = 16;
    std::unique_ptr<PageGraphicGroup> box(MakeFilledRect(86, 214, 10, 10));
    box->besideText = true;
    para->besideGraphics.push_back(box.get());
    const std::string got = WriteRtfParagraph(f.w, *para, false, false, true);
    const size_t shape = got.find("{\\shp");
    ASSERT_NE(shape, std::string::npos);
    EXPECT_LT(got.find("first"), shape);
    EXPECT_LT(shape, got.find("second"));
    // 14 points below the paragraph's top, 10 high, left and right on the page.
    EXPECT_NE(got.find("\\shpleft1720\\shptop280\\shpright1920\\shpbottom480", shape),
              std::string::npos);
    EXPECT_NE(got.find("\\shpbxpage\\shpbypara ", shape), std::string::npos);
    EXPECT_RTF_OK(got);

    std::vector<PageGraphicGroup*> page{box.get()};
    EXPECT_EQ(WriteRtfShapes(f.w.variant, f.w.shapeIds, page), "");

    // A white square painted over a black one beside the same line stays on top: the shapes
    // stack in paint order (LibreOffice puts a shape of the same place under those before it).
    std::unique_ptr<PageGraphicGroup> inside(MakeFilledRect(87, 215, 8, 8));
    box->stamp = 31;
    inside->stamp = 32;
    para->besideGraphics.push_back(inside.get());
    const std::string both = WriteRtfParagraph(f.w, *para, false, false, true);
    const size_t under = both.find("\\shpz31");
    ASSERT_NE(under, std::string::npos);
    EXPECT_LT(under, both.find("\\shpz32"));
    EXPECT_RTF_OK(both);
}
