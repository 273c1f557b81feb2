// The worker thread, its queue and its shutdown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/text_measure.h"
#include "support/fake_measure.h"
#include "util/output_file.h"
#include "worker/convert_worker.h"
#include "worker/worker_fakes.h"

using namespace workertest;

namespace {

// Each test's outputs go to a folder of its own, removed after it: finished jobs keep theirs.
std::filesystem::path OutputFolder() {
    return std::filesystem::path(::testing::TempDir()) /
           ("worker_thread_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

CConvertJob BaseJob(int fileId, std::vector<int32_t> pages) {
    CConvertJob job;
    job.inputPath = DataFile("converter_base.pdf");
    job.outputPath = (OutputFolder() / "worker_thread_output.docx").string();
    job.format = kFormatDocx;
    job.fileId = fileId;
    job.pages = std::move(pages);
    return job;
}

class WorkerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        std::filesystem::remove_all(OutputFolder());
        std::filesystem::create_directories(OutputFolder());
    }
    void TearDown() override { std::filesystem::remove_all(OutputFolder()); }

    std::shared_ptr<WriterLog> log_ = std::make_shared<WriterLog>();
    StatusLog status_;
    FakeHost host_;
};

TEST_F(WorkerThreadTest, SendsOneResultPerJobAfterItsProgress) {
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.Start(&host_, "/opt/paginor");
    worker.Enqueue({BaseJob(7, {1, 2})});
    ConvertStatus result;
    ASSERT_TRUE(status_.WaitForResult(result));
    EXPECT_EQ(result.fileId, 7);
    EXPECT_EQ(result.state, kStateDone);
    EXPECT_EQ(result.progress, 0.0f);
    const auto all = status_.All();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back().state, kStateDone);
    EXPECT_EQ(log_->PageCount(), 2);
}

TEST_F(WorkerThreadTest, TheNextJobCanBeQueuedFromTheResultMessage) {
    CConvertWorker* self = nullptr;
    std::atomic<int> results{0};
    status_.onStatus = [&](const ConvertStatus& s) {
        if (s.state == kStateProgress) return;
        if (++results == 1) self->Enqueue({BaseJob(2, {1})});
    };
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    self = &worker;
    worker.Start(&host_, "");
    worker.Enqueue({BaseJob(1, {1})});
    for (int i = 0; i < 3000 && results < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(results, 2);
}

TEST_F(WorkerThreadTest, ACancelWhileIdleIsClearedByTheNextJob) {
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.Start(&host_, "");
    worker.Cancel();
    worker.Enqueue({BaseJob(1, {1, 2})});
    ConvertStatus result;
    ASSERT_TRUE(status_.WaitForResult(result));
    EXPECT_EQ(result.state, kStateDone);
}

TEST_F(WorkerThreadTest, AnEmptyEnqueueChangesNothing) {
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.Prepare(&host_, "");
    worker.Enqueue({BaseJob(1, {1}), BaseJob(2, {1})});
    worker.Cancel();
    worker.Enqueue({});
    EXPECT_EQ(worker.PendingJobCount(), 2u);
    // The cancel request is still pending.
    EXPECT_EQ(WorkerTestPeer::RunJob(worker, BaseJob(3, {1})), kStateCancelled);
    EXPECT_EQ(worker.PendingJobCount(), 0u);
}

TEST_F(WorkerThreadTest, EnqueueReplacesThePendingJobs) {
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.Enqueue({BaseJob(1, {1}), BaseJob(2, {1})});
    worker.Enqueue({BaseJob(3, {1})});
    EXPECT_EQ(worker.PendingJobCount(), 1u);
}

TEST_F(WorkerThreadTest, DestroyingTheWorkerMidJobStopsItPromptly) {
    std::atomic<bool> started{false};
    status_.onStatus = [&](const ConvertStatus&) { started = true; };
    // Each page call takes a while, so the job is surely running when the worker goes.
    log_->onPage = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    std::vector<int32_t> pages(2000, 1);
    {
        CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
        worker.Start(&host_, "");
        worker.Enqueue({BaseJob(1, pages), BaseJob(2, pages)});
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int written = log_->PageCount();
    EXPECT_LT(written, 2000);
    for (const ConvertStatus& s : status_.All()) EXPECT_EQ(s.state, kStateProgress);
    EXPECT_EQ(log_->finishes, 0);
}

// A page that never ends on its own (a page stands in for it that waits for the stop): Cancel
// reaches it, and the job ends cancelled; the page warnings met on the way come with the result.
TEST_F(WorkerThreadTest, CancelStopsThePageUnderWayAndWarningsComeWithTheResult) {
    std::atomic<bool> pageStarted{false};
    std::atomic<bool> pageStopped{false};
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.SetPageConverter([&](CPdfConverter& c, int page, const PageInputs&) {
        c.capture.warnings.push_back("page " + std::to_string(page) + ": seen");
        if (page == 2) {
            pageStarted = true;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!PageStopRequested(c.capture) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pageStopped = PageStopRequested(c.capture);
        }
        return c.StartNewPage();
    });
    worker.Start(&host_, "");
    worker.Enqueue({BaseJob(4, {1, 2, 3})});
    while (!pageStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.Cancel();
    ConvertStatus result;
    ASSERT_TRUE(status_.WaitForResult(result));
    EXPECT_TRUE(pageStopped);
    EXPECT_EQ(result.state, kStateCancelled);
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"page 1: seen", "page 2: seen"}));

    // The next job's pages run as usual.
    const size_t before = status_.All().size();
    pageStopped = true;
    worker.SetPageConverter([&](CPdfConverter& c, int, const PageInputs&) {
        pageStopped = PageStopRequested(c.capture);
        return c.StartNewPage();
    });
    worker.Enqueue({BaseJob(5, {1})});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (status_.All().size() < before + 3 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::vector<ConvertStatus> all = status_.All();
    ASSERT_EQ(all.size(), before + 3);  // two progress messages and the result
    EXPECT_EQ(all.back().state, kStateDone);
    EXPECT_FALSE(pageStopped);
    EXPECT_TRUE(all.back().warnings.empty());
}

// A cancel ends the jobs queued before it, not one the owner queues just after it: the running
// job ends cancelled, and the new one runs and reports its result.
TEST_F(WorkerThreadTest, AJobQueuedJustAfterACancelRuns) {
    std::atomic<bool> held{false};
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    CConvertWorker* self = &worker;
    worker.SetPageConverter([&held, self](CPdfConverter& c, int, const PageInputs&) {
        // The first page is held until the cancel came and the next job is queued.
        if (!held.exchange(true)) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!(PageStopRequested(c.capture) && self->PendingJobCount() == 1) &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return c.StartNewPage();
    });
    worker.Start(&host_, "");
    worker.Enqueue({BaseJob(1, {1, 2})});
    // The bound guards a hang only: a page that never begins fails the test instead.
    const auto begun = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!held && std::chrono::steady_clock::now() < begun)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(held) << "the first job's page never began";
    worker.Cancel();
    worker.Enqueue({BaseJob(2, {1})});
    std::vector<ConvertStatus> results;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (results.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        results.clear();
        for (const ConvertStatus& s : status_.All())
            if (s.state != kStateProgress) results.push_back(s);
    }
    ASSERT_EQ(results.size(), 2u) << "the job queued after the cancel sent no result";
    EXPECT_EQ(results[0].fileId, 1);
    EXPECT_EQ(results[0].state, kStateCancelled);
    EXPECT_EQ(results[1].fileId, 2);
    EXPECT_EQ(results[1].state, kStateDone);
}

