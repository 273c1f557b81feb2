#include <gtest/gtest.h>

#include <memory>

#include "docx_test_files.h"
#include "model/output_format.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "util/file_helpers.h"
#include "writers/docx/docx_writer.h"
#include "writers/docx/plain_text_output.h"

namespace {

using namespace testkit;
using docxtest::TempFolder;

// One block of one paragraph of the lines "a b" and "c", and a text box "side".
std::unique_ptr<CTextPage> TextPage() {
    PageBuilder b;
    auto* paragraph =
        MakeContainer(kKindParagraph, {MakeTextLine(L"a b", 72, 72), MakeTextLine(L"c", 72, 90)});
    b.AddItem(MakeContainer(kKindBlock, {paragraph}));
    b.AddTextBox(MakeTextBox(MakeTextLine(L"side note", 300, 300)));
    return b.Release();
}

TEST(PlainText, PageTextAndHeader) {
    auto page = TextPage();
    EXPECT_EQ(WriteOcrTextPage(*page, 3, false), L"a b c\r\n\r\nside note\r\n");
    EXPECT_EQ(WriteOcrTextPage(*page, 3, true),
              L"**************************** Page 3****************************\r\n"
              L"a b c\r\n\r\nside note\r\n");
    CTextPage empty;
    EXPECT_EQ(WriteOcrTextPage(empty, 1, false), L"");
}

// Two words of a 10-point line: the second starts `gap` points after the first ends (negative:
// set back over it), with or without a blank before it on the page.
struct BlankCase {
    float gap;
    bool followsSpace;
    const wchar_t* text;
};

TEST(PlainText, BlankOnlyWhereThePageHasOne) {
    const BlankCase cases[] = {
        {0.0f, false, L"apt-cache"},   // a font or colour change inside a word
        {0.5f, false, L"apt-cache"},   // a kern inside it
        {1.4f, false, L"apt-cache"},   // just under the engine's blank (0.15 em)
        {1.5f, false, L"apt -cache"},  // a gap a blank would leave
        {12.0f, false, L"apt -cache"}, {0.3f, true, L"apt -cache"},  // a blank set narrow
        {-5.0f, true, L"apt-cache"},  // set back over the word before (an accent)
    };
    for (const BlankCase& c : cases) {
        auto* line = new CTextLine(kKindLine);
        line->children.push_back(MakeWord(L"apt", 72, 72, 18, 12, {L"Courier", 10}));
        auto* second = MakeWord(L"-cache", 90 + c.gap, 72, 36, 12, {L"Times", 10});
        second->followsSpace = c.followsSpace;
        line->children.push_back(second);
        PageBuilder b;
        b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
        auto page = b.Release();
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.text) + L"\r\n\r\n")
            << "gap " << c.gap << ", blank before " << c.followsSpace;
    }
}

// A raised mark is written flat beside its base, as the page sets it, unless it would lengthen
// a number: after a number's closing point or comma it goes apart.
TEST(PlainText, RaisedMarkNeverLengthensANumber) {
    const struct {
        const wchar_t* base;
        const wchar_t* mark;
        float raise;
        const wchar_t* text;
    } cases[] = {
        {L"9.", L"1", 4, L"9. 1"},               // a footnote mark after a sentence's number
        {L"3,", L"2", 4, L"3, 2"},               // after a number and its comma
        {L"10", L"4", 4, L"104"},                // an exponent stays with its base
        {L"diagonal,", L"2", 4, L"diagonal,2"},  // a mark after a word's comma
        {L"9.", L"a", 4, L"9.a"},                // a mark of letters makes no number
        {L"9.", L"1", 0, L"9.1"},                // a flat word set close: the page's own number
        {L"x.", L"1", -2, L"x.1"},               // a lowered index
    };
    for (const auto& c : cases) {
        auto* line = new CTextLine(kKindLine);
        line->children.push_back(MakeWord(c.base, 72, 72, 20, 12, {L"Times", 10}));
        auto* mark = MakeWord(c.mark, 92, 70, 3, 6, {L"Times", 6});
        mark->raise = c.raise;
        line->children.push_back(mark);
        PageBuilder b;
        b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
        auto page = b.Release();
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.text) + L"\r\n\r\n")
            << "raise " << c.raise;
    }
}

