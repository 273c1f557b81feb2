// The package parts of a book byte for byte, the grouping of pages into files, the title's
// escaping and the book identifier.

#include <gtest/gtest.h>

#include <set>

#include "support/sample_jpeg.h"
#include "writers/epub/book_identifier.h"
#include "writers/epub/epub_book.h"
#include "writers/epub/epub_files.h"
#include "writers/epub/epub_text.h"
#include "writers/epub/xhtml_page.h"

using namespace epubtest;

namespace {

std::string Utf8(const std::wstring& text) {
    return std::string(text.begin(), text.end());  // identifiers are ASCII
}

// The full toc.ncx expected for a book. The title must already be escaped, and the id is given
// without its "urn:uuid:" prefix. The one navigation point leads to the first text file.
std::string Ncx(const std::string& id, const std::string& title) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\"\n"
           "\t\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
           "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n"
           "\t<head>\n"
           "\t\t<meta name=\"dtb:uid\" content=\"urn:uuid:" +
           id +
           "\" />\n"
           "\t\t<meta name=\"dtb:depth\" content=\"0\" />\n"
           "\t\t<meta name=\"dtb:totalPageCount\" content=\"0\" />\n"
           "\t\t<meta name=\"dtb:maxPageNumber\" content=\"0\" />\n"
           "\t</head>\n"
           "<docTitle>\n"
           "\t<text>" +
           title +
           "</text>\n"
           "</docTitle>\n"
           "<navMap>\n"
           "<navPoint id=\"navPoint-1\" playOrder=\"1\">\n"
           "\t<navLabel>\n"
           "\t\t<text>begin</text>\n"
           "\t</navLabel>\n"
           "\t<content src=\"Text/1.html\" />\n"
           "</navPoint>\n"
           "</navMap>\n"
           "</ncx>";
}

// Stops in the middle of the identifier element, so that Opf can append the book's id and close
// it.
const char kOpfHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<package version=\"2.0\" unique-identifier=\"BookId\" "
    "xmlns=\"http://www.idpf.org/2007/opf\">\n"
    "\t<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:opf=\"http://www.idpf.org/2007/opf\">\n"
    "\t\t<dc:identifier opf:scheme=\"UUID\" id=\"BookId\">urn:uuid:";

// The full content.opf expected for a book with a single text file. A cover shows up in two
// places, as a meta element after the title and as the manifest's last item, and neither is
// followed by a line break. The picture items go between the text file and the cover, each
// bringing its own line break. The version and the modification date are fixed text here, so the
// writer has to give these same values whenever the test runs.
std::string Opf(const std::string& id, const std::string& title, bool cover,
                const std::string& pictureItems) {
    return kOpfHead + id +
           "</dc:identifier>\n"
           "\t\t<dc:language>en</dc:language>\n"
           "\t\t<dc:title>" +
           title + "</dc:title>\n" +
           (cover ? "\t\t<meta name=\"cover\" content=\"cover.jpg\" />" : "") +
           "\t\t<meta name=\"Quorvel Paginor version\" content=\"5.2.0\" />\n"
           "\t\t<dc:date opf:event=\"modification\" "
           "xmlns:opf=\"http://www.idpf.org/2007/opf\">2016-12-09</dc:date>\n"
           "\t</metadata>\n"
           "\t<manifest>\n"
           "\t\t<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
           "\t\t<item id=\"x1.html\" href=\"Text/1.html\" "
           "media-type=\"application/xhtml+xml\"/>\n" +
           pictureItems +
           (cover ? "\t\t<item id=\"cover.jpg\" href=\"Images/cover.jpg\" "
                    "media-type=\"image/jpeg\"/>"
                  : "") +
           "\t</manifest>\n"
           "\t<spine toc=\"ncx\">\n"
           "\t\t<itemref idref=\"x1.html\"/>\n"
           "\t</spine>\n"
           "</package>";
}

// The id has an "x" in front because an XML id may not start with a digit; the file name in href
// keeps the bare number.
std::string PictureItem(int n) {
    const std::string k = std::to_string(n);
    return "\t\t<item id=\"x" + k + ".jpg\" href=\"Images/" + k +
           ".jpg\" media-type=\"image/jpeg\"/>\n";
}

