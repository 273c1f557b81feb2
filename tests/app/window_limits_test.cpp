// The window program under a file-size limit (`ulimit -f`): a write past it sends SIGXFSZ, which
// must not end the program (the job's write fails with its reason instead), as in pgconvert.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "headless_start.h"
#include "support/checkout_paths.h"

namespace fs = std::filesystem;

namespace {

// The bits of SIGXFSZ in the process's pending sets.
bool Pending(pid_t pid, int signal) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
        const std::uint64_t bits = std::strtoull(line.c_str() + 7, nullptr, 16);
        if ((bits >> (signal - 1)) & 1) return true;
    }
    return false;
}

TEST(WindowLimits, AFileSizeLimitSignalLeavesTheWindowRunning) {
    const fs::path home =
        fs::path(::testing::TempDir()) / ("window_limits_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "tmp");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ExecHeadless(PAGINOR_WINDOW_PATH, home.string(), (home / "tmp").string(),
                     (home / "runtime").string());
    }
    // Up once it stored its output folder; the limit only guards a hang.
    const fs::path settings = WindowSettingsPath(home.string());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    int status = 0;
    bool ended = false;
    while (!ended && !fs::exists(settings) && std::chrono::steady_clock::now() < end) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended && !fs::exists(settings)) ::kill(pid, SIGKILL);
    ASSERT_FALSE(ended) << "the window ended before it was up";
    ASSERT_TRUE(fs::exists(settings)) << "the window never came up";

    ASSERT_EQ(::kill(pid, SIGXFSZ), 0);
    // Handled once no longer pending (or the process is gone by it).
    while (Pending(pid, SIGXFSZ) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (ended) {
        ADD_FAILURE() << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    } else {
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    std::error_code error;
    EXPECT_TRUE(fs::is_empty(home / "tmp", error));
    fs::remove_all(home, error);
}

}  // namespace
