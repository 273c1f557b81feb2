// Every signal that ends a process by default ends pgconvert as SIGTERM does: the job is
// cancelled, its staging output and the private temporary folder go, and the process dies of
// that signal. Also a signal while a damaged input is still being read through.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;
using pgrun::SlowJob;

namespace {

std::string SignalName(int signal) {
    if (signal == SIGRTMIN) return "RTMIN";
    if (signal == SIGRTMAX) return "RTMAX";
    const char* name = sigabbrev_np(signal);
    return name != nullptr ? name : std::to_string(signal);
}

// The progress line once the short first page of the slow job is written: a long page is then
// under way.
constexpr double kFirstPageWritten = 20;

void ExpectCancelledLeavingNothing(pgrun::Child& child, int signal, const fs::path& out,
                                   const fs::path& tmp) {
    EXPECT_EQ(child.Finish(), 128 + signal) << SignalName(signal) << "\n" << child.Output();
    EXPECT_NE(child.Output().find("pgconvert: cancelling"), std::string::npos) << child.Output();
    EXPECT_EQ(Names(out), std::vector<std::string>{}) << SignalName(signal);
    EXPECT_EQ(Names(tmp), std::vector<std::string>{}) << SignalName(signal);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, CancelsTheJobAndEndsTheProcessByIt) {
    const int signal = GetParam();
    const fs::path root = pgrun::FreshFolder("ending_signal_" + SignalName(signal));
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child child({"--format", "docx", SlowJob(), out.string()}, root / "tmp");
    ASSERT_TRUE(child.WaitForProgress(kFirstPageWritten)) << child.Output();
    child.Signal(signal);
    ExpectCancelledLeavingNothing(child, signal, out, root / "tmp");
    fs::remove_all(root);
}

// The signals besides SIGTERM, SIGINT and SIGHUP (tested with every format elsewhere) whose
// default action ends a process (a CPU-time limit sends SIGXCPU).
std::vector<int> OtherEndingSignals() {
    return {SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGIO,
            SIGPWR,  SIGXCPU, SIGSTKFLT, SIGRTMIN,  SIGRTMAX};
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(OtherEndingSignals()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return SignalName(info.param);
                         });

// Whether the process `pid` holds `file` open.
bool HoldsOpen(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (fs::read_symlink(entry.path(), error) == file) return true;
    }
    return false;
}

// The child's end, waited for at most `bound`: past it the child is killed, and its end is
// SIGKILL's.
int FinishWithin(pgrun::Child& child, std::chrono::seconds bound) {
    const pid_t pid = child.Pid();
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, bound, [&] { return done; })) ::kill(pid, SIGKILL);
    });
    const int code = child.Finish();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    return code;
}

// A file of 256 GB that starts as a PDF and holds nothing else (sparse, it takes no room): the
// engine reads all of it through before it gives up, which takes many minutes. One signal
// stops the open, and the process ends by it at once, not as a file that did not open: well
// within a bound far below the open's own time.
TEST(SlowOpen, OneSignalStopsTheOpen) {
    const fs::path root = pgrun::FreshFolder("slow_open");
    const fs::path out = root / "out";
    fs::create_directories(out);
    const fs::path input = root / "sparse.pdf";
    { std::ofstream(input) << "%PDF-1.7\n"; }
    fs::resize_file(input, 256ull << 30);
    pgrun::Child child({"--format", "txt", input.string(), out.string()}, root / "tmp");
    // Held while the file is open: the open is under way when the signal comes.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
        child.Stop();
        ASSERT_FALSE(child.Ended()) << "the open ended before the signal\n" << child.Output();
        if (HoldsOpen(child.Pid(), input)) break;
        child.Signal(SIGCONT);
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the input was never opened";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    child.Signal(SIGTERM);
    child.Signal(SIGCONT);
    EXPECT_EQ(FinishWithin(child, std::chrono::seconds(60)), 128 + SIGTERM)
        << "not ended by the signal within a minute\n"
        << child.Output();
    EXPECT_EQ(child.Output().find("not a PDF"), std::string::npos) << child.Output();
    EXPECT_EQ(Names(out), std::vector<std::string>{});
    EXPECT_EQ(Names(root / "tmp"), std::vector<std::string>{});
    fs::remove_all(root);
}

}  // namespace
