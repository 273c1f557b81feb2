// OCR pages through page conversion and the job run: the text variant for plain text with no
// layout pass, the layout variant with fitted sizes for Word, the positioned layout for
// PowerPoint, an empty page in place of one that cannot be read, and no page image left
// behind by a finished job or one cancelled after a page or while the engine reads it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "conversion/page_conversion.h"
#include "engine/text/text_measure.h"
#include "model/output_format.h"
#include "ocr/ocr_truth.h"
#include "support/fake_measure.h"
#include "util/paths.h"
#include "worker/convert_worker.h"
#include "worker/worker_fakes.h"

namespace fs = std::filesystem;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// The page images of this process that are still on disk.
std::vector<std::string> PageImagesLeft() {
    std::vector<std::string> left;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(TempRoot(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("cpc", 0) == 0) left.push_back(name);
    }
    return left;
}

class OcrConversion : public ::testing::Test {
protected:
    void SetUp() override { InstallMeasureText(testkit::FakeMeasure); }
    void TearDown() override { InstallMeasureText(nullptr); }

    // Opens the English scan as an OCR job of `format`, set up as the job run does.
    void Open(OutputFormat format, const std::string& language = "eng") {
        converter_.options.format = format;
        converter_.options.layoutMode = 1;
        converter_.options.ocr = true;
        converter_.options.ocrLanguage = language;
        converter_.options.ocrDataPath = ProgramFolder() + "/";
        converter_.options.measureText = MeasureTextForOcr;
        ASSERT_EQ(OpenDocument(converter_, ocrtest::FixturePath("eng_scan.pdf"), "", ""), 1);
    }

    std::vector<std::wstring> ConvertedWords(CTextPage* page) {
        return ocrtest::WordTexts(ocrtest::PageWords(*page));
    }

    CPdfConverter converter_;
};

TEST_F(OcrConversion, PlainTextKeepsTheEngineBlocksWithoutALayoutPass) {
    Open(kFormatText);
    CTextPage* page = ConvertPage(converter_, 1);
    ASSERT_EQ(page, converter_.currentPage.get());
    EXPECT_FLOAT_EQ(page->w, 612);
    EXPECT_FLOAT_EQ(page->h, 792);
    EXPECT_GE(ocrtest::WordsInOrder(ConvertedWords(page), ocrtest::TruthWords("eng")), 0.98);
    // Blocks of paragraphs of lines, as the engine found them, and words without boxes.
    for (const CTextBase* block : page->items) EXPECT_EQ(block->kind, nsPDFData::kKindBlock);
    for (const CTextWord* word : ocrtest::PageWords(*page)) EXPECT_EQ(word->w, 0);
    // The image was read and removed.
    EXPECT_TRUE(PageImagesLeft().empty());
}

// Word pages: words set in Times New Roman at a size fitted to their box, then the flowing
// OCR layout.
TEST_F(OcrConversion, WordPagesAreSetInTimesNewRomanAndFlow) {
    Open(kFormatDocx);
    CTextPage* page = ConvertPage(converter_, 1);
    EXPECT_GE(ocrtest::WordsInOrder(ConvertedWords(page), ocrtest::TruthWords("eng")), 0.98);
    const auto words = ocrtest::PageWords(*page);
    ASSERT_FALSE(words.empty());
    for (const CTextWord* word : words) {
        EXPECT_EQ(word->font.sourceName, L"Times New Roman");
        EXPECT_GE(word->font.size, 5);
        EXPECT_LE(word->font.size, 72);
    }
    // After the flowing layout, blocks hold paragraphs of several lines.
    size_t lines = 0;
    for (const CTextBase* block : page->items) {
        for (const CTextBase* paragraph : dynamic_cast<const CTextLine&>(*block).members) {
            lines += dynamic_cast<const CTextLine&>(*paragraph).members.size();
        }
    }
    EXPECT_LT(page->items.size(), lines);
}

// Excel pages keep the engine's sizes from the row heights: 18 and 12 points printed.
TEST_F(OcrConversion, SpreadsheetPagesKeepTheEngineSizes) {
    Open(kFormatXlsx);
    CTextPage* page = ConvertPage(converter_, 1);
    const auto words = ocrtest::PageWords(*page);
    ASSERT_FALSE(words.empty());
    EXPECT_GE(ocrtest::WordsInOrder(ConvertedWords(page), ocrtest::TruthWords("eng")), 0.98);
    for (const CTextWord* word : words) {
        EXPECT_TRUE(word->font.sourceName.empty());
        EXPECT_NEAR(word->font.size, word->y < 100 ? 18 : 12, 2) << ocrtest::WordTexts({word})[0];
    }
}

// A page that cannot be read becomes an empty page with the same box and measure, which is the
// converter's current page; the page that failed is gone with its image.
TEST_F(OcrConversion, APageThatCannotBeReadBecomesAnEmptyPage) {
    Open(kFormatDocx, "xyz");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CTextPage* page = ConvertPage(converter_, 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Error during processing."), std::string::npos);
    EXPECT_NE(err.find("\"xyz\""), std::string::npos);
    ASSERT_EQ(page, converter_.currentPage.get());
    EXPECT_TRUE(page->items.empty());
    EXPECT_FLOAT_EQ(page->w, 612);
    EXPECT_FLOAT_EQ(page->h, 792);
    EXPECT_EQ(page->measureText, &MeasureTextForOcr);
    EXPECT_TRUE(PageImagesLeft().empty());
}

// The job run through the real page conversion, cancelled after the first page was written:
// no page image stays behind.
TEST_F(OcrConversion, ACancelledJobLeavesNoPageImage) {
    auto log = std::make_shared<workertest::WriterLog>();
    CConvertWorker worker({}, workertest::RecordingWriters(log));
    worker.Prepare(nullptr, ProgramFolder());
    log->onPage = [&worker](int) { worker.Cancel(); };
    CConvertJob job;
    job.inputPath = ocrtest::FixturePath("eng_scan.pdf");
    job.outputPath = (fs::path(::testing::TempDir()) / "ocr_cancelled.txt").string();
    job.format = kFormatText;
    job.pages = {1, 1};
    job.ocr = true;
    job.ocrLanguage = "eng";
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, job), kStateCancelled);
    EXPECT_EQ(log->PageCount(), 1);
    EXPECT_TRUE(PageImagesLeft().empty());
}

// Cancelled while the page image is on disk, that is while it is rendered or read: the job
// ends cancelled with no page written, and the image is gone.
TEST_F(OcrConversion, ACancelDuringRecognitionLeavesNoPageImage) {
    auto log = std::make_shared<workertest::WriterLog>();
    CConvertWorker worker({}, workertest::RecordingWriters(log));
    worker.Prepare(nullptr, ProgramFolder());
    CConvertJob job;
    job.inputPath = ocrtest::FixturePath("fra_scan.pdf");
    job.outputPath = (fs::path(::testing::TempDir()) / "ocr_cancelled_early.txt").string();
    job.format = kFormatText;
    job.pages = {1};
    job.ocr = true;
    job.ocrLanguage = "fra";
    std::atomic<bool> finished{false}, sawImage{false};
    std::thread watcher([&] {
        while (!finished) {
            if (!PageImagesLeft().empty()) {
                sawImage = true;
                worker.Cancel();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const int state = WorkerTestPeer::RunJob(worker, job);
    finished = true;
    watcher.join();
    ASSERT_TRUE(sawImage) << "the job ended before its page image was seen";
    EXPECT_EQ(state, kStateCancelled);
    EXPECT_EQ(log->PageCount(), 0);
    EXPECT_TRUE(PageImagesLeft().empty());
}

}  // namespace
