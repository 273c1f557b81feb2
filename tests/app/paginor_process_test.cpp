// The built program as a user starts it without a display: it keeps running, makes its output
// folder under a fresh home, stores it, and ends with status 0 on SIGTERM; a SIGINT at any
// moment of its start-up ends it with 0 too, leaving nothing in its temporary folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "headless_start.h"
#include "support/checkout_paths.h"
#include "util/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

class PaginorProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = JoinPath(::testing::TempDir(), "paginor_process_XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        tmp_ = home_ + "/tmp";
        ASSERT_TRUE(fs::create_directory(tmp_));
        // A desktop session's runtime folder; without one Qt makes its own in TMPDIR.
        runtime_ = home_ + "/run";
        ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code error;
        fs::remove_all(home_, error);
    }

    void Start(const char* program = PAGINOR_PATH) {
        // Started as from a terminal, except that the termination signals are held until the
        // program can take them: no program can handle one before its own code runs, and a
        // signal sent at once would otherwise hit the child before its exec. They are held
        // from before the fork, so the child has them held from its first instruction.
        sigset_t held, previous;
        sigemptyset(&held);
        for (const int signal : kTerminationSignals) sigaddset(&held, signal);
        ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &held, &previous), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const int signal : kTerminationSignals) ::signal(signal, SIG_DFL);
            Exec(program);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        ASSERT_GE(pid_, 0);
    }

    // Started exactly as from a terminal (or, with `ignored`, as nohup starts it): nothing
    // held, so only the program itself protects its start-up.
    void StartUnheld(int ignored = 0) {
        pid_ = ::fork();
        if (pid_ == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : kTerminationSignals) ::signal(signal, SIG_DFL);
            if (ignored != 0) ::signal(ignored, SIG_IGN);
            Exec(PAGINOR_PATH);
        }
        ASSERT_GE(pid_, 0);
    }

    // In the child: the environment of a fresh desktop session without a display.
    void Exec(const char* program) { ExecHeadless(program, home_, tmp_, runtime_); }

    // True once the process runs the window program's image (the launcher has exec'd it);
    // false when it ended first.
    bool WaitForWindowImage() {
        const fs::path window = fs::canonical(PAGINOR_WINDOW_PATH);
        const std::string exe = "/proc/" + std::to_string(pid_) + "/exe";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < end) {
            std::error_code error;
            if (fs::read_symlink(exe, error) == window) return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // Once the window is up: it has stored its output folder.
    bool WaitForWindow() {
        const std::string settings = WindowSettingsPath(home_);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(settings) && std::chrono::steady_clock::now() < end) {
            if (WaitForExit(0.05) != -1) return false;
        }
        return fs::exists(settings);
    }

    void ExpectTemporaryFolderEmpty() {
        for (const auto& entry : fs::directory_iterator(tmp_)) {
            ADD_FAILURE() << entry.path() << " left in the temporary folder";
        }
    }

    // The exit status, or -1 when the process is still running after `seconds`.
    int WaitForExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return -1;
    }

    std::string home_;
    std::string tmp_;  // the program's temporary folders go here
    std::string runtime_;
    pid_t pid_ = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The signal sets of /proc/PID/status: held (SigBlk), ignored (SigIgn), caught (SigCgt) and
// waiting (SigPnd, ShdPnd), one bit per signal.
struct SignalSets {
    std::uint64_t held = 0, ignored = 0, caught = 0, pending = 0;
};

SignalSets ReadSignalSets(pid_t pid) {
    SignalSets sets;
    std::istringstream status(ReadAll("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        const std::uint64_t bits = std::strtoull(line.c_str() + colon + 1, nullptr, 16);
        if (name == "SigBlk") sets.held = bits;
        if (name == "SigIgn") sets.ignored = bits;
        if (name == "SigCgt") sets.caught = bits;
        if (name == "SigPnd" || name == "ShdPnd") sets.pending |= bits;
    }
    return sets;
}

constexpr std::uint64_t Bit(int signal) {
    return std::uint64_t{1} << (signal - 1);
}

TEST_F(PaginorProcessTest, RunsHeadlessAndEndsCleanlyOnSigterm) {
    Start();
    ASSERT_TRUE(WaitForWindow()) << "paginor ended before its window was up";
    ASSERT_EQ(WaitForExit(0), -1) << "paginor ended on its own";
    const std::string folder = home_ + "/Documents/Quorvel Paginor";
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string settings = ReadAll(WindowSettingsPath(home_));
    EXPECT_NE(settings.find("OutputDir=" + folder), std::string::npos) << settings;

    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(30), 0);
}

TEST_F(PaginorProcessTest, SigintEndsItToo) {
    Start();
    ASSERT_TRUE(WaitForWindow()) << "paginor ended before its window was up";
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    EXPECT_EQ(WaitForExit(30), 0);
}

// From the first moment on: the signal comes while the program loads, sets up Qt, builds its
// window or already runs its event loop. Each moment is a start of its own, in a home of its
// own, so the moments run side by side.
class SigintDuringStartUp : public PaginorProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(SigintDuringStartUp, EndsItCleanly) {
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    ASSERT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
}

INSTANTIATE_TEST_SUITE_P(AfterMilliseconds, SigintDuringStartUp,
                         ::testing::Values(0, 1, 5, 20, 50, 100, 200, 400, 800, 1600));

