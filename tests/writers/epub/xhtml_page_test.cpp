// One page as reflowed XHTML: paragraphs, styles, links, pictures and the file framing.

#include <gtest/gtest.h>

#include "writers/epub/epub_test_util.h"
#include "writers/epub/xhtml_page.h"

using namespace epubtest;

namespace {

struct PageText {
    std::string text;
    int32_t imageCounter = 0;
};

PageText Write(const CTextPage& page, bool blank = false,
               const std::vector<int32_t>& jobPages = {1}, int32_t position = 1) {
    XhtmlPageOptions options;
    options.position = position;
    options.blankLine = blank;
    PageText result;
    result.text = WriteXhtmlPage(page, options, EpubPageLinks(jobPages), result.imageCounter);
    return result;
}

const std::string kAnchor = "\t\t<a id=\"p1\"></a>\n";

TEST(XhtmlPage, FirstAndLastPageOfAFileMakeOneDocument) {
    PageBuilder page;
    AddBlock(page, {Paragraph({Line(L"Hello world", 72, 72)})});
    XhtmlPageOptions options;
    options.position = 7;
    options.first = options.last = true;
    int32_t counter = 0;
    const std::string text = WriteXhtmlPage(page.page(), options, EpubPageLinks({7}), counter);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"\n"
              "\t\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
              "\t<head>\n"
              "\t\t<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; "
              "charset=utf-8\" />\n"
              "\t\t<title></title>\n"
              "\t</head>\n"
              "\t<body>\n\t<div>\n"
              "\t\t<a id=\"p7\"></a>\n"
              "\t\tHello world<br/>\n"
              "\t</div>\n\t</body>\n"
              "</html>");
}

TEST(XhtmlPage, AllBoldParagraphOpensAndClosesBoldOnce) {
    FontSpec bold;
    bold.bold = true;
    PageBuilder page;
    AddBlock(page, {Paragraph({Line(L"All of it", 72, 72, bold), Line(L"is bold", 72, 84, bold)})});
    EXPECT_EQ(Write(page.page()).text, kAnchor + "\t\t<b>All of it  is bold</b><br/>\n");
}

TEST(XhtmlPage, StylesNestInsideLinksAndCloseInOrder) {
    FontSpec boldItalic;
    boldItalic.bold = boldItalic.italic = true;
    PageBuilder page;
    CTextLine* line = Line(L"Styled link", 72, 72, boldItalic);
    LinkLine(*line, kLinkWeb, L"http://example.org/");
    AddBlock(page, {Paragraph({line, Line(L"after", 72, 84)})});
    EXPECT_EQ(Write(page.page()).text,
              kAnchor +
                  "\t\t<b><i></i></b><a href=\"http://example.org/\"><b><i>Styled link  "
                  "</i></b></a>after<br/>\n");
}

TEST(XhtmlPage, WordsSharingAWebLinkShareOneAnchorElement) {
    PageBuilder page;
    CTextLine* line = Line(L"Two words plain", 72, 72);
    int i = 0;
    for (CTextBase* child : line->children) {
        auto* word = dynamic_cast<CTextWord*>(child);
        if (i++ < 2) {
            word->linkKind = kLinkWeb;
            word->linkTarget = L"http://example.org/a?b=1&c=2";
        }
    }
    AddBlock(page, {Paragraph({line})});
    EXPECT_EQ(
        Write(page.page()).text,
        kAnchor + "\t\t<a href=\"http://example.org/a?b=1&amp;c=2\">Two words </a>plain<br/>\n");
}

TEST(XhtmlPage, LinesJoinWithTwoSpacesInLatinOneBesideCjkNoneAfterALineEndHyphen) {
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        const char* joined;
    };
    const Case cases[] = {
        {L"aaa bbb", L"ccc ddd", "aaa bbb  ccc ddd"},
        {L"aaa \u4E2D\u6587", L"\u5B57\u7B26 ddd", "aaa \u4E2D\u6587 \u5B57\u7B26 ddd"},
        {L"aaa bbb", L"\u5B57\u7B26", "aaa bbb \u5B57\u7B26"},
        {L"\u4E2D\u6587", L"ccc", "\u4E2D\u6587 ccc"},
        // A word broken at the line's end runs on with its hyphen; a hyphen alone does not.
        {L"aaa adver-", L"tisements ddd", "aaa adver-tisements ddd"},
        {L"pages 10-", L"12 ddd", "pages 10-12 ddd"},
        {L"aaa -", L"ccc", "aaa -  ccc"},
    };
    for (const Case& c : cases) {
        PageBuilder page;
        AddBlock(page, {Paragraph({Line(c.first, 72, 72), Line(c.second, 72, 84)})});
        EXPECT_EQ(Write(page.page()).text, kAnchor + "\t\t" + c.joined + "<br/>\n") << c.joined;
    }
}

