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

TEST(PageImages, NamedByJobPositionReplacingOldFiles) {
    TempFolder work, out;
    ASSERT_TRUE(WriteNarrowFile(out / "1.jpeg", "old"));
    CDocxWriter writer(DocxVariant::kOcrPages);
    DocxJobSettings s;
    s.format = kFormatPageImages;
    s.outputPath = out.path();
    s.workFolder = work.path();
    s.pages = {3, 5};
    ASSERT_TRUE(writer.Begin(s));
    const auto& jpeg = SampleJpeg();
    for (int n = 1; n <= 2; ++n) {
        CTextPage page;
        page.imagePath = work / ("render" + std::to_string(n) + ".jpg");
        ASSERT_TRUE(WriteBytesToFile(page.imagePath, jpeg.data(), jpeg.size()));
        const std::string rendered = page.imagePath;
        writer.WritePage(page, n);
        EXPECT_FALSE(docxtest::Exists(rendered));
    }
    ASSERT_TRUE(writer.Finish());
    for (const char* name : {"1.jpeg", "2.jpeg"})
        EXPECT_EQ(docxtest::ReadFile(out / name), std::string(jpeg.begin(), jpeg.end())) << name;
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