// Nothing held by the parent: from the moment the window program's image runs (its libraries
// still loading), each termination signal is held or already caught, and one sent at that
// moment ends it with 0 and no leftovers.
class SignalAtTheFirstMoment : public PaginorProcessTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(SignalAtTheFirstMoment, IsHeldOrCaughtAndEndsItCleanly) {
    StartUnheld();
    ASSERT_TRUE(WaitForWindowImage()) << "the launcher did not exec the window program";
    const SignalSets sets = ReadSignalSets(pid_);
    for (const int each : kTerminationSignals) {
        EXPECT_NE((sets.held | sets.caught) & Bit(each), 0u)
            << strsignal(each) << " neither held nor caught";
    }
    ASSERT_EQ(::kill(pid_, GetParam()), 0);
    ASSERT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtTheFirstMoment, ::testing::ValuesIn(kTerminationSignals),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Watched through its start-up until it catches them itself: at no moment in between is one of
// the signals neither held nor caught (the window program installs its handlers before it lets
// them through).
TEST_F(PaginorProcessTest, NoMomentOfStartUpLeavesASignalUnguarded) {
    StartUnheld();
    ASSERT_TRUE(WaitForWindowImage());
    constexpr std::uint64_t kAll = Bit(SIGTERM) | Bit(SIGINT) | Bit(SIGHUP);
    int looks = 0;
    for (SignalSets sets = ReadSignalSets(pid_); (sets.caught & kAll) != kAll;
         sets = ReadSignalSets(pid_), ++looks) {
        ASSERT_EQ((sets.held | sets.caught) & kAll, kAll) << "after " << looks << " looks";
        ASSERT_EQ(WaitForExit(0), -1);
    }
    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
}

// A nohup start: SIGINT, ignored by the parent, stays ignored through the launcher, even one
// sent while it loads, and is not left held for the programs it starts; SIGTERM still ends it.
TEST_F(PaginorProcessTest, SigintIgnoredByTheStarterStaysIgnored) {
    StartUnheld(SIGINT);
    ASSERT_TRUE(WaitForWindowImage());
    EXPECT_NE(ReadSignalSets(pid_).ignored & Bit(SIGINT), 0u);
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    ASSERT_TRUE(WaitForWindow()) << "paginor ended before its window was up";
    // The launcher passed on its arguments as it got them.
    EXPECT_EQ(ReadAll("/proc/" + std::to_string(pid_) + "/cmdline"), std::string("paginor", 8));
    // Its settings may be written before it catches its signals and lets them through, and
    // libraries hold every signal for a moment while they start a thread (a signal held then
    // waits as pending, ignored or not): the sets are read until such a moment has passed.
    constexpr std::uint64_t kCaught = Bit(SIGTERM) | Bit(SIGHUP);
    const auto letThrough = [this](SignalSets& sets) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (sets = ReadSignalSets(pid_);
             (sets.caught & kCaught) != kCaught || (sets.held & (kCaught | Bit(SIGINT))) != 0 ||
             (sets.pending & Bit(SIGINT)) != 0;
             sets = ReadSignalSets(pid_)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end)
                << "its signals stayed held, or SIGINT pending";
            ASSERT_EQ(WaitForExit(0), -1);
        }
    };
    SignalSets sets;
    ASSERT_NO_FATAL_FAILURE(letThrough(sets));
    // An ignored signal is dropped as it is sent: once kill returns it cannot end the program.
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    ASSERT_NO_FATAL_FAILURE(letThrough(sets));
    ASSERT_EQ(WaitForExit(0), -1) << "SIGINT ended it";
    EXPECT_NE(sets.ignored & Bit(SIGINT), 0u);
    EXPECT_EQ((sets.caught | sets.held | sets.pending) & Bit(SIGINT), 0u);
    EXPECT_EQ(sets.held & (Bit(SIGTERM) | Bit(SIGHUP)), 0u);
    EXPECT_NE(sets.caught & (Bit(SIGTERM) | Bit(SIGHUP)), 0u);
    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
}

// The window program started without the launcher: a signal the starter held comes through
// its own first step, and once up it ends on SIGTERM as well.
TEST_F(PaginorProcessTest, WindowProgramStartedDirectlyEndsCleanly) {
    Start(PAGINOR_WINDOW_PATH);
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    ASSERT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
    Start(PAGINOR_WINDOW_PATH);
    ASSERT_TRUE(WaitForWindow()) << "paginor-window ended before its window was up";
    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(60), 0);
    ExpectTemporaryFolderEmpty();
}

// The launcher without the window program beside it says so and ends with 127.
TEST_F(PaginorProcessTest, LauncherAloneReportsTheMissingProgram) {
    const std::string folder = home_ + "/alone";
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string launcher = folder + "/paginor";
    fs::copy_file(PAGINOR_PATH, launcher);
    const std::string errors = home_ + "/errors.txt";
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::execl(launcher.c_str(), "paginor", static_cast<char*>(nullptr));
        ::_exit(126);
    }
    ASSERT_GE(pid_, 0);
    EXPECT_EQ(WaitForExit(60), 127);
    const std::string message = ReadAll(errors);
    EXPECT_NE(message.find("cannot start " + folder + "/" +
                           fs::path(PAGINOR_WINDOW_PATH).filename().string()),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

}  // namespace