// A JPEG job cancelled after it wrote more page files than a cancel removes at once: the
// cancel does not wait for them to go (a slow disk took minutes), and leaves the staging folder
// to the next job in that folder, which removes it before it begins.
TEST_F(WorkerThreadTest, ACancelLeavesManyPageFilesToTheNextJob) {
    std::atomic<bool> held{false};
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.SetPageConverter([&held](CPdfConverter& c, int n, const PageInputs&) {
        // The second page is held until the cancel comes: the job stops at a known point.
        if (n == 2 && !held.exchange(true)) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!PageStopRequested(c.capture) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return c.StartNewPage();
    });
    std::string staging;
    log_->onPage = [this, &staging](int n) {
        if (n != 1) return;
        {
            std::lock_guard<std::mutex> lock(log_->mutex);
            staging = log_->options.back().outputPath;
        }
        for (size_t i = 0; i <= kFilesRemovedAtOnce; ++i) {
            const int fd = MakeNewOutputFile(staging + "/page" + std::to_string(i) + ".jpg");
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    };
    CConvertJob job = BaseJob(1, {1, 2});
    job.format = kFormatPageImages;
    job.outputPath = (OutputFolder() / "pages").string();
    worker.Start(&host_, "");
    worker.Enqueue({job});
    const auto begun = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!held && std::chrono::steady_clock::now() < begun)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(held) << "the second page never began";
    worker.Cancel();
    ConvertStatus result;
    ASSERT_TRUE(status_.WaitForResult(result));
    EXPECT_EQ(result.state, kStateCancelled);
    ASSERT_FALSE(staging.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(staging),
                            std::filesystem::directory_iterator()),
              static_cast<long>(kFilesRemovedAtOnce + 1));

    log_->onPage = nullptr;
    job.fileId = 2;
    job.pages = {1};
    worker.Enqueue({job});
    // The first result stays recorded: the second is the one to wait for.
    const auto ended = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::vector<ConvertStatus> results;
    while (results.size() < 2 && std::chrono::steady_clock::now() < ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        results.clear();
        for (const ConvertStatus& s : status_.All())
            if (s.state != kStateProgress) results.push_back(s);
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].state, kStateDone);
    EXPECT_FALSE(std::filesystem::exists(staging));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(OutputFolder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"pages"});
}

TEST_F(WorkerThreadTest, DestroyingAnIdleOrUnstartedWorkerReturns) {
    {
        CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
        worker.Start(&host_, "");
    }
    {
        CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
        worker.Enqueue({BaseJob(1, {1})});
    }
    CConvertWorker worker(status_.Callback(), RecordingWriters(log_));
    worker.Start(&host_, "");
    worker.Stop();
    worker.Stop();
    worker.Enqueue({BaseJob(1, {1})});
    EXPECT_EQ(worker.PendingJobCount(), 0u);
    EXPECT_TRUE(status_.All().empty());
}

}  // namespace