// Only a hyphen between two letters is noted as one that may go: after or before a digit it
// stays whatever the book holds, so no number changes.
TEST(XhtmlPage, NotesNoHyphenNextToADigit) {
    PageBuilder page;
    AddBlock(page, {Paragraph({Line(L"pages 1-", 72, 72), Line(L"3 of ISO-", 72, 84),
                               Line(L"8859 on 2024-", 72, 96), Line(L"05-01 infor-", 72, 108),
                               Line(L"mation", 72, 120)})});
    XhtmlPageOptions options;
    int32_t counter = 0;
    XhtmlPageWords words;
    const std::string text =
        WriteXhtmlPage(page.page(), options, EpubPageLinks({1}), counter, &words);
    EXPECT_NE(text.find("pages 1-3 of ISO-8859 on 2024-05-01 infor-mation"), std::string::npos);
    ASSERT_EQ(words.hyphens.size(), 1u);
    EXPECT_EQ(words.hyphens[0].word, L"information");
}

// The page tells where each joining hyphen stands in its text (past the header that opens a
// file) and the word it breaks, and gives its words as plain text.
TEST(XhtmlPage, NotesTheJoiningHyphensAndThePlainWords) {
    PageBuilder page;
    FontSpec bold;
    bold.bold = true;
    AddBlock(page, {Paragraph({Line(L"a & infor-", 72, 72), Line(L"mation. sub-", 72, 84, bold),
                               Line(L"Identifier pre\x2010", 72, 96), Line(L"cedence", 72, 108)})});
    for (const bool first : {false, true}) {
        XhtmlPageOptions options;
        options.first = first;
        int32_t counter = 0;
        XhtmlPageWords words;
        const std::string text =
            WriteXhtmlPage(page.page(), options, EpubPageLinks({1}), counter, &words);
        ASSERT_EQ(words.hyphens.size(), 3u);
        const char* hyphens[] = {"-", "-", "\u2010"};
        const wchar_t* whole[] = {L"information", L"subidentifier", L"precedence"};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(text.substr(words.hyphens[k].at, words.hyphens[k].length), hyphens[k]);
            EXPECT_EQ(words.hyphens[k].word, whole[k]);
        }
        EXPECT_EQ(text.substr(words.hyphens[0].at - 5, 15), "infor-<b>mation");
        EXPECT_EQ(words.text, L"a & infor-\nmation. sub-\nIdentifier pre\x2010\ncedence\n");
    }
}

TEST(XhtmlPage, WordsCloseTogetherInsideALineRunOn) {
    FontSpec small;
    small.size = 11;
    PageBuilder page;
    // After the wide single letter "A" a blank of 2.2 pt still parts the words (a tenth of the
    // size caps the share of its width); "ef" follows "cd" at 0.5 pt and the full stop ends the
    // line right after "ef": both are pieces of one word.
    CTextLine* line =
        MakeLine({MakeWord(L"A", 72, 72, 8, 10, small),
                  MakeWord(L"plain", 82.2f, 72, 22, 10, small), MakeWord(L"cd", 108, 72, 12, 10),
                  MakeWord(L"ef", 120.5f, 72, 12, 10), MakeWord(L".", 132.5f, 72, 3, 10)});
    AddBlock(page, {Paragraph({line})});
    EXPECT_EQ(Write(page.page()).text, kAnchor + "\t\tA plain cdef.<br/>\n");
}

// A raised script is a <sup>, a lowered one a <sub>, inside the styles of the words around it;
// the blanks between words stay where the page has them.
TEST(XhtmlPage, RaisedAndLoweredWordsAreSupAndSub) {
    FontSpec small;
    small.size = 8;
    FontSpec bold;
    bold.bold = true;
    PageBuilder page;
    CTextWord* exponent = MakeWord(L"4", 83, 70, 4, 8, small);
    exponent->raise = 4;
    CTextWord* index = MakeWord(L"11", 123, 74, 7, 8, small);
    index->raise = -2;
    CTextWord* boldExponent = MakeWord(L"2", 146, 70, 4, 8, bold);
    boldExponent->raise = 4;
    CTextLine* line = MakeLine({MakeWord(L"10", 72, 72, 11, 10), exponent,
                                MakeWord(L"cases", 90, 72, 25, 10), MakeWord(L"a", 118, 72, 5, 10),
                                index, MakeWord(L"x", 140, 72, 6, 10, bold), boldExponent});
    AddBlock(page, {Paragraph({line})});
    EXPECT_EQ(Write(page.page()).text,
              kAnchor + "\t\t10<sup>4</sup> cases a<sub>11</sub> <b>x<sup>2</sup></b><br/>\n");
}

TEST(XhtmlPage, BlankLineOptionEndsEveryParagraphWithTwoBreaks) {
    PageBuilder page;
    AddBlock(page, {Paragraph({Line(L"One", 72, 72)}), Paragraph({Line(L"Two", 72, 100)})});
    EXPECT_EQ(Write(page.page(), true).text,
              kAnchor + "\t\tOne<br/>\n<br/>\n\t\tTwo<br/>\n<br/>\n");
    EXPECT_EQ(Write(page.page(), false).text, kAnchor + "\t\tOne<br/>\n\t\tTwo<br/>\n");
}