// A base with two scripts: a stack of scripts set back over each other keeps its numbers apart;
// scripts side by side and one script's glyphs run on as the page sets them.
TEST(PlainText, StackedScriptsNeverMakeOneNumber) {
    const struct {
        const wchar_t* base;
        const wchar_t* first;
        float firstRaise;
        const wchar_t* second;
        float secondRaise, secondX;
        const wchar_t* text;
    } cases[] = {
        {L"A", L"0,1", -2, L"1,39", 4, 92, L"A0,1 1,39"},       // index under an exponent, stacked
        {L"units", L"1", 3, L"72", -2, 91, L"units1 72"},       // a fraction's halves
        {L"CrO", L"4", -2, L"2\u2013", 4, 96, L"CrO42\u2013"},  // side by side: as the page
        {L"10", L"4", 3, L"2", -2, 96, L"1042"},            // side by side after a flat exponent
        {L"g", L"e", -2, L"\u03c32", 4, 92, L"ge\u03c32"},  // letters make no number
        {L"x", L"2", 3, L"3", 3, 91, L"x23"},               // one script's glyphs
    };
    for (const auto& c : cases) {
        auto* line = new CTextLine(kKindLine);
        line->children.push_back(MakeWord(c.base, 72, 72, 20, 12, {L"Times", 10}));
        auto* first = MakeWord(c.first, 92, 70, 4, 6, {L"Times", 6});
        first->raise = c.firstRaise;
        auto* second = MakeWord(c.second, c.secondX, 70, 4, 6, {L"Times", 6});
        second->raise = c.secondRaise;
        line->children.push_back(first);
        line->children.push_back(second);
        PageBuilder b;
        b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
        auto page = b.Release();
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.text) + L"\r\n\r\n")
            << std::wstring(c.text).size();
    }
}

// A paragraph's lines join with a blank, but a word broken by a hyphen at a line's end, after
// a letter or a digit, runs on and keeps its hyphen on the page.
TEST(PlainText, LineEndHyphenAfterALetterJoinsWithoutABlank) {
    const struct {
        const wchar_t* first;
        const wchar_t* joined;
    } cases[] = {
        {L"the adver-", L"the adver-tisements"},
        {L"the \x0434\x043E-", L"the \x0434\x043E-tisements"},
        {L"soft adver\x00AD", L"soft adver\x00ADtisements"},
        {L"pages 10-", L"pages 10-tisements"},
        {L"a dash -", L"a dash - tisements"},
        {L"no hyphen", L"no hyphen tisements"},
    };
    for (const auto& c : cases) {
        PageBuilder b;
        auto* paragraph = MakeContainer(
            kKindParagraph, {MakeTextLine(c.first, 72, 72), MakeTextLine(L"tisements", 72, 90)});
        b.AddItem(MakeContainer(kKindBlock, {paragraph}));
        auto page = b.Release();
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.joined) + L"\r\n\r\n");
    }
}

// A one-paragraph page of the lines given.
std::unique_ptr<CTextPage> ParagraphPage(std::initializer_list<const wchar_t*> lines) {
    CTextLine* paragraph = MakeContainer(kKindParagraph, {});
    float y = 72;
    for (const wchar_t* line : lines) {
        paragraph->members.push_back(MakeTextLine(line, 72, y));
        y += 18;
    }
    PageBuilder b;
    b.AddItem(MakeContainer(kKindBlock, {paragraph}));
    return b.Release();
}

