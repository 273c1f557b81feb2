// pgconvert's stream printer: its failure report runs on its own thread and may reach what its
// owner hands it, so the printer is not gone before a report under way has ended; its callers
// never wait on a reader that does not read, and its lines come out whole and in order, whether
// a caller wrote them itself or its thread did.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "pgconvert/line_printer.h"

namespace {

TEST(LinePrinter, IsNotGoneBeforeItsFailureReportHasEnded) {
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // The reader is gone: the first write fails with EPIPE.
    ::close(fds[0]);
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool ended = false;
    int reported = 0;
    auto printer = std::make_unique<LinePrinter>(fds[1], [&](int error) {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        reported = error;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        ended = true;
    });
    printer->Print("a line nobody reads\n");
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::minutes(2), [&] { return entered; }));
    }
    std::atomic<bool> gone{false};
    bool endedWhenGone = false;
    std::thread owner([&] {
        printer.reset();
        std::lock_guard<std::mutex> lock(mutex);
        endedWhenGone = ended;
        gone = true;
    });
    // A printer that did not wait would be gone now; one that waits stays until the release.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!gone && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    owner.join();
    EXPECT_TRUE(endedWhenGone) << "the printer was gone while its report still ran";
    EXPECT_EQ(reported, EPIPE);
    ::close(fds[1]);
}

TEST(LinePrinter, NeverWaitsOnAStoppedReaderAndKeepsEveryLineInOrder) {
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ASSERT_GT(::fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
    std::string expected;
    auto line = [&](int k) {
        std::string text = "line " + std::to_string(k) + " " + std::string(k % 90, 'x') + "\n";
        expected += text;
        return text;
    };
    auto printer = std::make_unique<LinePrinter>(fds[1]);
    // The reader reads nothing yet: the pipe fills after a few lines, and the rest wait.
    for (int k = 0; k < 300; ++k) printer->Print(line(k));
    // It reads on while more lines come: some are written by the caller, some by the thread.
    std::string got;
    std::thread reader([&] {
        char buffer[512];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, size_t(n));
    });
    for (int k = 300; k < 600; ++k) {
        printer->Print(line(k));
        if (k % 50 == 0) std::this_thread::yield();
    }
    EXPECT_TRUE(printer->Flush({}));
    printer.reset();
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(got, expected);
}

}  // namespace
