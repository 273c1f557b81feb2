// Page conversion of the capture fixtures: words, fonts, sizes and colours of real PDFs, links,
// and pages the engine cannot load.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "model/page_walk.h"
#include "page_walk.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"

using namespace nsPDFData;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/capture/" + name;
}

// Every word of the page in reading order.
std::vector<const CTextWord*> PageWords(const CTextPage& page) {
    return page_walk::ReadingOrderWords(page);
}

std::vector<std::wstring> Texts(const CTextPage& page) {
    return page_walk::Texts(PageWords(page));
}

struct Converter {
    CPdfConverter converter;
    int pages = 0;

    explicit Converter(const std::string& name, int format = 1) {
        converter.options.format = static_cast<OutputFormat>(format);
        converter.options.layoutMode = 1;
        converter.options.measureText = testkit::FakeMeasure;
        pages = OpenDocument(converter, Fixture(name), "", "");
        EXPECT_GT(pages, 0) << name;
    }
    CTextPage* Page(int number) { return ConvertPage(converter, number); }
};

struct ExpectedWord {
    std::wstring text;
    bool bold;
    bool italic;
    float size;
    double rgb[3];
};

std::vector<ExpectedWord> ReadExpectedWords(const std::string& path) {
    std::vector<ExpectedWord> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string text;
        int bold = 0;
        int italic = 0;
        ExpectedWord word{};
        fields >> text >> bold >> italic >> word.size >> word.rgb[0] >> word.rgb[1] >> word.rgb[2];
        word.text.assign(text.begin(), text.end());  // the sources are ASCII
        word.bold = bold != 0;
        word.italic = italic != 0;
        words.push_back(word);
    }
    return words;
}

// The words read in order equal the source's, with its styles, sizes and colours, after the
// layout passes of flowing (Word, plain text) and positioned (PowerPoint) output.
void ExpectSourceWords(const std::string& name) {
    const auto expected = ReadExpectedWords(Fixture(name + ".words.tsv"));
    for (int format : {1, 2, 5}) {
        SCOPED_TRACE(name + " format " + std::to_string(format));
        Converter c(name + ".pdf", format);
        CTextPage* page = c.Page(1);
        ASSERT_TRUE(page);
        const std::vector<const CTextWord*> words = PageWords(*page);
        ASSERT_EQ(words.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const CTextWord& w = *words[i];
            const ExpectedWord& e = expected[i];
            SCOPED_TRACE("word " + std::to_string(i));
            EXPECT_EQ(w.text, e.text);
            EXPECT_EQ(w.font.bold, e.bold);
            EXPECT_EQ(w.font.italic, e.italic);
            EXPECT_NEAR(w.font.size, e.size, 0.5);
            // Colours are composited as the page renders them, two steps of 255 at most below.
            EXPECT_NEAR(w.red, e.rgb[0], 2.5 / 255);
            EXPECT_NEAR(w.green, e.rgb[1], 2.5 / 255);
            EXPECT_NEAR(w.blue, e.rgb[2], 2.5 / 255);
        }
    }
}

}  // namespace

TEST(CaptureConvertOffice, FontsSizesStylesAndColours) {
    ExpectSourceWords("office_styles");
}

TEST(CaptureConvertOffice, TwoColumns) {
    ExpectSourceWords("office_columns");
}

// The CJK font of a LibreOffice page is a bare CFF face whose bounding box is almost three ems
// tall: its words keep the height of the text around them and stay in their line.
TEST(CaptureConvertOffice, CjkWordsKeepTheirLineHeight) {
    for (int format : {1, 2}) {
        SCOPED_TRACE("format " + std::to_string(format));
        Converter c("cjk_mixed.pdf", format);
        CTextPage* page = c.Page(1);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->textBoxes.empty());
        const CTextWord* chinese = nullptr;
        const CTextWord* mixed = nullptr;
        for (const CTextWord* word : PageWords(*page)) {
            if (word->text == L"\u6b22\u8fce\u4f7f\u7528\u672c\u8f6f\u4ef6\u3002") chinese = word;
            if (word->text == L"Mixed") mixed = word;
        }
        ASSERT_TRUE(chinese && mixed);
        EXPECT_NEAR(chinese->h, 11, 1.5);
        EXPECT_LT(std::fabs(chinese->y + chinese->h - (mixed->y + mixed->h)), 3);
    }
}

// A 2048-unit TrueType face whose codes come from glyph names: its words are as high as the
// same face's words elsewhere (ascender and descender over its own units, not over 1000).
TEST(CaptureConvertHand, GlyphNameCodesKeepTheFacesHeight) {
    Converter c("truetype_glyph_names.pdf", 2);
    CTextPage* page = c.Page(1);
    ASSERT_TRUE(page);
    const auto words = PageWords(*page);
    ASSERT_EQ(Texts(*page), (std::vector<std::wstring>{L"Mixed", L"line"}));
    for (const CTextWord* word : words) EXPECT_NEAR(word->h, 11 * (1825 + 443) / 2048.0, 0.1);
}

TEST(CaptureConvertHand, GlyphNamesAndLigatures) {
    Converter names("glyph_names.pdf");
    EXPECT_EQ(Texts(*names.Page(1)), std::vector<std::wstring>{L":12A"});
    Converter ligatures("ligatures.pdf");
    EXPECT_EQ(Texts(*ligatures.Page(1)), (std::vector<std::wstring>{L"find", L"flow", L"office"}));
}

