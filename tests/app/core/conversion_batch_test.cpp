// The batch in the window's core with the real worker thread: files submitted in turn, a
// cancel, late results, a stop in the middle of a job, and the page copies each job reads,
// freed when its result is handled.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "app/core/calyxo_core.h"
#include "app/core/conversion_batch.h"
#include "app/core/file_import.h"
#include "app/core/slow_job.h"
#include "engine/text/text_measure.h"
#include "support/fake_measure.h"
#include "util/file_helpers.h"
#include "util/paths.h"

using namespace apptest;

namespace {

// Records what the batch shows.
class FakeView : public BatchView {
public:
    void ShowRowStatus(int row, const std::wstring& text) override { rows[row] = text; }
    void SelectRow(int row) override { selected.push_back(row); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void BatchEnded(const std::vector<std::string>& files) override {
        ++ended;
        scanned = files;
    }
    void BatchCancelled() override { ++cancelled; }

    std::map<int, std::wstring> rows;
    std::vector<int> selected;
    std::vector<int> progress;
    std::vector<std::string> scanned;
    int ended = 0;
    int cancelled = 0;
};

class ConversionBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        folder_ = MakeTempFolder("batch-", {});
        ASSERT_FALSE(folder_.empty());
        MakeSlow(core_.Worker(), pages_);
        pages_.millisecondsPerPage = 5;
        core_.SetStatusListener([this](ConvertStatus status) {
            std::lock_guard<std::mutex> lock(mutex_);
            statuses_.push_back(status);
            arrived_.notify_all();
        });
        core_.Start(std::string());
    }
    void TearDown() override {
        core_.Shutdown();
        DeleteFolderTree(folder_);
    }

    CPdfFileItem& AddFile() {
        const std::string path = SamplePdf();
        auto item = MakeImportedItem(path, ProbePdfFile(path), 2);
        item->Id = core_.FileList().Count() + 1;
        CPdfFileItem& added = *item;
        core_.FileList().Append(std::move(item));
        return added;
    }

    // Takes the next status from the worker; false after the time-out.
    bool NextStatus(ConvertStatus& status, double seconds = 30) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!arrived_.wait_for(lock, std::chrono::duration<double>(seconds),
                               [this] { return !statuses_.empty(); }))
            return false;
        status = statuses_.front();
        statuses_.pop_front();
        return true;
    }

    // Hands statuses to the batch, as the window's thread does, until it is idle.
    bool RunToIdle() {
        ConvertStatus status;
        while (batch_.Converting()) {
            if (!NextStatus(status)) return false;
            batch_.OnStatus(status);
        }
        return true;
    }

    // Hands statuses over until the first result (done, failed or cancelled) is taken.
    ConvertStatus PumpToResult() {
        ConvertStatus status;
        while (NextStatus(status)) {
            if (status.state != kStateProgress) return status;
            batch_.OnStatus(status);
        }
        ADD_FAILURE() << "no result";
        return status;
    }

    std::string folder_;
    SlowPages pages_;
    CCalyxoCore core_{QuietWriters()};
    FakeView view_;
    CConversionBatch batch_{core_, view_};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<ConvertStatus> statuses_;
};

TEST_F(ConversionBatchTest, ConvertsEveryFileInTurnAndNamesThoseWithoutText) {
    for (int i = 0; i < 3; ++i) AddFile();
    batch_.Start(folder_);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(view_.ended, 1);
    EXPECT_EQ(pages_.converted, 15);
    // The slow converter gives empty pages, so every file is one without text.
    EXPECT_EQ(view_.scanned.size(), 3u);
    // Each job that is done leaves its output (empty from the quiet writers), so the next file
    // takes the next name; beyond 18 characters a name is shortened.
    EXPECT_EQ(view_.rows[0], L"converte..._base.docx");
    EXPECT_EQ(view_.rows[1], L"converte...se(1).docx");
    EXPECT_EQ(view_.rows[2], L"converte...se(2).docx");
    EXPECT_EQ(view_.selected, (std::vector<int>{0, 1, 2}));
    // Two steps per page, from 0 at each submission to 100 at each result.
    EXPECT_EQ(view_.progress.front(), 0);
    // Per file: its last page's step and its result.
    EXPECT_EQ(std::count(view_.progress.begin(), view_.progress.end(), 100), 6);
    EXPECT_EQ(view_.progress[1], 10);
    EXPECT_NE(std::find(view_.progress.begin(), view_.progress.end(), 50), view_.progress.end());
    EXPECT_FALSE(core_.HasJobSnapshot());
}

TEST_F(ConversionBatchTest, CancelStopsTheRunningJobAndLeavesTheRestWaiting) {
    pages_.millisecondsPerPage = 50;
    for (int i = 0; i < 3; ++i) AddFile();
    batch_.Start(folder_);
    ASSERT_EQ(PumpToResult().state, kStateDone);
    batch_.OnStatus({1, kStateDone, 0});
    ASSERT_EQ(batch_.CurrentId(), 2);
    batch_.Cancel();
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(view_.cancelled, 1);
    EXPECT_EQ(view_.ended, 0) << "no end-of-batch notice after a cancel";
    EXPECT_EQ(view_.rows[1], L"Waiting...");
    EXPECT_EQ(view_.rows[2], L"Waiting...");
    EXPECT_FALSE(core_.HasJobSnapshot());
    EXPECT_EQ(core_.Worker().PendingJobCount(), 0u);
}

