// The seams the writers and the GUI rely on: a job and a preview build at once, jobs with
// their own work folders, writers that throw, keep pages or are cancelled, and EPUB pictures
// that cannot be written.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "conversion/page_builds.h"
#include "engine/document/pdf_converter.h"
#include "engine/text/text_measure.h"
#include "support/fake_measure.h"
#include "worker/convert_worker.h"
#include "worker/worker_fakes.h"

namespace fs = std::filesystem;
using namespace workertest;
using nsPDFData::CTextPage;

namespace {

// A writer whose calls a test scripts: each may write the output, throw or keep pages.
class ScriptedWriter : public CJobWriter {
public:
    struct Script {
        std::mutex mutex;
        std::vector<WriterOptions> begins;
        std::vector<bool> folderExistedAtBegin;
        int aborts = 0;
        int finishes = 0;
        int throwOnPage = 0;  // page position that throws; 0 none
        bool keepsPages = false;
        std::vector<std::unique_ptr<CTextPage>> kept;
        std::vector<int> keptNumbers;
        std::function<void(int n)> onPage;
    };

    explicit ScriptedWriter(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    bool Begin(const WriterOptions& options) override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        script_->begins.push_back(options);
        script_->folderExistedAtBegin.push_back(fs::is_directory(options.workFolder));
        output_ = options.outputPath;
        std::ofstream(output_) << "partial";
        return true;
    }
    void WritePage(CTextPage&, int n) override {
        if (script_->onPage) script_->onPage(n);
        if (n == script_->throwOnPage) throw std::runtime_error("writer failed");
        std::ofstream(output_, std::ios::app) << "page " << n << "\n";
    }
    bool KeepsPages() const override { return script_->keepsPages; }
    void KeepPage(std::unique_ptr<CTextPage> page, int n) override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        script_->kept.push_back(std::move(page));
        script_->keptNumbers.push_back(n);
    }
    bool Finish() override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        ++script_->finishes;
        return true;
    }
    void Abort() override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        ++script_->aborts;
    }

private:
    std::shared_ptr<Script> script_;
    std::string output_;
};

JobWriterSet ScriptedWriters(const std::shared_ptr<ScriptedWriter::Script>& script) {
    JobWriterSet writers;
    for (auto& writer : writers) writer = std::make_unique<ScriptedWriter>(script);
    return writers;
}

class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::path(::testing::TempDir()) / ("seams_" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    CConvertJob Job(const std::string& input, const std::string& output,
                    std::vector<int32_t> pages) {
        CConvertJob job;
        job.inputPath = DataFile(input);
        job.outputPath = (folder_ / output).string();
        job.format = kFormatDocx;
        job.pages = std::move(pages);
        job.fileId = 1;
        return job;
    }

    fs::path folder_;
    std::shared_ptr<ScriptedWriter::Script> script_ = std::make_shared<ScriptedWriter::Script>();
};

// A batch converts on the worker while a preview converter builds and searches pages of the
// same file on another thread: each converter has its own context and capture state, and the
// engine's shared caches are locked.
TEST_F(SeamsTest, AJobAndAPreviewBuildRunAtOnceOverTheSameFile) {
    StatusLog status;
    CConvertWorker worker(status.Callback(), RecordingWriters(std::make_shared<WriterLog>()));
    worker.Start(nullptr, "");
    const std::string file = "graphics/links_pictures.pdf";
    worker.Enqueue({Job(file, "batch.docx", {1, 2, 1, 2})});

    std::unique_ptr<CPdfConverter> preview = CPdfConverter::ConstructForPreview();
    preview->options.measureText = testkit::FakeMeasure;
    ASSERT_EQ(OpenDocument(*preview, DataFile(file), "", ""), 2);
    for (int round = 0; round < 3; ++round) {
        for (int page = 1; page <= 2; ++page) {
            EXPECT_NE(BuildPageText(*preview, page), nullptr);
            EXPECT_NE(DetectPageTables(*preview, page), nullptr);
            EXPECT_NE(RenderPageBitmap(*preview, page, 36), nullptr);
        }
    }
    ConvertStatus result;
    ASSERT_TRUE(status.WaitForResult(result));
    EXPECT_EQ(result.state, kStateDone);
    worker.Stop();
}

