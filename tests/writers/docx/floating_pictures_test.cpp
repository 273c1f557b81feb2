#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docx_test_files.h"
#include "docx_text_checks.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "util/file_helpers.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/floating_pictures.h"
#include "writers/docx/page_body.h"
#include "writers/docx/vml_shapes.h"

namespace {

using namespace testkit;
using docxtest::TempFolder;

class FloatingPictures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDocxTempFolders(folder.path(), {})); }
    TempFolder folder;
    DocxLinks links;
};

TEST_F(FloatingPictures, FirstPictureIsSevenAndItsBytesAreKept) {
    std::unique_ptr<PageImage> image(MakeJpegImage(72, 144, 200.5f, 100));
    // In a group of the picture's box in twips, as the page's paths are.
    EXPECT_EQ(WriteFloatingPicture(*image, folder.path(), links, kVmlBehindText),
              L"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;margin-left:72.000pt;"
              L"margin-top:144.000pt;width:200.500pt;height:100.000pt;"
              L"mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
              L"z-index:-10\" coordorigin=\"1440,2880\" coordsize=\"4010,2000\">"
              L"\n\t\t\t<v:shape style=\"position:absolute;left:1440;top:2880;width:4010;"
              L"height:2000\" type=\"#_x0000_t75\" stroked=\"f\">"
              L"\n\t\t\t\t<v:imagedata r:id=\"rId7\" o:title=\"\"/>\n\t\t\t</v:shape>"
              L"\n\t\t</v:group>\n\t</w:pict>");
    ASSERT_EQ(links.relationships.size(), 1u);
    EXPECT_EQ(links.relationships[0].kind, kRelationshipPicture);
    const std::string bytes = docxtest::ReadFile(folder / "word/media/image/7.jpeg");
    EXPECT_EQ(bytes, std::string(SampleJpeg().begin(), SampleJpeg().end()));
}

TEST_F(FloatingPictures, PicturesAndHyperlinksShareOneNumbering) {
    links.AddRelationship(kRelationshipWeb, L"http://example.org");
    std::unique_ptr<PageImage> image(MakeJpegImage(0, 0, 10, 10));
    const std::wstring text = WriteFloatingPicture(*image, folder.path(), links, 0);
    EXPECT_NE(text.find(L"r:id=\"rId8\""), std::wstring::npos);
    EXPECT_NE(text.find(L"z-index:0\""), std::wstring::npos);
    EXPECT_TRUE(docxtest::Exists(folder / "word/media/image/8.jpeg"));
}

// The z-indexes of a text's drawings, in the order written.
std::vector<std::wstring> ZIndexes(const std::wstring& text) {
    std::vector<std::wstring> out;
    for (size_t at = text.find(L"z-index:"); at != std::wstring::npos;
         at = text.find(L"z-index:", at + 1))
        out.push_back(text.substr(at + 8, text.find_first_of(L";\"", at) - at - 8));
    return out;
}

// Shapes lie behind the text and pictures behind the text they overlap, but a picture on a
// filled table cell lies in front (the cell's fill is part of the text), and so does a rule the
// page drew over that picture; all in paint order: behind the text in groups, in front each
// alone at a z-index of its own.
TEST_F(FloatingPictures, OnAFilledCellTheyLieInFrontOfTheText) {
    PageBuilder b;
    CLogicTable* table = MakeGridTable({300, 400}, {72, 300}, true);
    table->cells.front()->fillValue = 1;
    b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {table})}));
    b.AddItem(MakeContainer(kKindBlock,
                            {MakeContainer(kKindParagraph, {MakeTextLine(L"text", 72, 72)})}));
    b.AddGraphic(MakeFilledRect(60, 60, 200, 40, {230, 230, 230}, 1));  // under the text
    b.AddImage(MakeJpegImage(200, 320, 50, 50, 3));                     // in the filled cell
    b.AddGraphic(MakeLinePath(180, 345, 280, 345, 1, {}, 4));           // over the picture
    b.AddImage(MakeJpegImage(400, 600, 50, 50, 5));                     // apart from all
    const std::wstring out = WriteDrawings(b.page(), folder.path(), 1, false, links);
    EXPECT_EQ(ZIndexes(out), (std::vector<std::wstring>{L"-10", L"1", L"2", L"3"}));
    EXPECT_EQ(docxtest::Count(out, L"<v:group"), 1u);
    EXPECT_LT(out.find(L"fillcolor"), out.find(L"rId7"));
    EXPECT_LT(out.find(L"rId7"), out.find(L"strokeweight"));
}

TEST_F(FloatingPictures, PictureWithoutBytesOrFileIsLeftOut) {
    PageImage empty;
    EXPECT_EQ(WriteFloatingPicture(empty, folder.path(), links, 0), L"");
    std::unique_ptr<PageImage> image(MakeJpegImage(0, 0, 10, 10));
    EXPECT_EQ(WriteFloatingPicture(*image, folder / "missing", links, 0), L"");
    EXPECT_TRUE(links.relationships.empty());
}

}  // namespace