TEST_F(ConversionBatchTest, ACancelWhileNoJobRunsStillEndsTheBatch) {
    for (int i = 0; i < 2; ++i) AddFile();
    batch_.Start(folder_);
    const ConvertStatus first = PumpToResult();
    ASSERT_EQ(first.state, kStateDone);
    // The worker is idle, its result not yet handled: nothing is there to stop.
    batch_.Cancel();
    batch_.OnStatus(first);
    EXPECT_FALSE(batch_.Converting());
    EXPECT_EQ(view_.cancelled, 1);
    EXPECT_EQ(view_.rows[1], L"Waiting...");
    EXPECT_EQ(core_.Worker().PendingJobCount(), 0u);
    EXPECT_EQ(pages_.converted, 5) << "the second file was never submitted";
}

TEST_F(ConversionBatchTest, LateStatusesOfAnotherFileChangeNothing) {
    pages_.millisecondsPerPage = 20;
    for (int i = 0; i < 2; ++i) AddFile();
    batch_.Start(folder_);
    batch_.OnStatus(PumpToResult());
    ASSERT_EQ(batch_.CurrentId(), 2);
    const std::wstring first = view_.rows[0];
    view_.progress.clear();
    batch_.OnStatus({1, kStateProgress, 0.7f});
    EXPECT_TRUE(view_.progress.empty());
    batch_.OnStatus({1, kStateFailed, 0});
    EXPECT_EQ(view_.rows[0], first);
    EXPECT_EQ(view_.progress, (std::vector<int>{100})) << "only the bar may jump";
    EXPECT_EQ(batch_.CurrentId(), 2);
    EXPECT_TRUE(batch_.Converting());
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(view_.rows[1], L"converte...se(1).docx");
}

TEST_F(ConversionBatchTest, AJobReadsTheAreasAsTheyWereAtSubmission) {
    pages_.millisecondsPerPage = 30;
    std::mutex seenMutex;
    std::vector<size_t> seen;
    core_.Worker().SetPageConverter([&](CPdfConverter&, int, const PageInputs& inputs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::lock_guard<std::mutex> lock(seenMutex);
        seen.push_back(inputs.imageAreas.size());
        return static_cast<nsPDFData::CTextPage*>(nullptr);
    });
    CPdfFileItem& file = AddFile();
    for (int page = 1; page <= 5; ++page) {
        auto* area = new nsPDFData::CMarkedArea;
        area->page = page;
        area->kind = nsPDFData::kAreaImage;
        file.AddAreaToPage(area);
    }
    batch_.Start(folder_);
    // The user edits the file's areas while its job runs.
    for (int round = 0; round < 20; ++round) {
        core_.FileList().WithItem(1, [](CPdfFileItem& item) {
            item.DeleteAllAreas();
            auto* area = new nsPDFData::CMarkedArea;
            area->page = 1;
            area->kind = nsPDFData::kAreaImage;
            item.AddAreaToPage(area);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(RunToIdle());
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(seen, (std::vector<size_t>(5, 1)));
    EXPECT_FALSE(core_.HasJobSnapshot());
}

TEST_F(ConversionBatchTest, StoppingMidJobReturnsAndFreesTheSnapshot) {
    pages_.millisecondsPerPage = 100;
    AddFile();
    batch_.Start(folder_);
    ASSERT_TRUE(WaitForFirstPage(pages_));
    EXPECT_TRUE(core_.HasJobSnapshot());
    const auto start = std::chrono::steady_clock::now();
    core_.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(ThreadGone(pages_.workerThread));
    EXPECT_FALSE(core_.HasJobSnapshot());
}

// The row shows what became of the file: why it failed, or the name its output took.
TEST_F(ConversionBatchTest, TheRowShowsTheReasonOrTheNameTheOutputTook) {
    for (int i = 0; i < 2; ++i) AddFile();
    batch_.Start(folder_);
    ConvertStatus failed = PumpToResult();
    failed.state = kStateFailed;
    failed.reason = "no space left on the disk of /media/stick";
    batch_.OnStatus(failed);
    EXPECT_EQ(view_.rows[0], L"Failed: no space left on the disk of /media/stick");
    ConvertStatus done = PumpToResult();
    ASSERT_EQ(done.state, kStateDone);
    done.outputPath = folder_ + "/r(7).docx";
    batch_.OnStatus(done);
    EXPECT_EQ(view_.rows[1], L"r(7).docx");
}

TEST(FolderExistsTest, ExistingFoldersWithOrWithoutATrailingSlash) {
    const std::string folder = MakeTempFolder("exists-", {});
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_TRUE(FolderExists(folder + "/"));
    EXPECT_FALSE(FolderExists(folder + "/missing"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists(SamplePdf())) << "a file is no folder";
    DeleteFolderTree(folder);
}

}  // namespace
