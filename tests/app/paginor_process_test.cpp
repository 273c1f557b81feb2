// The built program as a user starts it without a display: it keeps running, makes its output
// folder under a fresh home, stores it, and ends with status 0 on SIGTERM; a SIGINT at any
// moment of its start-up ends it with 0 too, leaving nothing in its temporary folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "util/paths.h"

namespace fs = std::filesystem;

namespace {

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

    void Start() {
        // Started as from a terminal, except that the termination signals are held until the
        // program can take them: no program can handle one before its own code runs, and a
        // signal sent at once would otherwise hit the child before its exec. They are held
        // from before the fork, so the child has them held from its first instruction.
        sigset_t held, previous;
        sigemptyset(&held);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&held, signal);
        ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &held, &previous), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
            ::setenv("HOME", home_.c_str(), 1);
            ::setenv("TMPDIR", tmp_.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            ::unsetenv("XDG_CONFIG_HOME");
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(PAGINOR_PATH, "paginor", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        ASSERT_GE(pid_, 0);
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

TEST_F(PaginorProcessTest, RunsHeadlessAndEndsCleanlyOnSigterm) {
    Start();
    ASSERT_EQ(WaitForExit(5), -1) << "paginor ended on its own";
    const std::string folder = home_ + "/Documents/Quorvel Paginor";
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string settings = ReadAll(home_ + "/.config/Quorvel Software/Paginor.conf");
    EXPECT_NE(settings.find("OutputDir=" + folder), std::string::npos) << settings;

    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(30), 0);
}

TEST_F(PaginorProcessTest, SigintEndsItToo) {
    Start();
    ASSERT_EQ(WaitForExit(2), -1);
    ASSERT_EQ(::kill(pid_, SIGINT), 0);
    EXPECT_EQ(WaitForExit(30), 0);
}

// From the first moment on: the signal comes while the program loads, sets up Qt, builds its
// window or already runs its event loop.
TEST_F(PaginorProcessTest, SigintDuringStartUpEndsItCleanly) {
    for (const int milliseconds : {0, 1, 5, 20, 50, 100, 200, 400, 800, 1600}) {
        SCOPED_TRACE(milliseconds);
        Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        ASSERT_EQ(::kill(pid_, SIGINT), 0);
        ASSERT_EQ(WaitForExit(60), 0);
        for (const auto& entry : fs::directory_iterator(tmp_)) {
            ADD_FAILURE() << entry.path() << " left in the temporary folder";
        }
    }
}

}  // namespace