// Dark pixels of a page render: text drawn as text, not a blank page.
int DarkPixels(const nsPDFData::PageImage& image) {
    int dark = 0;
    for (int64_t i = 0; i + 2 < image.byteCount; i += 4)
        if (image.pixels[i] < 96 && image.pixels[i + 1] < 96 && image.pixels[i + 2] < 96) ++dark;
    return dark;
}

// A text page rendered for the preview while the batch converts other text pages keeps its
// text.
TEST_F(SeamsTest, APreviewRenderKeepsItsTextWhileAJobConverts) {
    std::unique_ptr<CPdfConverter> preview = CPdfConverter::ConstructForPreview();
    preview->options.measureText = testkit::FakeMeasure;
    const std::string file = "epub/long_book.pdf";
    ASSERT_GT(OpenDocument(*preview, DataFile(file), "", ""), 10);
    std::unique_ptr<nsPDFData::PageImage> alone = RenderPageBitmap(*preview, 1, 92);
    ASSERT_NE(alone, nullptr);
    const int expected = DarkPixels(*alone);
    ASSERT_GT(expected, 100);

    StatusLog status;
    CConvertWorker worker(status.Callback(), RecordingWriters(std::make_shared<WriterLog>()));
    worker.Start(nullptr, "");
    std::vector<int32_t> pages;
    for (int page = 1; page <= 60; ++page) pages.push_back(page);
    worker.Enqueue({Job(file, "batch.docx", pages)});
    for (int round = 0; round < 20; ++round) {
        std::unique_ptr<nsPDFData::PageImage> shown = RenderPageBitmap(*preview, 1 + round % 3, 92);
        ASSERT_NE(shown, nullptr);
        if (round % 3 == 0) EXPECT_EQ(DarkPixels(*shown), expected) << "round " << round;
    }
    ConvertStatus result;
    ASSERT_TRUE(status.WaitForResult(result));
    EXPECT_EQ(result.state, kStateDone);
    worker.Stop();
}

// Two workers (the batch and, say, a second window) run jobs at the same moment: each job has
// a work folder of its own, made before its begin call and removed after its end.
TEST_F(SeamsTest, JobsAtOnceGetTheirOwnWorkFolders) {
    std::atomic<int> inside{0};
    script_->onPage = [&inside](int n) {
        if (n != 1) return;
        // Both jobs wait here until the other has begun too, so their folders coexist.
        ++inside;
        for (int i = 0; i < 2000 && inside < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    StatusLog first, second;
    CConvertWorker one(first.Callback(), ScriptedWriters(script_));
    CConvertWorker two(second.Callback(), ScriptedWriters(script_));
    one.Start(nullptr, "");
    two.Start(nullptr, "");
    one.Enqueue({Job("converter_base.pdf", "one.docx", {1, 2})});
    two.Enqueue({Job("converter_base.pdf", "two.docx", {1, 2})});
    ConvertStatus a, b;
    ASSERT_TRUE(first.WaitForResult(a));
    ASSERT_TRUE(second.WaitForResult(b));
    EXPECT_EQ(a.state, kStateDone);
    EXPECT_EQ(b.state, kStateDone);
    EXPECT_EQ(inside, 2);
    ASSERT_EQ(script_->begins.size(), 2u);
    const std::string folderOne = script_->begins[0].workFolder;
    const std::string folderTwo = script_->begins[1].workFolder;
    EXPECT_FALSE(folderOne.empty());
    EXPECT_NE(folderOne, folderTwo);
    EXPECT_EQ(script_->folderExistedAtBegin, (std::vector<bool>{true, true}));
    EXPECT_FALSE(fs::exists(folderOne));
    EXPECT_FALSE(fs::exists(folderTwo));
}

TEST_F(SeamsTest, AThrowingWriterFailsItsJobAndTheNextJobRuns) {
    script_->throwOnPage = 2;
    StatusLog status;
    CConvertWorker worker(status.Callback(), ScriptedWriters(script_));
    worker.Prepare(nullptr, "");
    const CConvertJob job = Job("converter_base.pdf", "thrown.docx", {1, 2, 3});
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, job), kStateFailed);
    EXPECT_EQ(script_->aborts, 1);
    EXPECT_EQ(script_->finishes, 0);
    EXPECT_FALSE(fs::exists(job.outputPath));
    EXPECT_FALSE(fs::exists(script_->begins.back().workFolder));

    script_->throwOnPage = 0;
    const CConvertJob next = Job("converter_base.pdf", "next.docx", {1});
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, next), kStateDone);
    EXPECT_TRUE(fs::exists(next.outputPath));
    EXPECT_EQ(script_->aborts, 1);
}

