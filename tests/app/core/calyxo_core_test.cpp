// The main window's core on its own: the worker's page questions answered from the copy made
// when the job was submitted, and a shutdown that stops a running job and joins the worker before
// anything is deleted.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/core/calyxo_core.h"
#include "app/core/slow_job.h"
#include "engine/text/text_measure.h"
#include "model/page_records.h"
#include "model/text_items.h"
#include "support/fake_measure.h"

using namespace apptest;

namespace {

// Runs the core without a window: page questions go to the copy TakeJobSnapshot makes, statuses go
// to a listener, and Shutdown or the destructor ends the worker. Files are named in two ways:
// snapshots go by the file's id, counted from 1, while page questions take a page counted from 1
// and a list index counted from 0, so file id 2 is asked about as index 1. The shutdown tests
// build their own cores instead of using the fixture's, because they decide when each one dies.
class CalyxoCoreTest : public ::testing::Test {
protected:
    // Runs after core_ is constructed but before a test starts its worker, so the measuring
    // function does not change under a running thread.
    void SetUp() override { InstallMeasureText(testkit::FakeMeasure); }

    // Adds a file of `pages` pages with id = its position.
    CPdfFileItem& AddFile(int pages) {
        auto item = std::make_unique<CPdfFileItem>();
        item->Id = core_.FileList().Count() + 1;
        item->SetPageCount(pages);
        // Taken before the move, which leaves `item` null; the list then owns the object the
        // reference names.
        CPdfFileItem& added = *item;
        core_.FileList().Append(std::move(item));
        return added;
    }

    CCalyxoCore core_{QuietWriters()};
};

TEST_F(CalyxoCoreTest, PageAnswersComeFromTheSubmittedFilesSnapshot) {
    AddFile(2);
    CPdfFileItem& second = AddFile(3);
    // Rotations counts pages from 0, so entry 1 is page 2.
    second.Rotations[1] = 90;
    auto* area = new nsPDFData::CMarkedArea;
    area->page = 2;
    area->x = 40;
    area->w = 200;
    area->horizontalLines.push_back(new nsPDFData::PageGraphic);
    area->verticalLines.push_back(new nsPDFData::PageGraphic);
    area->table = new nsPDFData::CLogicTable;
    // Three edges bound two columns, 40 to 140 and 140 to 240, which is the ColumnCount() of 2
    // expected of the copy; the last edge is the area's right side, 40 + 200.
    area->table->columnEdges = {40, 140, 240};
    second.AddAreaToPage(area);
    // The rotation is already 90 in the list, so the 0 shows that answers are not read from the
    // live file.
    EXPECT_EQ(core_.GetPageRotation(2, 1), 0) << "no job submitted, nothing to answer from";
    ASSERT_TRUE(core_.TakeJobSnapshot(2));
    // Edits after the submission never reach the job.
    second.Rotations[1] = 180;
    second.DeleteAllAreas();

    EXPECT_EQ(core_.GetPageRotation(2, 1), 90);
    EXPECT_EQ(core_.GetPageRotation(2, 0), 0);
    EXPECT_EQ(core_.IsPageAutoDetect(2, 1), 0) << "a table area ends the page's detection";
    EXPECT_EQ(core_.IsPageAutoDetect(1, 1), 1);
    const MarkedAreaCopies copies = core_.GetPageAreas(2, 1);
    // An assertion, because copies[0] is read below.
    ASSERT_EQ(copies.size(), 1u);
    // The original is gone: the copy is the job's own.
    EXPECT_EQ(copies[0]->page, 2);
    EXPECT_EQ(copies[0]->kind, nsPDFData::kAreaTable);
    EXPECT_EQ(copies[0]->x, 40);
    EXPECT_EQ(copies[0]->w, 200);
    EXPECT_EQ(copies[0]->horizontalLines.size(), 1u) << "the grid lines are copied";
    EXPECT_EQ(copies[0]->verticalLines.size(), 1u);
    ASSERT_NE(copies[0]->table, nullptr) << "and the table";
    EXPECT_EQ(copies[0]->table->ColumnCount(), 2);
    EXPECT_TRUE(core_.GetPageAreas(2, 0).empty());
    core_.ReleaseJobSnapshot(1);
    EXPECT_TRUE(core_.HasJobSnapshot()) << "only the snapshot's own file frees it";
    core_.ReleaseJobSnapshot(2);
    EXPECT_FALSE(core_.HasJobSnapshot());
    EXPECT_EQ(core_.GetPageRotation(2, 1), 0);
}

TEST_F(CalyxoCoreTest, QuestionsOutsideTheListOrThePagesGetNeutralAnswers) {
    AddFile(2);
    ASSERT_TRUE(core_.TakeJobSnapshot(1));
    EXPECT_FALSE(core_.TakeJobSnapshot(5));
    struct Case {
        int page;
        int fileIndex;
    };
    // The only file has two pages and index 0, so pages 0, 3 and -1 and indexes -1, 1, -2 and
    // 1000000 all miss it.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{-1, 0}, Case{1, -1}, Case{1, 1}, Case{1, -2},
                         Case{1, 1000000}}) {
        EXPECT_EQ(core_.GetPageRotation(c.page, c.fileIndex), 0);
        // A page without areas answers 1 in the test above, so 0 here means the question was
        // turned down.
        EXPECT_EQ(core_.IsPageAutoDetect(c.page, c.fileIndex), 0);
        EXPECT_TRUE(core_.GetPageAreas(c.page, c.fileIndex).empty());
    }
}

