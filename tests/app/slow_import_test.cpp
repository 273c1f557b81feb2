// A dropped file that takes long to read through (a sparse file of gigabytes that starts as a
// PDF): the window goes on answering and shows the file being read, and closing it stops the
// read at once, adding no row and asking nothing.

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "window_fixture.h"

using namespace apptest;

namespace {

using SlowImportTest = WindowFixture;

TEST_F(SlowImportTest, TheWindowAnswersWhileTheFileIsReadAndClosesPromptly) {
    Open();
    const std::string sparse = in_ + "/sparse.pdf";
    { std::ofstream(sparse) << "%PDF-1.7\n"; }
    std::filesystem::resize_file(sparse, 4ull << 30);
    // Events of the window's thread while the file is read: the window answers them.
    int answered = 0;
    std::chrono::steady_clock::time_point closed;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!dialog_->windowTitle().startsWith(Q("Reading sparse.pdf"))) return;
        if (++answered < 5) return;
        timer.stop();
        closed = std::chrono::steady_clock::now();
        dialog_->close();
    });
    timer.start();
    Drop({sparse});
    const auto returned = std::chrono::steady_clock::now();
    ASSERT_EQ(answered, 5) << "the window did not answer while the file was read";
    // Far less than the read through takes (minutes); the bound only tells a stop from none.
    EXPECT_LT(returned - closed, std::chrono::seconds(20));
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(dialog_->windowTitle(), Q("Paginor"));
}

}  // namespace
