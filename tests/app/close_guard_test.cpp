// Closing the window ends the program within a grace whatever its threads do: the exit guard's
// overrun comes only when the close outlasts the grace, and the window arms it before it waits
// for any thread (here the preview's, held in a render, and the worker's, in a page).

#include <QTest>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>

#include "app/exit_guard.h"
#include "util/output_file.h"
#include "util/paths.h"
#include "window_fixture.h"
#include "worker/writer_slots.h"

using namespace apptest;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(ExitGuard, RunsItsOverrunOnlyWhenTheCloseOutlastsTheGrace) {
    std::atomic<int> overruns{0};
    {
        ExitGuard never(milliseconds(1), [&] { ++overruns; });
    }
    {
        ExitGuard inTime(std::chrono::minutes(1), [&] { ++overruns; });
        inTime.Arm();
    }
    EXPECT_EQ(overruns, 0);

    std::promise<Clock::time_point> ran;
    std::future<Clock::time_point> when = ran.get_future();
    ExitGuard late(milliseconds(100), [&] { ran.set_value(Clock::now()); });
    const auto armed = Clock::now();
    late.Arm();
    late.Arm();  // once armed, the grace runs from the first call
    ASSERT_EQ(when.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_GE(when.get() - armed, milliseconds(100));
    EXPECT_TRUE(late.Overran());
}

TEST(ExitGuard, TheProgramsOverrunRemovesTheTemporaryFolderAndEndsWithTheCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: it finds the parent's note by name.
    const char* inherited = std::getenv("PAGINOR_EXIT_GUARD_NOTE");
    const std::string note = inherited ? std::string(inherited)
                                       : (std::filesystem::temp_directory_path() /
                                          ("exit_guard_root_" + std::to_string(getpid())))
                                             .string();
    setenv("PAGINOR_EXIT_GUARD_NOTE", note.c_str(), 1);
    EXPECT_EXIT(
        {
            const std::string root = TempRoot();
            std::ofstream(JoinPath(root, "work.txt")) << "a job's file";
            std::ofstream(note) << root;
            EndProgramNow(3);
        },
        ::testing::ExitedWithCode(3), "");
    std::string root;
    std::ifstream(note) >> root;
    std::filesystem::remove(note);
    ASSERT_FALSE(root.empty());
    EXPECT_FALSE(std::filesystem::exists(root));
}

using CloseGuardTest = WindowFixture;

TEST_F(CloseGuardTest, ClosingWhileThePreviewRendersArmsTheGuardFirstAndLeavesNoOutput) {
    Open(MakeJobWriterSet());
    // The preview's thread, held in a render until the guard's overrun lets it go.
    std::mutex mutex;
    std::condition_variable wake;
    bool rendering = false;
    bool released = false;
    dialog_->Core()->Rendering().thread.SetRenderFunction([&](CPdfConverter&, int, float) {
        std::unique_lock<std::mutex> lock(mutex);
        rendering = true;
        wake.wait_for(lock, std::chrono::minutes(1), [&] { return released; });
        return std::unique_ptr<PageBitmap>();
    });
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    ASSERT_EQ(List().RowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return rendering;
        },
        30000));
    // The worker in a page it takes long over.
    millisecondsPerPage_ = 1500;
    Click(1003);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PageCalls().empty(); }, 30000));

    Clock::time_point overran{};
    ExitGuard guard(milliseconds(200), [&] {
        overran = Clock::now();
        // What the program's overrun does before it ends the process.
        RemoveLiveStagingOutputs();
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        wake.notify_all();
    });
    dialog_->onClosing = [&guard] { guard.Arm(); };
    const auto closed = Clock::now();
    dialog_->close();
    const auto returned = Clock::now();
    ASSERT_TRUE(guard.Overran());
    // The overrun came while the close still waited for the threads; the bound guards a hang.
    EXPECT_LT(overran, returned);
    EXPECT_LT(overran - closed, std::chrono::seconds(5));
    EXPECT_FALSE(dialog_->isVisible());
    std::vector<std::string> outputs;
    for (const auto& entry : std::filesystem::directory_iterator(out_))
        outputs.push_back(entry.path().filename().string());
    EXPECT_TRUE(outputs.empty()) << outputs.front();
}

}  // namespace