TEST(CaptureConvertHand, InvisibleAndDoubledText) {
    Converter invisible("invisible.pdf");
    EXPECT_EQ(Texts(*invisible.Page(1)), (std::vector<std::wstring>{L"Visible", L"words"}));
    Converter doubled("doubled.pdf");
    EXPECT_EQ(Texts(*doubled.Page(1)), (std::vector<std::wstring>{L"Heading", L"Body", L"text"}));
}

TEST(CaptureConvertHand, RotatedAndVerticalText) {
    Converter rotated("rotated.pdf");
    CTextPage* page = rotated.Page(1);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->textBoxes.size(), 3u);
    // The slanted word stands level in a box turned by its angle about the box's centre: the
    // centre of the word as the page draws it.
    const PageTextBox& slanted = *page->textBoxes[0];
    EXPECT_EQ(slanted.rotation, 45);
    std::vector<const CTextWord*> slantedWords;
    PageWalker walker;
    walker.word = [&](const CTextWord& w) { slantedWords.push_back(&w); };
    WalkItem(slanted.item, walker);
    ASSERT_EQ(slantedWords.size(), 1u);
    const CTextWord& word = *slantedWords.front();
    EXPECT_FLOAT_EQ(word.font.size, 12);
    // Level: the glyph height of a 12-point face, and the advance of "Slanted" at 12 points.
    EXPECT_GT(word.h, 12);
    EXPECT_LT(word.h, 20);
    EXPECT_NEAR(word.w, 40.7, 1.5);
    // "Slanted" starts at (60, 240) in page points (y down) and rises to the right.
    const float reach = word.w / std::sqrt(2.0f);
    EXPECT_NEAR(slanted.x + slanted.w / 2, 60 + reach / 2, 6);
    EXPECT_NEAR(slanted.y + slanted.h / 2, 240 - reach / 2, 6);
    EXPECT_EQ(page->textBoxes[1]->rotation, 90);
    EXPECT_EQ(page->textBoxes[2]->rotation, 270);
    EXPECT_EQ(Texts(*page),
              (std::vector<std::wstring>{L"Level", L"Slanted", L"Upwards", L"Downwards"}));

    Converter vertical("vertical.pdf");
    page = vertical.Page(1);
    ASSERT_TRUE(page);
    const auto words = PageWords(*page);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->text, L"\x4E2D\x6587\x6587\x672C");
    EXPECT_EQ(words[0]->font.familyName, L"Arial Unicode MS");
    EXPECT_FLOAT_EQ(words[0]->font.size, 16);
    EXPECT_GT(words[0]->h, words[0]->w);  // a column
    ASSERT_EQ(page->textBoxes.size(), 1u);
    EXPECT_EQ(page->textBoxes[0]->rotation, 90);
    EXPECT_TRUE(page->items.empty());
}

// A page that is no page dictionary gives an empty page, and the job goes on.
TEST(CaptureConvertPages, BrokenPageGivesAnEmptyPage) {
    Converter c("broken_page.pdf");
    ASSERT_EQ(c.pages, 3);
    CTextPage* broken = c.Page(2);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->items.empty());
    EXPECT_EQ(Texts(*c.Page(3)), (std::vector<std::wstring>{L"Page", L"three"}));
    EXPECT_TRUE(c.Page(99)->items.empty());
}

// Page links: a link to the first page is kept, and links are filed under their destination.
TEST(CaptureConvertPages, LinksToTheFirstPageAndFiling) {
    Converter c("links.pdf");
    CTextPage* second = c.Page(2);
    ASSERT_TRUE(second);
    const auto words = PageWords(*second);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0]->linkKind, kLinkPage);
    EXPECT_EQ(words[0]->linkTarget, L"1");
    EXPECT_EQ(words[2]->linkAnchor, words[0]->linkAnchor);
    EXPECT_EQ(words[3]->linkKind, kLinkWeb);
    EXPECT_EQ(words[3]->linkTarget, L"http://www.example.org/docs");
    ASSERT_EQ(c.converter.pageLinks[0].size(), 1u);
    EXPECT_EQ(c.converter.pageLinks[0].front()->targetPage, 1);

    c.Page(3);  // links to page 2
    ASSERT_EQ(c.converter.pageLinks[1].size(), 1u);
    EXPECT_EQ(c.converter.pageLinks[1].front()->targetPage, 2);
    // Each page gets the links that lead to it.
    CTextPage* first = c.Page(1);
    ASSERT_EQ(first->links.size(), 1u);
    EXPECT_EQ(first->links.front()->targetPage, 1);
    CTextPage* again = c.Page(2);
    ASSERT_FALSE(again->links.empty());
    EXPECT_EQ(again->links.front()->targetPage, 2);
}

// The capture pass reports the glyphs the clip shows nothing of: the clip at x 44 keeps
// "Clip" and the second p it cuts through (inked from about 41 to 47) whole, and drops "e" and
// "d"; "Hidden" lies wholly outside the clip and goes entirely.
TEST(CaptureConvertHand, ClippedTextIsCut) {
    Converter c("clipped.pdf");
    EXPECT_EQ(Texts(*c.Page(1)), (std::vector<std::wstring>{L"Clipp", L"Whole"}));
}

// A filled frame drawn after a word hides it: the frame is a box candidate that text
// collection tests every word against. The frame drawn before "Shown" hides nothing.
TEST(CaptureConvertHand, TextUnderALaterFrameIsDropped) {
    for (int format : {1, 2, 5}) {
        Converter c("covered.pdf", format);
        EXPECT_EQ(Texts(*c.Page(1)), std::vector<std::wstring>{L"Shown"}) << "format " << format;
    }
}
