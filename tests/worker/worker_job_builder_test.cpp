// Building a job the way the main window does: output names, page ranges, per-format fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "worker/job_builder.h"

namespace fs = std::filesystem;

namespace {

// Checks how a conversion request becomes a job: the output name still free in a folder, the base
// name taken from the input path, the page range text and the page list, then the job's fields and
// the lookup tables. The fixture gives each output name test a real, empty folder, because the
// expected names depend on what already exists on disk. The other tests compare plain values and
// create no files.
class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test may run in a process of its own at the same time as the others.
        folder_ = fs::path(::testing::TempDir()) /
                  ("job_builder_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed skips TearDown, and an a.docx left over from it would turn the
        // first expected name into a(1).docx.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Make(OutputFormat format) {
        return MakeOutputPath(folder_.string(), "/some/where/a.pdf", format);
    }

    fs::path folder_;
};

TEST_F(OutputPathTest, AddsANumberWhileTheNameIsTaken) {
    // Each pass creates the file it was just given, so the next call finds one more name taken and
    // moves on to the next number.
    for (const char* expected : {"a.docx", "a(1).docx", "a(2).docx"}) {
        const std::string path = Make(kFormatDocx);
        EXPECT_EQ(path, (folder_ / expected).string());
        std::ofstream(path) << "x";
    }
    fs::create_directory(folder_ / "a.rtf");  // a folder takes a file's name too
    EXPECT_EQ(Make(kFormatRtf), (folder_ / "a(1).rtf").string());
}

TEST_F(OutputPathTest, FolderFormatsAreNamedButNotMade) {
    // An output that is a folder gets the bare base name without an extension.
    EXPECT_EQ(Make(kFormatCsv), (folder_ / "a").string());
    EXPECT_FALSE(fs::exists(folder_ / "a")) << "the job makes its output when it is done";
    fs::create_directory(folder_ / "a");
    EXPECT_EQ(Make(kFormatPageImages), (folder_ / "a(1)").string());
    // A file in the way of a folder output moves the name on too.
    std::ofstream(folder_ / "a(1)") << "x";
    // By now "a" is a folder and "a(1)" a file; both count as taken, so the number goes to 2.
    EXPECT_EQ(Make(kFormatHtml), (folder_ / "a(2)").string());
}

TEST(InputBaseName, DropsOnlyAPdfExtension) {
    EXPECT_EQ(InputBaseName("/x/report.pdf"), "report");
    EXPECT_EQ(InputBaseName("/x/REPORT.PDF"), "REPORT");
    EXPECT_EQ(InputBaseName("/x/notes.txt"), "notes.txt");
    // A name that is nothing but the extension is kept whole, as dropping it would leave an empty
    // base name.
    EXPECT_EQ(InputBaseName("/x/.pdf"), ".pdf");
}

TEST(ValidatePageRange, AcceptsAscendingNumbersAndRuns) {
    for (const char* range :
         {"", "all pages", "ALL PAGES", "1,3-5,10", "1-3,5-7", "10", "2-2", "1,3-3,4"}) {
        EXPECT_TRUE(ValidatePageRange(range, 10)) << range;
    }
    // Against 10 pages these break the order (3,2 and 3-2), the bounds 1 to 10 (0 and 11), the ban
    // on repeats (3,3 and 2-2,2) or the syntax; the last one has too many digits for a 64-bit
    // integer.
    for (const char* range : {"3,2", "0", "11", "1 ,2", "1,,2", "1,", ",1", "4-5-6", "3,3", "2-2,2",
                              "3-2", "0-0", "a", "99999999999999999999"}) {
        EXPECT_FALSE(ValidatePageRange(range, 10)) << range;
    }
}

