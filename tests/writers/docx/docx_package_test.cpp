/*
 * Checks the packing side of the Word writer at two levels. The first tests compare generated text
 * directly: the relationship list against strings built by Hyperlink and Picture, and the document
 * wrapper against a truth file. The DocxJob tests then run whole jobs, Begin, WritePage for each
 * page, then Finish, and look inside the resulting ZIP. There an outside Python script judges the
 * package as a whole, while single entries are read back for thumbnails, relationships and body
 * text. The fixture's two temporary folders keep working files apart from the output, so a test
 * can list what a job left beside its result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "docx_test_files.h"
#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "util/file_helpers.h"
#include "util/output_file.h"
#include "util/text_convert.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_writer.h"

namespace {

using namespace testkit;
using docxtest::TempFolder;

// These six entries open every expected list, so the first relationship a document adds itself is
// rId7. The comparison is exact, which makes the uneven blanks before the line breaks part of the
// expected text.
const std::wstring kHead =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> "
    L"\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    L"\n\t<Relationship Id=\"rId1\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    L"Target=\"styles.xml\" /> "
    L"\n\t<Relationship Id=\"rId2\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
    L"Target=\"settings.xml\" />"
    L"\n\t<Relationship Id=\"rId3\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/webSettings\" "
    L"Target=\"webSettings.xml\" />"
    L"\n\t<Relationship Id=\"rId4\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes\" "
    L"Target=\"footnotes.xml\" /> "
    L"\n\t<Relationship Id=\"rId5\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes\" "
    L"Target=\"endnotes.xml\" /> "
    L"\n\t<Relationship Id=\"rId6\" "
    L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
    L"Target=\"theme/theme1.xml\" /> ";

// The target goes in unchanged, so a caller passes it already escaped, with &amp; for an
// ampersand.
std::wstring Hyperlink(int id, const std::wstring& target) {
    return L"\n\t<Relationship Id=\"rId" + std::to_wstring(id) +
           L"\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           L"hyperlink\" Target=\"" +
           target + L"\" TargetMode=\"External\" />";
}

// One number serves as both id and file name: 7 gives rId7 and media/image/7.jpeg.
std::wstring Picture(int id) {
    const std::wstring n = std::to_wstring(id);
    return L"\n\t<Relationship Id=\"rId" + n +
           L"\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           L"image\" Target=\"media/image/" +
           n + L".jpeg\" />";
}

TEST(DocxPackage, RelationshipTexts) {
    EXPECT_EQ(DocumentRelationshipsText({}, false), kHead + L"\n</Relationships>");
    // Ids follow the position in the list, starting at 7. The three equal picture entries are not
    // merged but get 7, 9 and 10, with the hyperlink taking 8 between them. A picture's own target
    // text does not show up in the output.
    const std::vector<DocxRelationship> list = {
        {kRelationshipPicture, L"image"},
        {kRelationshipWeb, L"http://a.example/?x=1&y=2"},
        {kRelationshipPicture, L"image"},
        {kRelationshipPicture, L"image"},
    };
    EXPECT_EQ(DocumentRelationshipsText(list, false),
              kHead + Picture(7) + Hyperlink(8, L"http://a.example/?x=1&amp;y=2") + Picture(9) +
                  Picture(10) + L"\n</Relationships>");
}

TEST(DocxPackage, LinkTargetPrefixes) {
    const struct {
        int kind;
        const wchar_t* target;
        bool ocr;
        const wchar_t* written;
    } cases[] = {
        {kRelationshipMail, L"a@b.example", false, L"mailto:a@b.example"},
        {kRelationshipMail, L"mailto:a@b.example", true, L"mailto:a@b.example"},
        {kRelationshipWeb, L"www.example.org", false, L"www.example.org"},
        {kRelationshipWeb, L"www.example.org", true, L"http://www.example.org"},
        {kRelationshipWeb, L"http://example.org", true, L"http://example.org"},
        // a target with its own scheme keeps it
        {kRelationshipWeb, L"https://example.org", true, L"https://example.org"},
        {kRelationshipWeb, L"ftp://example.org", true, L"ftp://example.org"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentRelationshipsText({{c.kind, c.target}}, c.ocr),
                  kHead + Hyperlink(7, c.written) + L"\n</Relationships>")
            << c.target;
    }
    // an entry of another kind uses its id up and writes nothing
    EXPECT_EQ(DocumentRelationshipsText({{9, L"x"}, {kRelationshipPicture, L""}}, false),
              kHead + Picture(8) + L"\n</Relationships>");
}

// The document part's head and tail, with nothing between them, stand in a truth file.
TEST(DocxPackage, EmptyBodyDocument) {
    const std::string truth =
        docxtest::ReadFile(docxtest::SourceFolder() + "/tests/data/docx/empty_body_document.xml");
    // ReadFile returns an empty string for a file it cannot open, so this separates a missing
    // truth file from a wrong document.
    ASSERT_FALSE(truth.empty());
    EXPECT_EQ(WideToUtf8(WrapDocumentBody(L"")), truth);
}

class DocxJob : public ::testing::Test {
protected:
    // The program folder is the source tree because the job takes its templates from
    // Resource/DocxRes there. Tests change single fields of the result to provoke failures.
    DocxJobSettings Settings(std::vector<int32_t> pages) {
        DocxJobSettings s;
        s.format = kFormatDocx;
        s.outputPath = out / "out.docx";
        s.workFolder = work.path();
        s.programFolder = docxtest::SourceFolder();
        s.pages = std::move(pages);
        s.measureText = FakeMeasure;
        return s;
    }

    // Nests the line as block, column, line, which is the shape FirstLine walks back down.
    static std::unique_ptr<CTextPage> TextPage(const std::wstring& text) {
        PageBuilder b;
        CTextLine* line = MakeTextLine(text, 72, 72);
        auto* column = MakeContainer(kKindParagraph, {line});
        b.AddItem(MakeContainer(kKindBlock, {column}));
        return b.Release();
    }

    // The casts and front() calls are unchecked, so this fits pages built by TextPage, where each
    // level has exactly one member.
    static CTextLine& FirstLine(CTextPage& page) {
        auto* block = static_cast<CTextLine*>(page.items.front());
        auto* column = static_cast<CTextLine*>(block->members.front());
        return *static_cast<CTextLine*>(column->members.front());
    }

    // Standard error is merged into the report, so a message from the script or from Python itself
    // fails the test even when the exit status is 0. The path stands in single quotes and must not
    // contain one.
    bool PackageChecks(const std::string& path) {
        std::string report;
        const int rc = docxtest::Run(
            std::string("/usr/bin/python3 ") + CHECK_PACKAGE + " --kind docx '" + path + "' 2>&1",
            &report);
        EXPECT_EQ(report, "");
        return rc == 0;
    }

    // Members are destroyed in reverse order, so the writer goes before the folders it works in.
    TempFolder work;
    TempFolder out;
    CDocxWriter writer{DocxVariant::kTextPages};
};

TEST_F(DocxJob, EmptyJobHasAnEmptyBodyAndFixedRelationshipsOnly) {
    ASSERT_TRUE(writer.Begin(Settings({})));
    ASSERT_TRUE(writer.Finish());
    // No page offers an image here, so the package keeps the template's thumbnail byte for byte.
    EXPECT_EQ(
        docxtest::ZipEntry(out / "out.docx", "docProps/thumbnail.jpeg"),
        docxtest::ReadFile(docxtest::SourceFolder() + "/Resource/DocxRes/docProps/thumbnail.jpeg"));
    const std::string document = docxtest::ZipEntry(out / "out.docx", "word/document.xml");
    EXPECT_NE(document.find("\n<w:body>\n</w:body>"), std::string::npos);
    const std::string rels = docxtest::ZipEntry(out / "out.docx", "word/_rels/document.xml.rels");
    // rId6 is the last fixed relationship; an rId7 would mean the job added one without having any
    // page.
    EXPECT_NE(rels.find("rId6"), std::string::npos);
    EXPECT_EQ(rels.find("rId7"), std::string::npos);
    EXPECT_TRUE(PackageChecks(out / "out.docx"));
    EXPECT_FALSE(docxtest::Exists(writer.tempFolder()));
}

TEST_F(DocxJob, LinkedPagesMakeACheckedPackageThatPythonDocxReads) {
    ASSERT_TRUE(writer.Begin(Settings({2, 7})));
    auto first = TextPage(L"see page seven");
    CTextLine& line = FirstLine(*first);
    // The last child of the line gets the page link and the first the web link, so one line
    // carries both kinds.
    auto* link = static_cast<CTextWord*>(line.children.back());
    link->linkKind = nsPDFData::kLinkPage;
    link->linkTarget = L"7";
    auto* web = static_cast<CTextWord*>(line.children.front());
    web->linkKind = nsPDFData::kLinkWeb;
    web->linkTarget = L"https://example.org/a&b";
    first->textBoxes.push_back(
        MakeTextBox(MakeContainer(kKindParagraph, {MakeTextLine(L"boxed", 300, 400)})));
    // The second argument counts 1, 2 through the job, whose settings list pages 2 and 7, while
    // the link above names its target as page 7.
    writer.WritePage(*first, 1);
    auto second = TextPage(L"page seven");
    writer.WritePage(*second, 2);
    ASSERT_TRUE(writer.Finish());
    EXPECT_TRUE(PackageChecks(out / "out.docx"));

    // python-docx leaves hyperlink runs out of Paragraph.text: read every w:t of a paragraph
    std::string text;
    ASSERT_EQ(docxtest::Run("/usr/bin/python3 -c \"import docx; d = docx.Document('" +
                                (out / "out.docx") +
                                "'); print('|'.join(''.join(t.text for t in p._p.xpath('.//w:t')) "
                                "for p in d.paragraphs if p._p.xpath('.//w:t')))\"",
                            &text),
              0);
    // The text box paragraph comes before the line of the page, each paragraph ends in a blank,
    // and the final line break is Python's print.
    EXPECT_EQ(text, "boxed |see page seven |page seven \n");
    const std::string rels = docxtest::ZipEntry(out / "out.docx", "word/_rels/document.xml.rels");
    EXPECT_NE(rels.find("Target=\"https://example.org/a&amp;b\""), std::string::npos);
}

TEST_F(DocxJob, MissingTemplatesFailTheBegin) {
    DocxJobSettings s = Settings({1});
    // The output folder is empty at this point, so it holds no templates to start from.
    s.programFolder = out.path();
    EXPECT_FALSE(writer.Begin(s));
}

TEST_F(DocxJob, UnwritableOutputFailsAndLeavesNoFile) {
    DocxJobSettings s = Settings({1});
    s.outputPath = out / "missing/out.docx";
    // Begin succeeds although the output's folder does not exist; the failure surfaces at Finish.
    ASSERT_TRUE(writer.Begin(s));
    auto page = TextPage(L"lost");
    writer.WritePage(*page, 1);
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(docxtest::Exists(s.outputPath));
    std::string listing;
    // The -A option also lists names starting with a dot, so a hidden leftover would show up too.
    docxtest::Run("ls -A '" + out.path() + "'", &listing);
    EXPECT_EQ(listing, "");
}

TEST_F(DocxJob, OldOutputIsReplacedAndThumbnailTakesThePageImage) {
    ASSERT_TRUE(WriteNarrowFile(out / "out.docx", "old", {}));
    const std::string image = work / "page1.jpg";
    const auto& jpeg = SampleJpeg();
    ASSERT_TRUE(WriteBytesToFile(image, jpeg.data(), jpeg.size(), {}));
    ASSERT_TRUE(writer.Begin(Settings({1})));
    auto page = TextPage(L"new");
    page->imagePath = image;
    writer.WritePage(*page, 1);
    // Clearing the path before Finish means the thumbnail must come from what WritePage already
    // took, not from the page object.
    page->imagePath.clear();
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(docxtest::ZipEntry(out / "out.docx", "docProps/thumbnail.jpeg"),
              std::string(jpeg.begin(), jpeg.end()));
    EXPECT_TRUE(PackageChecks(out / "out.docx"));
}

// The package is packed into the staging file the job made, never into a second file renamed
// over it: a job killed while it packs leaves that one entry, and no other name, in the folder.
TEST_F(DocxJob, PacksIntoTheStagingFileItself) {
    int error = 0;
    const std::string staging = MakeStagingOutput(out.path(), false, error);
    ASSERT_FALSE(staging.empty()) << error;
    struct stat made {};
    // The inode is noted before the job runs, to be compared after it.
    ASSERT_EQ(::stat(staging.c_str(), &made), 0);
    DocxJobSettings s = Settings({1});
    s.outputPath = staging;
    ASSERT_TRUE(writer.Begin(s));
    auto page = TextPage(L"packed");
    writer.WritePage(*page, 1);
    ASSERT_TRUE(writer.Finish());
    struct stat packed {};
    ASSERT_EQ(::stat(staging.c_str(), &packed), 0);
    // Writing in place keeps the inode, whereas renaming another file over this name would bring
    // in that file's inode.
    EXPECT_EQ(packed.st_ino, made.st_ino);
    EXPECT_TRUE(StagingOutputIsWhole(staging));
    std::string listing;
    docxtest::Run("ls -A '" + out.path() + "'", &listing);
    // ls prints bare names, one to a line, so the expected listing is the part after the last
    // slash plus a line break.
    EXPECT_EQ(listing, staging.substr(staging.rfind('/') + 1) + "\n");
    EXPECT_TRUE(PackageChecks(staging));
    RemoveStagingOutput(staging, false);
}

TEST_F(DocxJob, OcrVariantWritesDocxOfItsLines) {
    // The variant is fixed at construction, so this test makes its own writer and leaves the
    // fixture's unused.
    CDocxWriter ocr(DocxVariant::kOcrPages);
    ASSERT_TRUE(ocr.Begin(Settings({1})));
    auto page = TextPage(L"scanned words");
    ocr.WritePage(*page, 1);
    ASSERT_TRUE(ocr.Finish());
    // The word stands alone in its w:t element, so the OCR variant has split the line into words.
    EXPECT_NE(docxtest::ZipEntry(out / "out.docx", "word/document.xml").find("<w:t>scanned</w:t>"),
              std::string::npos);
    EXPECT_TRUE(PackageChecks(out / "out.docx"));
}

}  // namespace
