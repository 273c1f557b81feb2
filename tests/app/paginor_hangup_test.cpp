// A hang-up ends the window as a close by the user does: status 0, and its private temporary
// folder gone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "headless_start.h"
#include "support/checkout_paths.h"

namespace fs = std::filesystem;

namespace {

TEST(PaginorHangup, EndsWithZeroAndLeavesNoTemporaryFolder) {
    const fs::path home =
        fs::path(::testing::TempDir()) / ("paginor_hangup_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "tmp");
    fs::create_directories(home / "runtime");  // Qt's, kept apart from the folder under test
    fs::permissions(home / "runtime", fs::perms::owner_all);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ExecHeadless(PAGINOR_PATH, home.string(), (home / "tmp").string(),
                     (home / "runtime").string());
    }
    // The window stores its output folder once it is up; the signal comes after that, to a
    // window still running. The limit only guards a hang.
    const fs::path settings = WindowSettingsPath(home.string());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    int status = 0;
    bool ended = false;
    while (!fs::exists(settings) && std::chrono::steady_clock::now() < end) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (ended) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended && !fs::exists(settings)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the window never came up";
    }
    ASSERT_FALSE(ended) << "the window ended before it was up";
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    std::error_code error;
    EXPECT_TRUE(fs::is_empty(home / "tmp", error));
    fs::remove_all(home, error);
}

}  // namespace