TEST(BuildPageList, FollowsTheTextInOrder) {
    EXPECT_EQ(BuildPageList(30, "1,3-5,19"), (std::vector<int32_t>{1, 3, 4, 5, 19}));
    // The list follows the text even past the page count: one page and "2-4" still give 2, 3, 4.
    // The cut to the page count shows in BuildConvertJob.
    EXPECT_EQ(BuildPageList(1, "2-4"), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(BuildPageList(3, "All Pages"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(BuildPageList(5, "3-3"), (std::vector<int32_t>{3}));
    EXPECT_TRUE(BuildPageList(0, "").empty());
}

TEST(BuildConvertJob, FillsOnlyTheFieldsOfTheFormat) {
    ConvertRequest request;
    request.inputPath = "/in/\xE6\x8A\xA5\xE5\x91\x8A.pdf";  // 报告.pdf
    request.fileId = 4;
    request.pageCount = 5;
    request.pageRange = "2-3";
    request.userPassword = "u";
    request.ocr = true;
    request.ocrLanguage = 3;
    request.imageDpi = 150;
    request.tableMethod = 1;
    request.sheetFlags = {1, 1, 0, 0};
    request.showPageNumber = true;

    CConvertJob docx = BuildConvertJob(request, "/out/x.docx");
    // The title is the input's base name decoded from UTF-8, so six bytes become two wide
    // characters.
    EXPECT_EQ(docx.title, L"\u62A5\u544A");
    EXPECT_EQ(docx.pages, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(docx.fileId, 4);
    EXPECT_TRUE(docx.ocr);
    EXPECT_EQ(docx.ocrLanguage, "deu");
    EXPECT_TRUE(docx.userPassword.empty());  // not an encrypted file
    // The request carries 150, 1 and true for these three fields, but they belong to other formats
    // and keep their defaults here.
    EXPECT_EQ(docx.imageSize, 0);
    EXPECT_EQ(docx.tableMethod, 0);
    EXPECT_FALSE(docx.showPageNumber);
    EXPECT_TRUE(docx.honourAutoDetect);

    request.encrypted = true;
    request.format = kFormatPageImages;
    CConvertJob images = BuildConvertJob(request, "/out/x");
    // The request still asks for OCR; page images drop it.
    EXPECT_FALSE(images.ocr);
    EXPECT_EQ(images.imageSize, 150);
    EXPECT_EQ(images.userPassword, "u");

    request.format = kFormatCsv;
    CConvertJob csv = BuildConvertJob(request, "/out/x");
    EXPECT_EQ(csv.tableMethod, 1);
    EXPECT_EQ(csv.sheetOptions, (std::array<uint8_t, 4>{1, 1, 0, 0}));

    request.format = kFormatText;
    EXPECT_TRUE(BuildConvertJob(request, "/out/x.txt").showPageNumber);

    request.format = kFormatEpub;
    request.epubBlankLines = false;
    CConvertJob epub = BuildConvertJob(request, "/out/x.epub");
    EXPECT_FALSE(epub.ocr);
    EXPECT_FALSE(epub.epubBlankLines);
    EXPECT_TRUE(epub.epubKeepImages);
}

TEST(BuildConvertJob, TakesAtMostThePageCount) {
    ConvertRequest request;
    request.pageCount = 2;
    request.pageRange = "1-2";
    EXPECT_EQ(BuildConvertJob(request, "o").pages, (std::vector<int32_t>{1, 2}));
    // A range that was never validated names more pages than the document has.
    request.pageRange = "1-5";
    // "1-5" lists five pages and the page count of 2 keeps the first two.
    EXPECT_EQ(BuildConvertJob(request, "o").pages, (std::vector<int32_t>{1, 2}));
    request.pageCount = 0;
    request.pageRange = "";
    EXPECT_TRUE(BuildConvertJob(request, "o").pages.empty());
}

TEST(FormatTables, NameEveryFormat) {
    EXPECT_EQ(FormatName(kFormatHtml), "Html");
    EXPECT_EQ(FormatExtension(kFormatDoc), ".doc");
    EXPECT_EQ(FormatExtension(kFormatCsv), "");
    EXPECT_EQ(FormatName(static_cast<OutputFormat>(11)), "");
    EXPECT_EQ(OcrLanguageCode(9), "swe");
    // Index 0 is a real language, so an unknown code has to be told by -1.
    EXPECT_EQ(OcrLanguageIndex("nld"), 0);
    EXPECT_EQ(OcrLanguageIndex("xx"), -1);
}

}  // namespace