// The numbers of the page anchors "<a id="pN"></a>" of an XHTML file, in order.
std::vector<int32_t> PageAnchors(const std::string& text) {
    const std::string open = "<a id=\"p";
    std::vector<int32_t> anchors;
    // The search goes on one character after the last match, and atoi stops at the quote that ends
    // the number.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
        anchors.push_back(std::atoi(text.c_str() + at + open.size()));
    return anchors;
}

// The form of a version-4 UUID in upper case: 8-4-4-4-12 digits, "4" and 8, 9, A or B in place.
bool IsUpperUuid4(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // Counted from 0, the hyphens of 8-4-4-4-12 fall on 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison catches both errors, a hyphen that is absent from its place and one that
        // stands elsewhere.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    // Character 14 opens the third group and holds the version, and character 19 opens the fourth
    // and holds the variant. In version 4 the variant digit is 8, 9, A or B.
    return id[14] == '4' && std::string("89AB").find(id[19]) != std::string::npos;
}

TEST(EpubPackage, OnePageBookPartsByteForByte) {
    Book book;
    ASSERT_TRUE(book.Begin(1, L"Report"));
    // Number 0 stands for cover.jpg. The file has to be in the image folder before Finish for the
    // cover to be listed.
    book.AddPictureFile(0);
    book.WritePages(1, 1);
    ASSERT_TRUE(book.writer.Finish()) << book.writer.Error();
    // The identifier is random, so the expected parts are built from the one this book got.
    const std::string id = Utf8(book.writer.BookId());

    const std::vector<std::string> entries = book.Entries();
    ASSERT_FALSE(entries.empty());
    // The EPUB container format wants the mimetype entry first in the archive and uncompressed, so
    // that a reader can tell the type from the first bytes.
    EXPECT_EQ(entries.front(), "mimetype");
    // grep -c prints how many lines say "Stored", so "0" would mean that the entry was compressed.
    EXPECT_NE(ziptest::RunCommand("unzip -v " + ziptest::Quote(book.output) +
                                  " mimetype | grep -c ' Stored '")
                  .output,
              "0\n");
    EXPECT_EQ(book.Part("mimetype"), "application/epub+zip");
    EXPECT_EQ(book.Part("META-INF/container.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<container version=\"1.0\" "
              "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
              "\t<rootfiles>\n"
              "\t\t<rootfile full-path=\"OEBPS/content.opf\" "
              "media-type=\"application/oebps-package+xml\"/>\n"
              "\t</rootfiles>\n"
              "</container>");
    EXPECT_EQ(book.Part("OEBPS/toc.ncx"), Ncx(id, "Report"));
    EXPECT_EQ(book.Part("OEBPS/content.opf"), Opf(id, "Report", true, ""));
    // Blank lines are on by default, which is why a second break follows the paragraph's own. The
    // anchor p1 comes before the page's content.
    EXPECT_EQ(book.Part("OEBPS/Text/1.html"),
              XhtmlPageHeader() +
                  "\t<body>\n\t<div>\n\t\t<a id=\"p1\"></a>\n\t\tPage 1<br/>\n<br/>\n"
                  "\t</div>\n\t</body>\n</html>");
}

TEST(EpubPackage, CoverIsListedOnlyWhenItWasWrittenAndPicturesInNumberOrder) {
    Book book;
    ASSERT_TRUE(book.Begin(1, L"Report"));
    // Pictures placed out of order: 3 placed last, 10 the highest.
    for (int n : {10, 2, 1, 3}) book.AddPictureFile(n);
    // The pictures go onto the page in the order 10, 2, 1, 3, so neither the order of placing nor
    // the position on the page matches the order of their numbers.
    book.WritePages(1, 1, [](PageBuilder& page, int32_t) {
        page.AddImage(Picture(10, 10, 10, 10, 10));
        page.AddImage(Picture(2, 30, 10, 10, 10));
        page.AddImage(Picture(1, 50, 10, 10, 10));
        page.AddImage(Picture(3, 70, 10, 10, 10));
    });
    ASSERT_TRUE(book.writer.Finish()) << book.writer.Error();
    // The counter holds the number of the picture placed last. It is neither the highest number,
    // 10, nor the count of pictures, 4.
    EXPECT_EQ(book.writer.ImageCounter(), 3);
    // The order is by number: 10 comes after 3, where sorting the names as text would put it right
    // after 1. No cover.jpg was written, so the list has none.
    EXPECT_EQ(book.Part("OEBPS/content.opf"),
              Opf(Utf8(book.writer.BookId()), "Report", false,
                  PictureItem(1) + PictureItem(2) + PictureItem(3) + PictureItem(10)));
}

TEST(EpubPackage, TitleIsEscapedInBothParts) {
    Book book;
    // The control character at the end is not allowed in XML and has to vanish, while the blank
    // before it stays.
    ASSERT_TRUE(book.Begin(1, L"Q&A <draft> \"one\" \x01"));
    book.WritePages(1, 1);
    ASSERT_TRUE(book.writer.Finish());
    const std::string title = "Q&amp;A &lt;draft&gt; &quot;one&quot; ";
    EXPECT_EQ(book.Part("OEBPS/toc.ncx"), Ncx(Utf8(book.writer.BookId()), title));
    EXPECT_NE(book.Part("OEBPS/content.opf").find("<dc:title>" + title + "</dc:title>"),
              std::string::npos);
    // Letters outside ASCII pass through unchanged; the markup characters are what gets replaced.
    EXPECT_EQ(EscapeEpubTitle(L"caf\u00E9 & co"), L"caf\u00E9 &amp; co");
}

TEST(EpubPackage, PagesGroupFiftyToAFileWithARestOfUpToTwentyJoiningTheLast) {
    struct Case {
        int32_t pages;
        std::vector<int32_t> files;  // pages in each XHTML file
    };
    // With 70 pages the rest after 50 is 20 and joins the first file, while with 71 it is 21 and
    // gets a file of its own. In the same way 120 gives 50 and 70, and 121 gives 50, 50 and 21.
    const Case cases[] = {{1, {1}},       {45, {45}},      {50, {50}},      {70, {70}},
                          {71, {50, 21}}, {100, {50, 50}}, {120, {50, 70}}, {121, {50, 50, 21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        Book book;
        ASSERT_TRUE(book.Begin(c.pages));
        // An empty function is not the same as none, which would write the default paragraph. The
        // pages stay without content, and each must still leave its anchor.
        book.WritePages(1, c.pages, [](PageBuilder&, int32_t) {});
        ASSERT_TRUE(book.writer.Finish()) << book.writer.Error();
        const std::string opf = book.Part("OEBPS/content.opf");
        int32_t first = 1;
        // Anchors run on across files: with 71 pages the second file starts at p51. That is why
        // first grows by the size of each file.
        for (size_t k = 1; k <= c.files.size(); ++k) {
            const std::string name = std::to_string(k) + ".html";
            const std::string text = book.Part("OEBPS/Text/" + name);
            const std::vector<int32_t> anchors = PageAnchors(text);
            ASSERT_EQ(anchors.size(), static_cast<size_t>(c.files[k - 1])) << name;
            EXPECT_EQ(anchors.front(), first) << name;
            first += c.files[k - 1];
            EXPECT_EQ(text.rfind("<?xml", 0), 0u) << name;
            // "</html>" is 7 characters long, so this says that it ends the file with nothing
            // after it.
            EXPECT_EQ(text.size() - text.rfind("</html>"), 7u) << name;
            EXPECT_NE(opf.find("<itemref idref=\"x" + name + "\"/>"), std::string::npos);
        }
        // The spine must not name one file more than expected.
        EXPECT_EQ(opf.find("<itemref idref=\"x" + std::to_string(c.files.size() + 1)),
                  std::string::npos);
        // The count worked out from the number of pages alone has to agree with the files really
        // written.
        EXPECT_EQ(EpubFileCount(c.pages), static_cast<int32_t>(c.files.size()));
    }
}

TEST(EpubPackage, BookIdentifierIsARandomVersion4UuidInUpperCase) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 20; ++i) {
        const std::wstring id = NewBookIdentifier();
        EXPECT_TRUE(IsUpperUuid4(Utf8(id))) << Utf8(id);
        seen.insert(id);
    }
    // A set drops duplicates, so 20 entries mean that no identifier came twice.
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
