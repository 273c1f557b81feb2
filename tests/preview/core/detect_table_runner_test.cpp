// The detection thread: every page in order with its result, the end reported once; a pause
// (Cancel) during a page lets that page finish and touches no later page; a stop during a page
// joins once the page is done; destroying a paused or never started runner ends at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "preview/core/detect_table_runner.h"

namespace {

using namespace std::chrono_literals;

// Reports and pages worked, as seen from the runner's thread.
struct Log {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> worked;
    std::vector<int> reports;
    std::vector<int> applied;

    bool WaitForReport(int page) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] {
            for (int r : reports)
                if (r == page) return true;
            return false;
        });
    }
};

// A gate a page's work waits at until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false;
    bool open = false;

    void Pass() {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&] { return open; });
    }
    void WaitEntered() {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return entered; }));
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        cv.notify_all();
    }
};

std::unique_ptr<CDetectTableRunner> MakeRunner(int pages, Log& log, Gate* gate = nullptr,
                                               int gatedPage = 0) {
    return std::make_unique<CDetectTableRunner>(
        pages,
        [&log, gate, gatedPage](int page) -> CDetectTableRunner::ApplyStep {
            if (gate && page == gatedPage) gate->Pass();
            {
                std::lock_guard<std::mutex> lock(log.mutex);
                log.worked.push_back(page);
            }
            return [&log, page] { log.applied.push_back(page); };
        },
        [&log](int page, CDetectTableRunner::ApplyStep apply) {
            std::lock_guard<std::mutex> lock(log.mutex);
            if (apply) apply();
            log.reports.push_back(page);
            log.changed.notify_all();
        });
}

TEST(DetectTableRunner, WorksEveryPageInOrderAndReportsTheEndOnce) {
    Log log;
    auto runner = MakeRunner(3, log);
    runner->Resume();
    ASSERT_TRUE(log.WaitForReport(-1));
    runner.reset();
    EXPECT_EQ(log.worked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.applied, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.reports, (std::vector<int>{1, 1, 2, 3, -1}));
}

TEST(DetectTableRunner, APauseDuringPage3Of10FinishesItAndLeavesTheRest) {
    Log log;
    Gate gate;
    auto runner = MakeRunner(10, log, &gate, 3);
    runner->Resume();
    gate.WaitEntered();
    runner->RequestPause();  // Cancel
    gate.Open();
    ASSERT_TRUE(log.WaitForReport(-1));
    EXPECT_EQ(runner->GetState(), CThreadBase::kPaused);
    runner.reset();
    EXPECT_EQ(log.worked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.applied, (std::vector<int>{1, 2, 3}));
}

TEST(DetectTableRunner, AStopDuringAPageJoinsOnceThePageIsDone) {
    Log log;
    Gate gate;
    auto runner = MakeRunner(5, log, &gate, 2);
    runner->Resume();
    gate.WaitEntered();
    std::thread opener([&gate] {
        std::this_thread::sleep_for(50ms);
        gate.Open();
    });
    runner.reset();  // stops, waits for page 2
    opener.join();
    EXPECT_EQ(log.worked, (std::vector<int>{1, 2}));
    for (int page : log.reports) EXPECT_NE(page, -1) << "a stopped run reports no end";
}

TEST(DetectTableRunner, DestroyingAPausedOrUnstartedRunnerEndsAtOnce) {
    Log log;
    {
        auto idle = MakeRunner(4, log);
        EXPECT_EQ(idle->GetState(), CThreadBase::kCreated);
    }
    EXPECT_TRUE(log.worked.empty());
    auto runner = MakeRunner(1, log);
    runner->Resume();
    ASSERT_TRUE(log.WaitForReport(-1));
    const auto start = std::chrono::steady_clock::now();
    runner.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(log.worked, (std::vector<int>{1}));
}

TEST(ThreadBase, TheDefaultBodyWaitsUntilStopped) {
    CThreadBase base;
    base.Resume();
    EXPECT_EQ(base.GetState(), CThreadBase::kRunning);
    base.RequestPause();
    EXPECT_TRUE(base.PauseRequested());
    base.Resume();
    EXPECT_FALSE(base.PauseRequested());
}

}  // namespace