// A line of contents, a number after dotted leaders, ends its line in the text; a title that
// runs on, a line of dots without a number, a number without leaders and a word broken at the
// line's end join the next line as before.
TEST(PlainText, ContentsLineEndsItsLine) {
    const struct {
        std::initializer_list<const wchar_t*> lines;
        const wchar_t* text;
    } cases[] = {
        {{L"2.1 Options . . . . . . . 13", L"2.2 Install paths . . . . . . . 15", L"2.3 Search"},
         L"2.1 Options . . . . . . . 13\r\n2.2 Install paths . . . . . . . 15\r\n2.3 Search"},
        {{L"2.4 A title that runs", L"on . . . . . . . 18", L"2.5 Next"},
         L"2.4 A title that runs on . . . . . . . 18\r\n2.5 Next"},
        {{L"Sign here . . . . . . . .", L"Date"}, L"Sign here . . . . . . . . Date"},
        {{L"see page 13", L"for more"}, L"see page 13 for more"},
        {{L"Dots . . . . . . . 7", L"and wrap-", L"ped"}, L"Dots . . . . . . . 7\r\nand wrap-ped"},
        // Entries whose number follows a lone middle dot, each a line of its own.
        {{L"Arguments \u00B7 11", L"Param\u00E8tres \u00B7 12", L"Suite"},
         L"Arguments \u00B7 11\r\nParam\u00E8tres \u00B7 12\r\nSuite"},
        {{L"a list \u00B7 of words", L"and 3 more"}, L"a list \u00B7 of words and 3 more"},
    };
    for (const auto& c : cases) {
        auto page = ParagraphPage(c.lines);
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.text) + L"\r\n\r\n") << c.text;
    }
}

// A page number set well apart from its entry, as a contents page without leaders sets it,
// ends its line; one a word space away joins the next line as prose does.
TEST(PlainText, NumberFarFromItsEntryEndsItsLine) {
    const struct {
        float shift;
        const wchar_t* text;
    } cases[] = {
        {0, L"Conventions syntaxiques 3 Descriptions des commandes 3"},
        {20, L"Conventions syntaxiques 3\r\nDescriptions des commandes 3"},
    };
    for (const auto& c : cases) {
        auto page = ParagraphPage({L"Conventions syntaxiques 3", L"Descriptions des commandes 3"});
        auto* block = static_cast<CTextLine*>(page->items.front());
        auto* paragraph = static_cast<CTextLine*>(block->members.front());
        auto* first = static_cast<CTextLine*>(paragraph->members.front());
        first->children.back()->x += c.shift;
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), std::wstring(c.text) + L"\r\n\r\n") << c.shift;
    }
}

// The hyphen of a word broken at a line's end goes where the job's text also holds the word
// whole, on any page and in any case, and stays where it never does; the file is cut at the
// finish, after the page that tells.
TEST(PlainText, JobDropsTheHyphenOfWordsItAlsoHoldsWhole) {
    TempFolder work, out;
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatText;
    s.outputPath = out / "out.txt";
    s.workFolder = work.path();
    s.pages = {1, 2};
    ASSERT_TRUE(writer.Begin(s));
    auto first = ParagraphPage({L"\x00E9t\x00E9 infor-", L"mation, sub-", L"identifier 32-",
                                L"bit chacha20-", L"poly1305 \x00E9t\x00E9 pre\x2010", L"cedence"});
    writer.WritePage(*first, 1);
    auto second = ParagraphPage({L"More Information and precedence."});
    writer.WritePage(*second, 2);
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(docxtest::ReadFile(s.outputPath),
              "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9 information, sub-identifier 32-bit "
              "chacha20-poly1305 \xC3\xA9t\xC3\xA9 precedence\r\n\r\n"
              "More Information and precedence.\r\n\r\n");
}

// A hyphen after or before a digit stays though the job holds the joined number ("Table 13");
// the page headers the writer prints are no evidence, for numbers ("Page 12") or words ("Page").
TEST(PlainText, JobKeepsNumbersAndTakesNoEvidenceFromItsPageHeaders) {
    TempFolder work, out;
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatText;
    s.outputPath = out / "out.txt";
    s.workFolder = work.path();
    s.showPageNumber = true;
    s.pages = {1, 12};
    ASSERT_TRUE(writer.Begin(s));
    auto first = ParagraphPage({L"pages 1-", L"3 and steps 1-", L"2 of ISO-", L"8859 on a pa-",
                                L"ge, Table 13 and ISO8859 and an infor-", L"mation"});
    writer.WritePage(*first, 1);
    auto second = ParagraphPage({L"More information."});
    writer.WritePage(*second, 12);
    ASSERT_TRUE(writer.Finish());
    const std::string stars(28, '*');
    EXPECT_EQ(docxtest::ReadFile(s.outputPath),
              "\xEF\xBB\xBF" + stars + " Page 1" + stars +
                  "\r\npages 1-3 and steps 1-2 of ISO-8859 on a pa-ge, Table 13 and ISO8859 and an "
                  "information\r\n\r\n" +
                  stars + " Page 12" + stars + "\r\nMore information.\r\n\r\n");
}

