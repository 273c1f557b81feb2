// Page conversion of the capture fixtures: words, fonts, sizes and colours of real PDFs, links,
// and pages the engine cannot load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pdf_converter.h"
#include "support/fake_measure.h"

using namespace nsPDFData;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/capture/" + name;
}

// Every word of the page: lines of blocks, then lines of text boxes.
std::vector<const CTextWord*> PageWords(const CTextPage& page) {
    std::vector<const CTextWord*> words;
    std::function<void(const CTextBase*)> walk = [&](const CTextBase* item) {
        if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
            words.push_back(word);
            return;
        }
        if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
            for (const CTextBase* child : line->children) walk(child);
            for (const CTextBase* member : line->members) walk(member);
        }
    };
    for (const CTextBase* item : page.items) walk(item);
    for (const PageTextBox* box : page.textBoxes) walk(box->item);
    return words;
}

std::vector<std::wstring> Texts(const CTextPage& page) {
    std::vector<std::wstring> texts;
    for (const CTextWord* w : PageWords(page)) texts.push_back(w->text);
    return texts;
}

struct Converter {
    CPdfConverter converter;
    int pages = 0;

    explicit Converter(const std::string& name, int format = 1) {
        converter.format = format;
        converter.measureText = testkit::FakeMeasure;
        pages = OpenDocument(converter, Fixture(name), "", "");
        EXPECT_GT(pages, 0) << name;
    }
    CTextPage* Page(int number) { return ConvertPage(converter, number, false, 0, 0); }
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

void ExpectSourceWords(const std::string& name) {
    Converter c(name + ".pdf");
    CTextPage* page = c.Page(1);
    ASSERT_TRUE(page);
    std::vector<const CTextWord*> words = PageWords(*page);
    std::stable_sort(words.begin(), words.end(), [](const CTextWord* a, const CTextWord* b) {
        return a->orderKey < b->orderKey;
    });
    const auto expected = ReadExpectedWords(Fixture(name + ".words.tsv"));
    ASSERT_EQ(words.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const CTextWord& w = *words[i];
        const ExpectedWord& e = expected[i];
        SCOPED_TRACE(name + " word " + std::to_string(i));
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

}  // namespace

TEST(CaptureConvertOffice, FontsSizesStylesAndColours) {
    ExpectSourceWords("office_styles");
}

TEST(CaptureConvertOffice, TwoColumns) {
    ExpectSourceWords("office_columns");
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
    ASSERT_EQ(page->textBoxes.size(), 2u);
    EXPECT_EQ(page->textBoxes[0]->rotation, 90);
    EXPECT_EQ(page->textBoxes[1]->rotation, 270);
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

// These two need the draw-device capture pass in page conversion (clipped glyphs, captured
// frames and images); enable them when it is part of the page steps.
TEST(CaptureConvertHand, DISABLED_ClippedTextIsCut) {
    Converter c("clipped.pdf");
    // "Clipped" loses the letters the clip cuts; "Hidden" lies wholly outside the clip.
    const auto texts = Texts(*c.Page(1));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0], L"Clipped");
    EXPECT_EQ(texts[1], L"Whole");
}

TEST(CaptureConvertHand, DISABLED_TextUnderALaterFrameIsDropped) {
    Converter c("covered.pdf");
    EXPECT_EQ(Texts(*c.Page(1)), std::vector<std::wstring>{L"Shown"});
}
