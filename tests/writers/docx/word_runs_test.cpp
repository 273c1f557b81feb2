/*
 * Checks the WordprocessingML runs written for words, for the blanks between them and for tabs, in
 * both the normal and the OCR writers. The fixture makes a plain word, each test changes the
 * fields it is about, and Run or Gap returns the markup as a string. Word runs may also add
 * hyperlink relationships to the links member, so the order of Run calls within a test decides the
 * ids. Several tests compare whole strings because the order of the run properties matters as well
 * as their values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "writers/docx/word_runs.h"
#include "writers/docx/writer_measure_context.h"

namespace {

using nsPDFData::CTextWord;

// GoogleTest builds a new fixture for each test, so links starts empty every time, but it keeps
// growing across the Run calls inside one test.
class WordRuns : public ::testing::Test {
protected:
    // The family name and the source name differ on purpose: the output then shows which of the
    // two a writer used.
    static std::unique_ptr<CTextWord> Word(const std::wstring& text, float size = 12) {
        auto word = std::make_unique<CTextWord>();
        word->text = text;
        word->font.familyName = L"Arial";
        word->font.sourceName = L"ArialMT";
        word->font.size = size;
        return word;
    }

    // A run written into an empty body.
    std::wstring Run(const CTextWord& word) {
        std::wstring out;
        WriteWordRun(out, word, links);
        return out;
    }
    // next is the word after the blanks, or null when none follows. The gap takes its font and
    // blank settings from word, and next has a say in the decorations.
    static std::wstring Gap(const CTextWord& word, const CTextWord* next) {
        std::wstring out;
        WriteGapRun(out, word, next);
        return out;
    }

    DocxLinks links;
};

TEST_F(WordRuns, HelloExample) {
    auto w = Word(L"Hello", 10.5f);
    w->font.bold = true;
    // Text colour channels run from 0 to 1, while the decoration and highlight channels below run
    // to 255. Mixing up the two scales would give a wrong colour without any error.
    w->red = 1;
    w->letterScale = 90;
    // Spacing is written in twentieths of a point, -0.2 * 20 = -4, and the size in half-points,
    // 10.5 * 2 = 21.
    w->letterSpacing = -0.2f;
    w->font.underline = true;
    w->font.underlineKind = 1;
    w->font.decorationBlue = 255;
    w->highlighted = true;
    w->highlightRed = 255;
    w->highlightGreen = 255;
    w->linkKind = nsPDFData::kLinkWeb;
    w->linkTarget = L"https://example.org/";
    // Two relationships already present push the new one to index 2 and its id to 7 + 2 = rId9.
    links.relationships.resize(2);
    EXPECT_EQ(
        Run(*w),
        L"\n\t\t<w:hyperlink r:id=\"rId9\" w:history=\"1\">"
        L"\n\t\t<w:r>"
        L"\n\t\t\t<w:rPr>"
        L"\n\t\t\t\t<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" "
        L"w:eastAsia=\"Arial\"/><w:b />"
        L"\n\t\t\t\t<w:color w:val=\"ff0000\" /><w:w w:val=\"90\" /><w:spacing w:val=\"-4\" />"
        L"\n\t\t\t\t<w:sz w:val=\"21\" />"
        L"\n\t\t\t\t<w:szCs w:val=\"21\" /><w:u w:val=\"single\" w:color=\"0000ff\" />"
        L"<w:highlight w:val=\"yellow\" />"
        L"\n\t\t\t</w:rPr>"
        L"\n\t\t\t<w:t>Hello</w:t>"
        L"\n\t\t</w:r>"
        L"\n\t\t</w:hyperlink>");
    ASSERT_EQ(links.relationships.size(), 3u);
    EXPECT_EQ(links.relationships[2].kind, kRelationshipWeb);
    EXPECT_EQ(links.relationships[2].target, L"https://example.org/");
}

// Unlike the scale, spacing and decorations, the colour is written even when it is black.
TEST_F(WordRuns, PlainWordHasNineLinesAndAlwaysAColour) {
    EXPECT_EQ(Run(*Word(L"plain")),
              L"\n\t\t<w:r>\n\t\t\t<w:rPr>"
              L"\n\t\t\t\t<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" "
              L"w:eastAsia=\"Arial\"/>"
              L"\n\t\t\t\t<w:color w:val=\"000000\" />"
              L"\n\t\t\t\t<w:sz w:val=\"24\" />\n\t\t\t\t<w:szCs w:val=\"24\" />"
              L"\n\t\t\t</w:rPr>\n\t\t\t<w:t>plain</w:t>\n\t\t</w:r>");
}

// A raised or lowered script's run stands off the line's baseline by w:position in half-points,
// before its size as the schema orders run properties; the blanks after it and a word on the
// baseline have none.
TEST_F(WordRuns, RaisedAndLoweredWordsTakeTheirPosition) {
    // Half-points are rounded here: 1.3 * 2 = 2.6 becomes 3, and 0.2 * 2 = 0.4 becomes 0, which
    // drops the element altogether.
    const struct {
        float raise;
        const wchar_t* position;  // null: none written
    } cases[] = {{4, L"<w:position w:val=\"8\" />"},
                 {-2, L"<w:position w:val=\"-4\" />"},
                 {1.3f, L"<w:position w:val=\"3\" />"},
                 {0.2f, nullptr},
                 {0, nullptr}};
    for (const auto& c : cases) {
        auto w = Word(L"4", 8);
        w->raise = c.raise;
        const std::wstring run = Run(*w);
        if (!c.position) {
            EXPECT_EQ(run.find(L"<w:position"), std::wstring::npos) << c.raise;
            continue;
        }
        ASSERT_NE(run.find(c.position), std::wstring::npos) << c.raise;
        EXPECT_LT(run.find(c.position), run.find(L"<w:sz "));
        EXPECT_EQ(Gap(*w, nullptr).find(L"<w:position"), std::wstring::npos);
    }
}

TEST_F(WordRuns, SizesColoursScalesAndSpacings) {
    // Font sizes are cut down to whole half-points, not rounded: 11.3 * 2 = 22.6 gives 22 and 7.75
    // * 2 = 15.5 gives 15.
    const struct {
        float size;
        const wchar_t* half;
    } sizes[] = {{10.5f, L"\"21\""}, {11.3f, L"\"22\""}, {7.75f, L"\"15\""}};
    for (const auto& s : sizes)
        EXPECT_NE(Run(*Word(L"a", s.size)).find(std::wstring(L"<w:sz w:val=") + s.half),
                  std::wstring::npos);

    // Channels are cut down as well: 0.5 * 255 = 127.5 gives 7f and 0.9 * 255 = 229.5 gives e5.
    const struct {
        double r, g, b;
        const wchar_t* hex;
    } colours[] = {{0.5, 0.5, 0.5, L"7f7f7f"}, {1, 1, 1, L"ffffff"}, {0.2, 0, 0.9, L"3300e5"}};
    for (const auto& c : colours) {
        auto w = Word(L"a");
        w->red = c.r;
        w->green = c.g;
        w->blue = c.b;
        EXPECT_NE(Run(*w).find(std::wstring(L"<w:color w:val=\"") + c.hex), std::wstring::npos);
    }

    // Whether the element appears depends on the value before scaling: 0.04 * 20 = 0.8 is written
    // as 0, while a spacing of exactly 0 writes nothing.
    const struct {
        float spacing;
        const wchar_t* text;  // null: no element
    } spacings[] = {{0.3f, L"6"}, {-0.2f, L"-4"}, {0.04f, L"0"}, {0.0f, nullptr}};
    for (const auto& s : spacings) {
        auto w = Word(L"a");
        w->letterSpacing = s.spacing;
        const std::wstring run = Run(*w);
        if (s.text) {
            EXPECT_NE(run.find(std::wstring(L"<w:spacing w:val=\"") + s.text + L"\" />"),
                      std::wstring::npos);
        } else {
            EXPECT_EQ(run.find(L"<w:spacing"), std::wstring::npos);
        }
    }

    // An untouched scale writes no w:w, but one percent less already does.
    auto scaled = Word(L"a");
    EXPECT_EQ(Run(*scaled).find(L"<w:w "), std::wstring::npos);
    scaled->letterScale = 99;
    EXPECT_NE(Run(*scaled).find(L"<w:w w:val=\"99\" />"), std::wstring::npos);
}

TEST_F(WordRuns, LayoutModeTwoWritesBlack) {
    WriterMeasureContext blackText;
    blackText.layoutMode = 2;
    // The mode reaches the writers through this scoped object, not through an argument, so it has
    // to stay alive over both calls. It is declared after blackText and is therefore destroyed
    // first.
    const ScopedWriterMeasureContext lent(blackText);
    auto w = Word(L"a");
    w->red = 1;
    EXPECT_NE(Run(*w).find(L"<w:color w:val=\"000000\" />"), std::wstring::npos);
    EXPECT_NE(WriteOcrWordRun(100, *w, links).find(L"<w:color w:val=\"000000\" />"),
              std::wstring::npos);
}

TEST_F(WordRuns, EveryLinkedWordGetsItsOwnRelationship) {
    // The same target three times still gives rId7, rId8 and rId9: relationships are not shared
    // between words.
    for (int i = 0; i < 3; ++i) {
        auto w = Word(L"x");
        w->linkKind = nsPDFData::kLinkMail;
        w->linkTarget = L"a@b.c";
        EXPECT_NE(Run(*w).find(L"r:id=\"rId" + std::to_wstring(7 + i) + L"\""), std::wstring::npos);
    }
    EXPECT_EQ(links.relationships.size(), 3u);
}

TEST_F(WordRuns, PageLinksPointAtThePagePlaceInTheJob) {
    // The anchor number is the page's place in this list counted from 1, not its page number: page
    // 5 comes second, hence PageMark2. An anchor stays inside the document, so no relationship is
    // added.
    links.jobPages = {3, 5};
    auto w = Word(L"see");
    w->linkKind = nsPDFData::kLinkPage;
    w->linkTarget = L"5";
    const std::wstring run = Run(*w);
    EXPECT_EQ(run.find(L"\n\t\t<w:hyperlink w:anchor=\"PageMark2\" w:history=\"1\">"), 0u);
    EXPECT_TRUE(links.relationships.empty());

    w->linkTarget = L"4";  // not converted: the run stays, the link goes
    EXPECT_EQ(Run(*w).find(L"hyperlink"), std::wstring::npos);
}

// The font name needs the same escaping as the text, since it lands in four attribute values where
// a bare ampersand would break the XML.
TEST_F(WordRuns, TextAndFontNamesAreEscaped) {
    auto w = Word(L"a<b&c");
    w->font.familyName = L"A&B";
    const std::wstring run = Run(*w);
    EXPECT_NE(run.find(L"<w:t>a&lt;b&amp;c</w:t>"), std::wstring::npos);
    EXPECT_NE(run.find(L"w:ascii=\"A&amp;B\" w:hAnsi=\"A&amp;B\" w:cs=\"A&amp;B\" "
                       L"w:eastAsia=\"A&amp;B\""),
              std::wstring::npos);
}

// Underline, strike and highlight need both neighbours to have them. The style then comes from the
// left word: its kind 2 gives a double underline although the right word has kind 1. The blank
// count of 3 becomes three spaces in w:t.
TEST_F(WordRuns, GapRunsDecorateOnlyBetweenDecoratedWords) {
    auto left = Word(L"a");
    left->font.underline = true;
    left->font.underlineKind = 2;
    left->font.strike = true;
    left->highlighted = true;
    left->blankCount = 3;
    auto right = Word(L"b");
    right->font.underline = true;
    right->font.underlineKind = 1;
    right->font.strike = true;
    right->highlighted = true;

    EXPECT_EQ(Gap(*left, right.get()),
              L"\n\t\t<w:r>\n\t\t\t<w:rPr>"
              L"\n\t\t\t\t<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" "
              L"w:eastAsia=\"Arial\"/>"
              L"\n\t\t\t\t<w:sz w:val=\"24\" />\n\t\t\t\t<w:szCs w:val=\"24\" />"
              L"<w:strike /><w:u w:val=\"double\" w:color=\"000000\" />"
              L"<w:highlight w:val=\"black\" />"
              L"\n\t\t\t</w:rPr>\n\t\t\t<w:t>   </w:t>\n\t\t</w:r>");

    // With no following word the blanks lose all three decorations, so a line does not run on past
    // its last word.
    const std::wstring last = Gap(*left, nullptr);
    EXPECT_EQ(last.find(L"<w:strike"), std::wstring::npos);
    EXPECT_EQ(last.find(L"<w:u "), std::wstring::npos);
    EXPECT_EQ(last.find(L"<w:highlight"), std::wstring::npos);

    // Taking the underline off the right word alone is enough to drop it from the gap.
    right->font.underline = false;
    EXPECT_EQ(Gap(*left, right.get()).find(L"<w:u "), std::wstring::npos);
}

// Blanks have their own scale and spacing, apart from the word's letters: 0.5 pt is written as 10.
// In a gap run bold and italic come after the sizes, whereas a word run has bold right after the
// fonts, and no colour is written.
TEST_F(WordRuns, GapRunScaleAndSpacingFollowTheSizeAndStyles) {
    auto w = Word(L"a");
    w->font.bold = true;
    w->font.italic = true;
    w->blankScale = 80;
    w->blankSpacing = 0.5f;
    const std::wstring run = Gap(*w, nullptr);
    EXPECT_NE(run.find(L"<w:szCs w:val=\"24\" /><w:b /><w:i /><w:w w:val=\"80\" />"
                       L"<w:spacing w:val=\"10\" />"),
              std::wstring::npos);
    EXPECT_EQ(run.find(L"<w:color"), std::wstring::npos);
}

TEST_F(WordRuns, OcrRunsUseTheSourceFontAndNeverBoldGaps) {
    auto a = Word(L"a");
    a->font.bold = true;
    auto b = Word(L"b");
    b->font.bold = true;
    // Both words are bold, yet the gap is not. The run is written even though its text is empty.
    const std::wstring gap = WriteOcrGapRun(a.get(), 100, a->font, 0, *b);
    EXPECT_NE(gap.find(L"w:ascii=\"ArialMT\""), std::wstring::npos);
    EXPECT_EQ(gap.find(L"<w:b"), std::wstring::npos);
    EXPECT_NE(gap.find(L"<w:t></w:t>"), std::wstring::npos);

    // The scale comes from the argument, 95, as the word's own letterScale was never set.
    const std::wstring run = WriteOcrWordRun(95, *a, links);
    EXPECT_NE(run.find(L"w:ascii=\"ArialMT\""), std::wstring::npos);
    EXPECT_NE(run.find(L"<w:w w:val=\"95\" />"), std::wstring::npos);
}

// A tab run carries no w:rPr, so it states no font or size of its own.
TEST_F(WordRuns, TabRunIsThreeLines) {
    EXPECT_EQ(WriteTabRun(), L"\n\t\t<w:r>\n\t\t\t<w:tab/>\n\t\t</w:r>");
}

}  // namespace