TEST(PlainText, VerticalTextBoxWordsApartByTheirGapDownThePage) {
    for (const int rotation : {90, 270}) {
        auto* line = new CTextLine(kKindLine);
        const float step = rotation == 270 ? 24 : -24;
        // Touching pieces of one word, then a word 12 points on.
        line->children.push_back(MakeWord(L"AB", 72, 200, 12, 24, {L"Mincho", 12}));
        line->children.push_back(MakeWord(L"CD", 72, 200 + step, 12, 24, {L"Mincho", 12}));
        line->children.push_back(MakeWord(L"EF", 72, 200 + 3 * step, 12, 24, {L"Mincho", 12}));
        FitBoxToChildren(*line);
        PageBuilder b;
        b.AddTextBox(MakeTextBox(line, rotation));
        auto page = b.Release();
        EXPECT_EQ(WriteOcrTextPage(*page, 1, false), L"ABCD EF\r\n") << rotation;
    }
}

TEST(PlainText, JobWritesOneByteOrderMarkReplacingAnOldFile) {
    TempFolder work, out;
    const std::string path = out / "out.txt";
    ASSERT_TRUE(AppendUtf8TextFile(path, L"old"));
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatText;
    s.outputPath = path;
    s.workFolder = work.path();
    s.pages = {1, 2};
    ASSERT_TRUE(writer.Begin(s));
    auto page = TextPage();
    writer.WritePage(*page, 1);
    writer.WritePage(*page, 2);
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(docxtest::ReadFile(path),
              "\xEF\xBB\xBF"
              "a b c\r\n\r\nside note\r\na b c\r\n\r\nside note\r\n");
}

TEST(PlainText, JobWithoutTextWritesNoFile) {
    TempFolder work, out;
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatText;
    s.outputPath = out / "out.txt";
    s.workFolder = work.path();
    s.pages = {1};
    ASSERT_TRUE(writer.Begin(s));
    CTextPage empty;
    writer.WritePage(empty, 1);
    EXPECT_TRUE(writer.Finish());
    EXPECT_FALSE(docxtest::Exists(s.outputPath));
}

// The job's folder is its own fresh staging folder: page files are named by their place in
// the job, and a name someone else put there is never written through.
TEST(PageImages, NamedByJobPositionNeverThroughAPlantedName) {
    const auto& jpeg = SampleJpeg();
    for (const bool planted : {false, true}) {
        SCOPED_TRACE(planted ? "planted" : "fresh");
        TempFolder work, out;
        if (planted) {
            ASSERT_TRUE(WriteNarrowFile(out / "2.jpeg", "someone else's", {}));
        }
        CDocxWriter writer(DocxVariant::kOcrPages);
        DocxJobSettings s;
        s.format = kFormatPageImages;
        s.outputPath = out.path();
        s.workFolder = work.path();
        s.pages = {3, 5};
        ASSERT_TRUE(writer.Begin(s));
        for (int n = 1; n <= 2; ++n) {
            CTextPage page;
            page.imagePath = work / ("render" + std::to_string(n) + ".jpg");
            ASSERT_TRUE(WriteBytesToFile(page.imagePath, jpeg.data(), jpeg.size(), {}));
            const std::string rendered = page.imagePath;
            writer.WritePage(page, n);
            EXPECT_FALSE(docxtest::Exists(rendered));
        }
        EXPECT_EQ(writer.Finish(), !planted);
        EXPECT_EQ(docxtest::ReadFile(out / "1.jpeg"), std::string(jpeg.begin(), jpeg.end()));
        EXPECT_EQ(docxtest::ReadFile(out / "2.jpeg"),
                  planted ? std::string("someone else's") : std::string(jpeg.begin(), jpeg.end()));
    }
}

TEST(PageImages, MissingPageImageFailsTheJob) {
    TempFolder work, out;
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatPageImages;
    s.outputPath = out.path();
    s.workFolder = work.path();
    s.pages = {1};
    ASSERT_TRUE(writer.Begin(s));
    CTextPage page;
    writer.WritePage(page, 1);
    EXPECT_FALSE(writer.Finish());
}

}  // namespace
