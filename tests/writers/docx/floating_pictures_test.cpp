#include <gtest/gtest.h>

#include <memory>

#include "docx_test_files.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "util/file_helpers.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/floating_pictures.h"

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
    EXPECT_EQ(WriteFloatingPicture(*image, folder.path(), links, true),
              L"\n\t<w:pict>\n\t\t<v:shape style=\"position:absolute;margin-left:72.000pt;"
              L"margin-top:144.000pt;width:200.500pt;height:100.000pt;"
              L"mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
              L"z-index:-10\" type=\"#_x0000_t75\" stroked=\"f\">"
              L"\n\t\t\t<v:imagedata r:id=\"rId7\" o:title=\"\"/>\n\t\t</v:shape>\n\t</w:pict>");
    ASSERT_EQ(links.relationships.size(), 1u);
    EXPECT_EQ(links.relationships[0].kind, kRelationshipPicture);
    const std::string bytes = docxtest::ReadFile(folder / "word/media/image/7.jpeg");
    EXPECT_EQ(bytes, std::string(SampleJpeg().begin(), SampleJpeg().end()));
}

TEST_F(FloatingPictures, PicturesAndHyperlinksShareOneNumbering) {
    links.AddRelationship(kRelationshipWeb, L"http://example.org");
    std::unique_ptr<PageImage> image(MakeJpegImage(0, 0, 10, 10));
    const std::wstring text = WriteFloatingPicture(*image, folder.path(), links, false);
    EXPECT_NE(text.find(L"r:id=\"rId8\""), std::wstring::npos);
    EXPECT_NE(text.find(L"z-index:0\""), std::wstring::npos);
    EXPECT_TRUE(docxtest::Exists(folder / "word/media/image/8.jpeg"));
}

TEST_F(FloatingPictures, PictureWithoutBytesOrFileIsLeftOut) {
    PageImage empty;
    EXPECT_EQ(WriteFloatingPicture(empty, folder.path(), links, false), L"");
    std::unique_ptr<PageImage> image(MakeJpegImage(0, 0, 10, 10));
    EXPECT_EQ(WriteFloatingPicture(*image, folder / "missing", links, false), L"");
    EXPECT_TRUE(links.relationships.empty());
}

}  // namespace
