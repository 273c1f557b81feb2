// The plain-text job writes each page's text as the page comes, never holding the whole text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "docx_test_files.h"
#include "model/output_format.h"
#include "support/file_size_limit.h"
#include "support/page_builder.h"
#include "util/file_helpers.h"
#include "writers/docx/docx_writer.h"

namespace {

using namespace testkit;
using docxtest::TempFolder;

const std::string kBom = "\xEF\xBB\xBF";

// One block of one paragraph of one line.
std::unique_ptr<CTextPage> LinePage(const std::wstring& text) {
    // The text becomes a single word whatever it holds, so an empty string still gives a page with
    // one line, unlike a page without items.
    PageBuilder b;
    b.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeLine({MakeWord(text, 72, 72, 40, 12)})})}));
    return b.Release();
}

class PlainTextStream : public ::testing::Test {
protected:
    bool Begin(std::vector<int32_t> pages) {
        DocxJobSettings s;
        s.format = kFormatText;
        s.outputPath = path_;
        s.workFolder = work_.path();
        s.pages = std::move(pages);
        return writer_.Begin(s);
    }
    // The page is a temporary that is destroyed when the statement ends, so the writer cannot go
    // on using it after WritePage returns.
    void Write(const std::wstring& text, int n) { writer_.WritePage(*LinePage(text), n); }

    TempFolder work_, out_;
    // Built from out_, so it has to be declared after it. The writer comes last and is therefore
    // destroyed before the folders it works in.
    const std::string path_ = out_ / "out.txt";
    CDocxWriter writer_{DocxVariant::kOcrPages};
};

TEST_F(PlainTextStream, EachPageIsInTheFileOnceWritten) {
    ASSERT_TRUE(Begin({1, 2, 3}));
    Write(L"first", 1);
    // Read before Finish: the text must already be on disk, after a single byte order mark.
    EXPECT_EQ(docxtest::ReadFile(path_), kBom + "first\r\n\r\n");
    Write(L"", 2);  // a line without text still ends
    Write(L"\x00e9t\x00e9", 3);
    EXPECT_EQ(docxtest::ReadFile(path_), kBom + "first\r\n\r\n\r\n\r\n\xC3\xA9t\xC3\xA9\r\n\r\n");
    ASSERT_TRUE(writer_.Finish());
    EXPECT_EQ(docxtest::ReadFile(path_), kBom + "first\r\n\r\n\r\n\r\n\xC3\xA9t\xC3\xA9\r\n\r\n");
}

TEST_F(PlainTextStream, TheFileIsMadeAtTheFirstTextAndEndsAtTheFirstNul) {
    ASSERT_TRUE(WriteNarrowFile(path_, "old", {}));
    ASSERT_TRUE(Begin({1, 2, 3}));
    writer_.WritePage(*std::make_unique<CTextPage>(), 1);
    EXPECT_EQ(docxtest::ReadFile(path_), "old");  // nothing replaced before there is text
    // The length is given because the constructor would otherwise stop at the NUL and the page
    // would hold just "a".
    Write(std::wstring(L"a\0b", 3), 2);
    Write(L"after", 3);
    ASSERT_TRUE(writer_.Finish());
    // The NUL cuts off the rest of its page, line ends included, and the page after it as well.
    EXPECT_EQ(docxtest::ReadFile(path_), kBom + "a");
}

TEST_F(PlainTextStream, AbortRemovesTheFileOfTheJob) {
    ASSERT_TRUE(Begin({1, 2}));
    Write(L"first", 1);
    ASSERT_TRUE(docxtest::Exists(path_));
    writer_.Abort();
    EXPECT_FALSE(docxtest::Exists(path_));
}

TEST_F(PlainTextStream, AFileThatCannotBeMadeFailsTheJob) {
    DocxJobSettings s;
    s.format = kFormatText;
    s.outputPath = out_ / "missing/out.txt";
    s.workFolder = work_.path();
    s.pages = {1};
    // Begin succeeds although the folder is missing, since the file is made only at the first
    // text. The failure is reported by Finish.
    ASSERT_TRUE(writer_.Begin(s));
    Write(L"text", 1);
    EXPECT_FALSE(writer_.Finish());
    EXPECT_FALSE(docxtest::Exists(s.outputPath));
}

// A page lost once fails the file, though the pages after it reach it.
TEST_F(PlainTextStream, APageLostOnceFailsTheFileForGood) {
    ASSERT_TRUE(Begin({1, 2, 3}));
    {
        testkit::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        // 20000 one-byte letters exceed the limit of 4096 bytes, so this page cannot be written
        // whole. The limit covers this page alone, and the later ones are written without it.
        Write(std::wstring(20000, L'a'), 1);
    }
    Write(L"second", 2);
    Write(L"third", 3);
    EXPECT_FALSE(writer_.Finish());
    EXPECT_FALSE(docxtest::Exists(path_));
}

}  // namespace
