// Whole books: valid for epubcheck, links across files, pictures, memory per file, and the
// failures that must leave no file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "support/sample_jpeg.h"
#include "writers/epub/epub_book.h"

using namespace epubtest;

namespace {

// True for a file and a folder alike, so the tests use it for the book and for the work folder.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Where epubcheck or Java is not installed the check is skipped and the test goes on. The do-while
// wrapper makes the macro a single statement, usable after an if without braces.
#define EXPECT_VALID_BOOK(path)                     \
    do {                                            \
        if (EpubcheckAvailable()) {                 \
            EXPECT_EQ(EpubcheckProblems(path), ""); \
        }                                           \
    } while (0)

// Page n of a book whose page 1 links to its last page, its last page back to page 1 and page
// 60 to page 55; every page has a picture beside its paragraph.
void LinkedPage(PageBuilder& page, int32_t n, int32_t last) {
    CTextLine* text = Line(L"Page " + std::to_wstring(n) + L" text", 72, 300);
    // A target of 0 means that the page gets no link. In a book of 121 pages, page 1 leads to 121,
    // page 121 to 1 and page 60 to 55.
    const int32_t target = n == 1 ? last : n == last ? 1 : n == 60 ? 55 : 0;
    if (target > 0) LinkLine(*text, kLinkPage, std::to_wstring(target), n);
    CTextLine* web = Line(L"web link", 72, 320);
    LinkLine(*web, kLinkWeb, L"https://example.com/a b?x=1&y=2");
    CTextLine* mail = Line(L"mail", 72, 340);
    LinkLine(*mail, kLinkMail, L"someone@example.com");
    AddBlock(page, {Paragraph({text}), Paragraph({web}), Paragraph({mail})});
    page.AddImage(Picture(n, 72, 100, 50, 50));
}

TEST(EpubBook, LinksReachTheirPageAnchorsAcrossFiles) {
    Book book;
    // 121 pages make three files of 50, 50 and 21 pages, so the links between page 1 and page 121
    // cross from the first file to the third and back.
    const int32_t pages = 121;
    ASSERT_TRUE(book.Begin(pages, L"Linked & pictured"));
    book.writer.SetBlankLines(false);
    book.AddPictureFile(0);
    for (int32_t n = 1; n <= pages; ++n) book.AddPictureFile(n);
    for (int32_t n = 1; n <= pages; ++n) {
        book.WritePages(n, n, [&](PageBuilder& page, int32_t at) { LinkedPage(page, at, pages); });
        // A file's page texts go once it is written.
        const size_t held = n <= 100 ? (n - 1) % 50 + 1 : n - 100;
        // Texts pile up within a file and drop to none when its last page is in: page 49 leaves
        // 49, page 50 leaves 0, page 60 leaves 10 and page 121, the last of all, leaves 0. Memory
        // therefore grows with the size of a file and not of the book.
        EXPECT_EQ(book.writer.HeldPageTexts(), n % 50 == 0 || n == pages ? 0u : held) << n;
    }
    ASSERT_TRUE(book.writer.Finish()) << book.writer.Error();
    const std::string first = book.Part("OEBPS/Text/1.html");
    const std::string second = book.Part("OEBPS/Text/2.html");
    const std::string third = book.Part("OEBPS/Text/3.html");
    EXPECT_NE(first.find("<a href=\"3.html#p121\">Page 1 text</a>"), std::string::npos);
    EXPECT_NE(third.find("<a href=\"1.html#p1\">Page 121 text</a>"), std::string::npos);
    // A link within one file names the file as well. Page 55 is in the second file, as that one
    // starts at page 51.
    EXPECT_NE(second.find("<a href=\"2.html#p55\">Page 60 text</a>"), std::string::npos);
    EXPECT_NE(first.find("<a id=\"p1\"></a>"), std::string::npos);
    EXPECT_NE(second.find("<a id=\"p55\"></a>"), std::string::npos);
    EXPECT_NE(third.find("<a id=\"p121\"></a>"), std::string::npos);
    // The blank in the address becomes %20 and the ampersand &amp;, as the address has to be valid
    // both as a URL and as an XML attribute.
    EXPECT_NE(first.find("<a href=\"https://example.com/a%20b?x=1&amp;y=2\">web link</a>"),
              std::string::npos);
    EXPECT_NE(first.find("<a href=\"mailto:someone@example.com\">mail</a>"), std::string::npos);
    EXPECT_VALID_BOOK(book.output);
}

// A word broken at a line's end loses its hyphen when the book also holds it whole, even in a
// later file; a word the book never holds whole keeps it. The book stays valid.
TEST(EpubBook, HyphenOfAWordTheBookHoldsWholeGoesAcrossFiles) {
    Book book;
    const int32_t pages = 71;  // two files
    ASSERT_TRUE(book.Begin(pages));
    // Without blank lines a page ends right after its last line break, which the check on page 50
    // further down relies on.
    book.writer.SetBlankLines(false);
    book.WritePages(1, pages, [&](PageBuilder& page, int32_t n) {
        if (n == 1) {
            // Two words are broken at line ends. "infor-" and "mation" join because the last page
            // holds the word, there with a capital letter. "sub-" and "identifier" keep the
            // hyphen, as the book has no "subidentifier".
            AddBlock(page, {Paragraph({Line(L"the infor-", 72, 72), Line(L"mation sub-", 72, 84),
                                       Line(L"identifier ends", 72, 96)})});
        } else if (n == pages) {
            // Page 71 is in the second file, so whether page 1 keeps its hyphen depends on text
            // that comes after the whole first file.
            AddBlock(page, {Paragraph({Line(L"Information here", 72, 72)})});
        } else {
            AddBlock(page, {Paragraph({Line(L"Page " + std::to_wstring(n), 72, 72)})});
        }
    });
    ASSERT_TRUE(book.writer.Finish()) << book.writer.Error();
    const std::string first = book.Part("OEBPS/Text/1.html");
    EXPECT_NE(first.find("the information sub-identifier ends<br/>"), std::string::npos) << first;
    EXPECT_NE(first.find("\t\t<a id=\"p50\"></a>\n\t\tPage 50<br/>\n\t</div>"), std::string::npos);
    EXPECT_NE(book.Part("OEBPS/Text/2.html").find("Information here"), std::string::npos);
    EXPECT_VALID_BOOK(book.output);
}

TEST(EpubBook, RangeOfTwoPagesDropsLinksLeavingIt) {
    Book book;
    // The job holds the document's pages 3 and 5, which become places 1 and 2 in the book.
    ASSERT_TRUE(book.Begin(std::vector<int32_t>{3, 5}));
    book.WritePages(1, 2, [](PageBuilder& page, int32_t n) {
        // Link targets are document page numbers. Page 5 is the book's second page, so this link
        // has to lead to p2.
        CTextLine* in = Line(L"to five", 72, 72);
        LinkLine(*in, kLinkPage, L"5", 1);
        CTextLine* out = Line(L"to four", 72, 100);
        LinkLine(*out, kLinkPage, L"4", 2);
        AddBlock(page, {Paragraph({in}), Paragraph({out})});
        (void)n;
    });
    ASSERT_TRUE(book.writer.Finish());
    const std::string text = book.Part("OEBPS/Text/1.html");
    EXPECT_NE(text.find("<a href=\"1.html#p2\">to five</a>"), std::string::npos);
    // Page 4 is not in the job. Its link goes but the words stay, as plain text at the start of
    // the line.
    EXPECT_NE(text.find("\t\tto four<br/>"), std::string::npos);
    EXPECT_VALID_BOOK(book.output);
}

TEST(EpubBook, BookWithoutPicturesAfterOneWithListsNone) {
    Book book;
    ASSERT_TRUE(book.Begin(1));
    book.AddPictureFile(0);
    book.AddPictureFile(1);
    book.WritePages(1, 1,
                    [](PageBuilder& page, int32_t) { page.AddImage(Picture(1, 72, 72, 50, 50)); });
    ASSERT_TRUE(book.writer.Finish());
    EXPECT_NE(book.Part("OEBPS/content.opf").find("Images/1.jpg"), std::string::npos);
    EXPECT_VALID_BOOK(book.output);

    // The same writer, the next job: no pictures, no cover.
    ::unlink(book.output.c_str());
    ASSERT_TRUE(book.Begin(2));
    book.WritePages(1, 2);
    ASSERT_TRUE(book.writer.Finish());
    const std::string opf = book.Part("OEBPS/content.opf");
    // A search for the bare extension covers the cover too, both its meta element and its manifest
    // item. The first job had a cover and a picture, so anything carried over to the second would
    // show here.
    EXPECT_EQ(opf.find(".jpg"), std::string::npos) << opf;
    EXPECT_EQ(book.writer.ImageCounter(), 0);
    EXPECT_VALID_BOOK(book.output);
}

TEST(EpubBook, CancelledJobLeavesNothingForTheNext) {
    Book book;
    ASSERT_TRUE(book.Begin(3));
    book.AddPictureFile(1);
    book.WritePages(1, 2);
    book.writer.Abort();
    // The work folder's name may be empty once the job is aborted. The check then falls back on
    // the folder's usual place in the scratch folder, so that it doesn't test an empty path.
    EXPECT_FALSE(Exists(book.writer.WorkFolder().empty() ? book.scratch / "EPubDir"
                                                         : book.writer.WorkFolder()));
    EXPECT_FALSE(Exists(book.output));
    ASSERT_TRUE(book.Begin(1));
    // The new job has one page where the cancelled one had written two, so a page text or a
    // picture left behind would turn up in the checks that follow.
    book.WritePages(1, 1);
    ASSERT_TRUE(book.writer.Finish());
    const std::string text = book.Part("OEBPS/Text/1.html");
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    EXPECT_EQ(text.find("Page 2"), std::string::npos);
    EXPECT_EQ(book.Part("OEBPS/content.opf").find(".jpg"), std::string::npos);
}

TEST(EpubBook, ControlCharactersAndAwkwardTitleGiveAValidBook) {
    Book book;
    ASSERT_TRUE(book.Begin(1, L"R&D <notes> \"draft\""));
    book.WritePages(1, 1, [](PageBuilder& page, int32_t) {
        // Most control characters and U+FFFF are not allowed in XML 1.0, not even as escapes, so
        // they have to be dropped. The blanks beside them stay and keep the words apart.
        CTextLine* line = Line(L"bell\x07 tab\x0B form\x0C nul\xFFFF & <b>", 72, 72);
        // The hex escape ends before the q, which is no hex digit. The control character is
        // dropped from the address and the blank becomes %20.
        LinkLine(*line, kLinkWeb, L"http://example.org/\x01q r");
        // The second paragraph has nothing but control characters, so no text is left of it.
        AddBlock(page, {Paragraph({line}), Paragraph({Line(L"\x02\x03", 72, 100)})});
    });
    ASSERT_TRUE(book.writer.Finish());
    const std::string text = book.Part("OEBPS/Text/1.html");
    EXPECT_NE(text.find(">bell tab form nul &amp; &lt;b&gt;</a>"), std::string::npos) << text;
    EXPECT_NE(text.find("href=\"http://example.org/q%20r\""), std::string::npos);
    // The shell returns the exit code of the last command in the pipe. 0 therefore means that
    // xmllint read the page as well-formed XML.
    EXPECT_EQ(ziptest::RunCommand("unzip -p " + ziptest::Quote(book.output) +
                                  " OEBPS/Text/1.html | xmllint --noout -")
                  .code,
              0);
    EXPECT_VALID_BOOK(book.output);
}

// A JPEG of about 20 MB: the sample with comment segments of random bytes after its start.
std::vector<uint8_t> LargeJpeg() {
    const std::vector<uint8_t>& sample = SampleJpeg();
    // The first two bytes are the JPEG's start marker, which has to stay in front of the inserted
    // segments.
    std::vector<uint8_t> bytes(sample.begin(), sample.begin() + 2);
    // The fixed seed gives the same bytes on each run, and random bytes hardly compress.
    std::mt19937 random(7);
    while (bytes.size() < 20u * 1024 * 1024) {
        // FF FE opens a comment segment and FF FF is its length, 65535. That length counts its own
        // two bytes, which leaves 65533 for the data.
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        for (int i = 0; i < 65533; ++i) bytes.push_back(static_cast<uint8_t>(random()));
    }
    bytes.insert(bytes.end(), sample.begin() + 2, sample.end());
    return bytes;
}

TEST(EpubBook, TwentyMegabytePictureArrivesIntact) {
    Book book;
    ASSERT_TRUE(book.Begin(1));
    const std::vector<uint8_t> large = LargeJpeg();
    book.AddPictureFile(1, large);
    book.WritePages(
        1, 1, [](PageBuilder& page, int32_t) { page.AddImage(Picture(1, 72, 72, 400, 400)); });
    ASSERT_TRUE(book.writer.Finish());
    const std::string stored = book.Part("OEBPS/Images/1.jpg");
    // The sizes have to agree before the bytes are compared, because std::equal reads as many
    // bytes from the stored text as the large picture has.
    ASSERT_EQ(stored.size(), large.size());
    EXPECT_TRUE(std::equal(large.begin(), large.end(), stored.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
    EXPECT_VALID_BOOK(book.output);
}

TEST(EpubBook, JobWithoutPagesFailsClearly) {
    Book book;
    // An empty page list is refused at the start, and Finish has to fail as well when Begin did.
    EXPECT_FALSE(book.Begin(0));
    EXPECT_NE(book.writer.Error().find("no pages"), std::string::npos);
    EXPECT_FALSE(book.writer.Finish());
    EXPECT_FALSE(Exists(book.output));
}

TEST(EpubBook, UnwritableOutputFailsAndLeavesNoFile) {
    Book book;
    // Set before Begin, which hands the path to the writer. The folder "missing" is never made.
    book.output = book.scratch / "missing/book.epub";
    // Begin still succeeds with this path, so the failure comes when the book is finished, and the
    // work folder has to go even then.
    ASSERT_TRUE(book.Begin(1));
    book.WritePages(1, 1);
    EXPECT_FALSE(book.writer.Finish());
    EXPECT_FALSE(book.writer.Error().empty());
    EXPECT_FALSE(Exists(book.output));
    EXPECT_FALSE(Exists(book.scratch / "EPubDir"));
}

TEST(EpubBook, UnwritableTextFileFailsTheBook) {
    Book book;
    ASSERT_TRUE(book.Begin(2));
    // A plain file where the text folder should be: the XHTML file cannot be written.
    const std::string text = book.scratch / "EPubDir/OEBPS/Text";
    // rmdir removes nothing but an empty folder, so this also shows that Begin made the text
    // folder and has put no file in it yet.
    ASSERT_EQ(::rmdir(text.c_str()), 0);
    ziptest::WriteFile(text, std::string("not a folder"));
    // The failed write does not end the run of pages. The error is kept until Finish, which names
    // the file.
    book.WritePages(1, 2);
    EXPECT_FALSE(book.writer.Finish());
    EXPECT_NE(book.writer.Error().find("1.html"), std::string::npos);
    EXPECT_FALSE(Exists(book.output));
}

TEST(EpubBook, StoppedFinishPacksNoBook) {
    Book book;
    ASSERT_TRUE(book.Begin(2));
    book.WritePages(1, 2);
    // All pages are written by now, so the stop request can take effect in Finish alone.
    book.stop = true;
    EXPECT_FALSE(book.writer.Finish());
    // Stopped before listing and packing, not by a failed write.
    EXPECT_NE(book.writer.Error().find("cancelled"), std::string::npos) << book.writer.Error();
    EXPECT_FALSE(Exists(book.output));
    EXPECT_FALSE(Exists(book.scratch / "EPubDir"));
}

TEST(EpubBook, MissingPageFailsTheBook) {
    Book book;
    ASSERT_TRUE(book.Begin(3));
    // The job announced three pages and gets two. Finish has to refuse the book, not pack it with
    // a page left out.
    book.WritePages(1, 2);
    EXPECT_FALSE(book.writer.Finish());
    EXPECT_FALSE(Exists(book.output));
}

}  // namespace