TEST_F(CalyxoCoreTest, StatusMessagesReachTheListener) {
    // Atomic because the listener counts on the worker's thread while the test polls.
    std::atomic<int> results{0};
    core_.SetStatusListener([&](ConvertStatus s) {
        if (s.state != kStateProgress) ++results;
    });
    SlowPages pages;
    pages.millisecondsPerPage = 1;
    MakeSlow(core_.Worker(), pages);
    // The listener and the slow converter are set before the thread starts, so it meets both from
    // its first job.
    core_.Start("");
    core_.Worker().Enqueue({LongJob(1, 2)});
    // Waits at most 3000 x 10 ms = 30 seconds and leaves at the first result.
    for (int i = 0; i < 3000 && results == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A job of two pages may send several progress messages but ends in a single result.
    EXPECT_EQ(results, 1);
}

// Shutdown in every state the window can be in when the user leaves.
TEST(CalyxoCoreShutdown, StopsARunningJobAndJoinsTheWorker) {
    InstallMeasureText(testkit::FakeMeasure);
    // Declared before the core, as are the counters, so they outlive the worker and the listener
    // that write to them.
    SlowPages pages;
    std::atomic<int> afterShutdown{0};
    std::atomic<bool> shutDown{false};
    auto core = std::make_unique<CCalyxoCore>(QuietWriters());
    core->SetStatusListener([&](ConvertStatus) {
        if (shutDown) ++afterShutdown;
    });
    MakeSlow(core->Worker(), pages);
    auto item = std::make_unique<CPdfFileItem>();
    item->Id = 1;
    item->SetPageCount(1);
    core->FileList().Append(std::move(item));
    core->Start("");
    core->Worker().Enqueue({LongJob(1, 1000)});
    ASSERT_TRUE(WaitForFirstPage(pages));

    const auto start = std::chrono::steady_clock::now();
    core->Shutdown();
    // Set only once Shutdown() has returned, so the listener counts just the statuses that arrive
    // too late.
    shutDown = true;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(core->IsShutDown());
    EXPECT_TRUE(ThreadGone(pages.workerThread)) << "the worker thread outlived the shutdown";
    // Fewer pages than the job has: the worker was stopped, not waited for until the job was done.
    EXPECT_LT(pages.converted.load(), 1000);
    core.reset();  // the file list goes only now
    // Read after the core is destroyed, so a status sent from its destructor would count too.
    EXPECT_EQ(afterShutdown, 0);
}

TEST(CalyxoCoreShutdown, DestroyingTheCoreShutsItDown) {
    InstallMeasureText(testkit::FakeMeasure);
    SlowPages pages;
    auto core = std::make_unique<CCalyxoCore>(QuietWriters());
    MakeSlow(core->Worker(), pages);
    core->Start("");
    core->Worker().Enqueue({LongJob(1, 1000)});
    ASSERT_TRUE(WaitForFirstPage(pages));
    // No Shutdown() call comes first, so the destructor alone has to stop the job and join the
    // thread.
    core.reset();
    EXPECT_TRUE(ThreadGone(pages.workerThread));
}

TEST(CalyxoCoreShutdown, IdleNeverStartedAndRepeatedShutdownsReturn) {
    {
        CCalyxoCore idle(QuietWriters());
        idle.Start("");
        idle.Shutdown();
        idle.Shutdown();
    }
    { CCalyxoCore neverStarted(QuietWriters()); }
    CCalyxoCore late(QuietWriters());
    late.Shutdown();
    late.Start("");  // a shut-down core starts no thread
    late.Worker().Enqueue({LongJob(1, 3)});
    // With no thread to take a job off the queue, a count of 0 means that Enqueue kept nothing.
    EXPECT_EQ(late.Worker().PendingJobCount(), 0u);
}

}  // namespace