TEST_F(SeamsTest, ACancelMidJobLeavesNoOutput) {
    StatusLog status;
    CConvertWorker worker(status.Callback(), ScriptedWriters(script_));
    CConvertWorker* self = &worker;
    script_->onPage = [self](int n) {
        if (n == 2) self->Cancel();
    };
    worker.Start(nullptr, "");
    const CConvertJob job = Job("converter_base.pdf", "cancelled.docx", {1, 2, 3, 4});
    worker.Enqueue({job});
    ConvertStatus result;
    ASSERT_TRUE(status.WaitForResult(result));
    worker.Stop();
    EXPECT_EQ(result.state, kStateCancelled);
    EXPECT_FALSE(fs::exists(job.outputPath));
    EXPECT_EQ(script_->aborts, 1);
    EXPECT_EQ(script_->finishes, 0);
}

TEST_F(SeamsTest, NoWriterBeginsForADocumentThatDoesNotOpen) {
    CConvertWorker worker({}, ScriptedWriters(script_));
    worker.Prepare(nullptr, "");
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, Job("converter_not_a_pdf.pdf", "none.docx", {1})),
              kStateFailed);
    EXPECT_TRUE(script_->begins.empty());
    EXPECT_EQ(script_->aborts, 0);
}

// Workbooks keep their pages until the finish call: they get each page to own, numbered by
// its place in the job, and every page outlives the areas and the document it came from.
TEST_F(SeamsTest, AWriterThatKeepsPagesOwnsThem) {
    script_->keepsPages = true;
    CConvertWorker worker({}, ScriptedWriters(script_));
    worker.Prepare(nullptr, "");
    CConvertJob job = Job("converter_base.pdf", "kept.xlsx", {2, 4});
    job.format = kFormatXlsx;
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, job), kStateDone);
    EXPECT_EQ(script_->keptNumbers, (std::vector<int>{1, 2}));
    ASSERT_EQ(script_->kept.size(), 2u);
    for (const auto& page : script_->kept) {
        EXPECT_FLOAT_EQ(page->w, 595);
        EXPECT_TRUE(page->imageAreas.empty());
    }
}

// The EPUB writer makes the image folder in its begin call; a writer that leaves it missing
// stands for a folder that cannot be written: the book would lack its pictures, so the job
// fails instead of reporting success.
TEST_F(SeamsTest, EpubPicturesThatCannotBeWrittenFailTheJob) {
    CConvertWorker worker({}, ScriptedWriters(script_));
    worker.Prepare(nullptr, "");
    CConvertJob job = Job("graphics/links_pictures.pdf", "book.epub", {1, 2});
    job.format = kFormatEpub;
    job.epubKeepImages = true;
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, job), kStateFailed);
    ASSERT_EQ(script_->begins.size(), 1u);
    const WriterOptions& options = script_->begins.front();
    EXPECT_EQ(options.imageFolder, options.workFolder + "/EPubDir/OEBPS/Images");
    EXPECT_EQ(script_->aborts, 1);
    EXPECT_FALSE(fs::exists(job.outputPath));
}

}  // namespace
