// The detection thread: every page in order with its result, the end reported once; a pause
// (Cancel) during a page lets that page finish and touches no later page; a stop during a page
// joins once the page is done; destroying a paused or never started runner ends at once; a page
// whose build throws (memory ran out) ends the run with its reason in place of the end.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "preview/core/detect_table_runner.h"

namespace {

using namespace std::chrono_literals;

// Reports and pages worked, as seen from the runner's thread.
struct Log {
    // Guards the lists below while the runner's thread appends to them. The tests read them
    // without the lock only after runner.reset(), when that thread has ended.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> worked;
    std::vector<int> reports;
    std::vector<int> applied;
    std::vector<std::pair<int, std::string>> failures;

    // Page -1 stands for the end of the run. The condition is checked under the lock before
    // waiting, so a report that came earlier is found too. After ten seconds it returns false, and
    // the test fails instead of hanging.
    bool WaitForReport(int page) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] {
            for (int r : reports)
                if (r == page) return true;
            return false;
        });
    }
    bool WaitForFailure() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return !failures.empty(); });
    }
};

// A gate a page's work waits at until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false;
    bool open = false;

    // Announces the arrival first and then waits without a time limit. A test that sets a gate
    // must open it, or destroying the runner would wait for this page for good.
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
    // The gate stays open, so a page that arrives later passes straight through.
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        cv.notify_all();
    }
};

// Page work that throws on `failedPage` by `raise`.
struct Failing {
    // Pages count from 1, so the default 0 matches none and the null `raise` is not called.
    int failedPage = 0;
    void (*raise)() = nullptr;
};

// The work step runs for a page and returns an apply step; the report step runs that and logs the
// page; the failure step logs page and reason. All of them keep references to `log`, and the work
// step keeps `gate`, so both must be declared before the runner and outlive it.
std::unique_ptr<CDetectTableRunner> MakeRunner(int pages, Log& log, Gate* gate = nullptr,
                                               int gatedPage = 0, Failing failing = {}) {
    return std::make_unique<CDetectTableRunner>(
        pages,
        [&log, gate, gatedPage, failing](int page) -> CDetectTableRunner::ApplyStep {
            // Gate and failure come before the page is logged as worked, so a page that throws
            // appears neither in `worked` nor in `applied`.
            if (gate && page == gatedPage) gate->Pass();
            if (page == failing.failedPage) failing.raise();
            {
                std::lock_guard<std::mutex> lock(log.mutex);
                log.worked.push_back(page);
            }
            // Takes no lock, because the report step calls it with log.mutex already held and a
            // std::mutex cannot be locked twice by one thread.
            return [&log, page] { log.applied.push_back(page); };
        },
        [&log](int page, CDetectTableRunner::ApplyStep apply) {
            std::lock_guard<std::mutex> lock(log.mutex);
            // Some reports carry no apply step, so it may be empty.
            if (apply) apply();
            log.reports.push_back(page);
            log.changed.notify_all();
        },
        [&log](int page, const std::string& reason) {
            std::lock_guard<std::mutex> lock(log.mutex);
            log.failures.emplace_back(page, reason);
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
    // Page 1 is reported twice but applied once, so one of its two reports came without a result.
    // The other pages are reported once each, followed by the end.
    EXPECT_EQ(log.reports, (std::vector<int>{1, 1, 2, 3, -1}));
}

TEST(DetectTableRunner, APauseDuringPage3Of10FinishesItAndLeavesTheRest) {
    Log log;
    Gate gate;
    // The gate holds the runner inside page 3, so the pause is sure to arrive while that page is
    // under way.
    auto runner = MakeRunner(10, log, &gate, 3);
    runner->Resume();
    gate.WaitEntered();
    // Only places the request and returns; the page can finish only after the gate is opened on
    // the next line. A paused run still reports its end, unlike a stopped one.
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
    // The reset below blocks this thread until page 2 is done, and page 2 waits at the gate, so a
    // second thread has to open it. The delay gives the stop time to be requested first.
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
        // The inner scope destroys this runner before Resume is ever called, so no page may have
        // been worked.
        auto idle = MakeRunner(4, log);
        EXPECT_EQ(idle->GetState(), CThreadBase::kCreated);
    }
    EXPECT_TRUE(log.worked.empty());
    auto runner = MakeRunner(1, log);
    runner->Resume();
    ASSERT_TRUE(log.WaitForReport(-1));
    const auto start = std::chrono::steady_clock::now();
    runner.reset();
    // The second runner has finished its only page and sits idle, so ending it should take hardly
    // any time; two seconds leave room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(log.worked, (std::vector<int>{1}));
}

TEST(DetectTableRunner, APageThatFailsEndsTheRunWithItsReasonInPlaceOfTheEnd) {
    struct Case {
        const char* name;
        void (*raise)();
        const char* reason;
    };
    // Running out of memory has a reason text of its own, while other exceptions have their
    // message put after a fixed opening.
    const Case cases[] = {
        {"memory", [] { throw std::bad_alloc(); }, "memory ran out"},
        {"other", [] { throw std::runtime_error("no page"); },
         "the page could not be built: no page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // Page 2 of 4 throws. Page 1 keeps its result, and pages 3 and 4 are not begun.
        auto runner = MakeRunner(4, log, nullptr, 0, {2, c.raise});
        runner->Resume();
        ASSERT_TRUE(log.WaitForFailure());
        runner.reset();
        EXPECT_EQ(log.worked, (std::vector<int>{1}));
        EXPECT_EQ(log.applied, (std::vector<int>{1})) << "page 1 keeps its result";
        EXPECT_EQ(log.reports, (std::vector<int>{1, 1})) << "no end after a failure";
        EXPECT_EQ(log.failures, (std::vector<std::pair<int, std::string>>{{2, c.reason}}));
    }
}

TEST(ThreadBase, TheDefaultBodyWaitsUntilStopped) {
    CThreadBase base;
    base.Resume();
    EXPECT_EQ(base.GetState(), CThreadBase::kRunning);
    base.RequestPause();
    EXPECT_TRUE(base.PauseRequested());
    // Resuming withdraws the pause request. The body is still waiting when `base` goes out of
    // scope, so its destructor has to end the thread.
    base.Resume();
    EXPECT_FALSE(base.PauseRequested());
}

}  // namespace