TEST(XhtmlPage, TextIsEscapedAndForbiddenCharactersDropped) {
    PageBuilder page;
    AddBlock(page, {Paragraph({Line(L"A&B <c> \"q\" x\x01y\x1F \xFFFE", 72, 72)})});
    EXPECT_EQ(Write(page.page()).text, kAnchor + "\t\tA&amp;B &lt;c&gt; &quot;q&quot; xy <br/>\n");
}

TEST(XhtmlPage, ExternalTargetsAreEncodedForAUri) {
    PageBuilder page;
    CTextLine* web = Line(L"web", 72, 72);
    LinkLine(*web, kLinkWeb, L"http://example.org/a b/\u00E9?x=\"1\"#f#g%zz%41\x02");
    CTextLine* mail = Line(L"mail", 72, 100);
    LinkLine(*mail, kLinkMail, L"some one@example.com");
    AddBlock(page, {Paragraph({web}), Paragraph({mail})});
    EXPECT_EQ(Write(page.page()).text,
              kAnchor +
                  "\t\t<a href=\"http://example.org/a%20b/%C3%A9?x=%221%22#f%23g%25zz%41\">web</a>"
                  "<br/>\n"
                  "\t\t<a href=\"mailto:some%20one@example.com\">mail</a><br/>\n");
}

TEST(XhtmlPage, PageLinksLeadToTheFileAndAnchorOfTheirPlaceInTheJob) {
    // The job is the pages 3 and 5 of the document: page 5 is its second page, page 4 is not
    // in it.
    PageBuilder page;
    CTextLine* toFive = Line(L"fifth page", 72, 72);
    LinkLine(*toFive, kLinkPage, L"5", 1);
    CTextLine* toFour = Line(L"fourth page", 72, 100);
    LinkLine(*toFour, kLinkPage, L"4", 2);
    AddBlock(page, {Paragraph({toFive}), Paragraph({toFour})});
    EXPECT_EQ(Write(page.page(), false, {3, 5}).text,
              kAnchor + "\t\t<a href=\"1.html#p2\">fifth page</a><br/>\n\t\tfourth page<br/>\n");
    // In a job of 121 pages in reverse order, page 5 is the 117th: in the third file.
    std::vector<int32_t> reversed;
    for (int p = 121; p >= 1; --p) reversed.push_back(p);
    EXPECT_NE(Write(page.page(), false, reversed).text.find("<a href=\"3.html#p117\">"),
              std::string::npos);
}

TEST(XhtmlPage, PicturesAboveOrLeftOfAParagraphComeBeforeItLeftmostFirst) {
    PageBuilder page;
    page.AddImage(Picture(4, 300, 100, 40, 40));
    page.AddImage(Picture(3, 50, 100, 40, 40));
    page.AddImage(Picture(5, 60, 500, 40, 40));  // below: after the text
    AddBlock(page, {Paragraph({Line(L"Text", 72, 300)})});
    const PageText result = Write(page.page());
    EXPECT_EQ(result.text,
              kAnchor +
                  "<img src=\"../Images/3.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n"
                  "<img src=\"../Images/4.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n"
                  "\t\tText<br/>\n"
                  "<img src=\"../Images/5.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n");
    EXPECT_EQ(result.imageCounter, 5);
}

TEST(XhtmlPage, PageOfPicturesOnlyPlacesThemLeftFirst) {
    PageBuilder page;
    page.AddImage(Picture(1, 300, 100, 40, 40));
    page.AddImage(Picture(2, 50, 100, 40, 40));
    const PageText result = Write(page.page());
    EXPECT_EQ(result.text,
              kAnchor +
                  "<img src=\"../Images/2.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n"
                  "<img src=\"../Images/1.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n");
    // The counter holds the picture placed last, not the highest number.
    EXPECT_EQ(result.imageCounter, 1);
}

TEST(XhtmlPage, PictureReachingThePageBottomIsStillPlaced) {
    PageBuilder page(612, 792);
    AddBlock(page, {Paragraph({Line(L"Text", 72, 72)})});
    page.AddImage(Picture(1, 72, 692, 100, 100));
    EXPECT_NE(Write(page.page()).text.find("../Images/1.jpg"), std::string::npos);
}

TEST(XhtmlPage, PictureWithoutAFileIsLeftOut) {
    PageBuilder page;
    page.AddImage(Picture(0, 72, 72, 100, 100));
    EXPECT_EQ(Write(page.page()).text, kAnchor);
}

TEST(TakeNextImage, StopsAtThePictureBelowTheBox) {
    PageBuilder page;
    PageImage* a = page.AddImage(Picture(1, 200, 10, 10, 10));
    PageImage* below = page.AddImage(Picture(2, 0, 500, 10, 10));
    PageImage* c = page.AddImage(Picture(3, 100, 20, 10, 10));
    std::vector<const PageImage*> pictures{a, below, c};
    // Box at y 100: "below" starts under it, so c (after it) is not looked at.
    EXPECT_EQ(TakeNextImage(pictures, 50, 100, 100, 100), a);
    EXPECT_EQ(TakeNextImage(pictures, 50, 100, 100, 100), nullptr);
    EXPECT_EQ(pictures.size(), 2u);
}

}  // namespace
