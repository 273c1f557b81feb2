// The window while a file is read: the read is held at its start until the test lets it go on
// (or the window stops it), and whatever the user does meanwhile acts at once or waits its turn.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/file_import.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using Clock = std::chrono::steady_clock;

// Reads for the window; the read of the file named `held` waits at its start until released
// or stopped (or a minute passed: a window that never stops it fails, but does not hang).
class HeldReads {
public:
    explicit HeldReads(std::string held) : held_(std::move(held)) {}

    std::function<ImportRead(const std::string&, const StopToken&)> Seam() {
        return [this](const std::string& path, const StopToken& stop) { return Read(path, stop); };
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    bool Holding() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return holding_;
    }
    bool StoppedWhileHeld() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stoppedWhileHeld_;
    }
    std::vector<std::string> Names() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return names_;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    ImportRead Read(const std::string& path, const StopToken& stop) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::unique_lock<std::mutex> lock(mutex_);
        names_.push_back(name);
        threads_.push_back(std::this_thread::get_id());
        if (name == held_) {
            holding_ = true;
            const auto end = Clock::now() + std::chrono::minutes(1);
            // The stop is a flag of the window's: it is looked at often, not waited on.
            while (!released_ && !stop.Requested() && Clock::now() < end)
                wake_.wait_for(lock, std::chrono::milliseconds(2));
            stoppedWhileHeld_ = !released_ && stop.Requested();
            holding_ = false;
        }
        lock.unlock();
        return ReadImportFile(path, stop);
    }

    const std::string held_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    bool holding_ = false;
    bool stoppedWhileHeld_ = false;
    std::vector<std::string> names_;
    std::vector<std::thread::id> threads_;
};

class HeldReadTest : public WindowFixture {
protected:
    // Runs `act` from the window's events once the held read waits, while the window runs
    // the events of the read (the call that started the read has not returned).
    void WhenHeld(std::function<void()> act) {
        poll_ = std::make_unique<QTimer>();
        poll_->setInterval(2);
        QObject::connect(poll_.get(), &QTimer::timeout, [this, act] {
            if (!reads_ || !reads_->Holding()) return;
            poll_->stop();
            act();
        });
        poll_->start();
    }
    void OpenWithHeld(const std::string& held) {
        Open();
        reads_ = std::make_unique<HeldReads>(held);
        dialog_->readFile = reads_->Seam();
    }
    std::vector<QString> Names(std::initializer_list<const char*> names) {
        std::vector<QString> texts;
        for (const char* name : names) texts.push_back(Q(name));
        return texts;
    }

    std::unique_ptr<HeldReads> reads_;
    std::unique_ptr<QTimer> poll_;
};

TEST_F(HeldReadTest, TheFileBeingReadHasARowAndFilesAddedOrDroppedMeanwhileFollowIt) {
    OpenWithHeld("held.pdf");
    const std::string held = Input("converter_base.pdf", "held.pdf");
    const std::string added = Input("converter_base.pdf", "added.pdf");
    const std::string dropped = Input("converter_base.pdf", "dropped.pdf");
    bool acted = false;
    WhenHeld([&] {
        acted = true;
        EXPECT_EQ(Column(kColInput), Names({"held.pdf"}));
        EXPECT_EQ(Column(kColOutput), Names({"Reading..."}));
        // Cancel stands where Convert was; Add stays live.
        EXPECT_TRUE(dialog_->Control(1004)->isVisible());
        EXPECT_TRUE(dialog_->Control(1004)->isEnabled());
        EXPECT_FALSE(dialog_->Control(1003)->isVisible());
        EXPECT_TRUE(dialog_->Control(1000)->isEnabled());
        AddByDialog({added});
        const DropAnswer answer = Drop({dropped});
        EXPECT_TRUE(answer.accepted);
        // Both came back while the first file is still read: they wait, nothing else is read.
        EXPECT_TRUE(reads_->Holding());
        EXPECT_EQ(reads_->Names(), std::vector<std::string>{"held.pdf"});
        EXPECT_EQ(List().RowCount(), 1);
        reads_->Release();
    });
    Drop({held});
    ASSERT_TRUE(acted);
    EXPECT_EQ(Column(kColInput), Names({"held.pdf", "added.pdf", "dropped.pdf"}));
    EXPECT_EQ(Column(kColPages), Names({"5", "5", "5"}));
    EXPECT_EQ(Column(kColNumber), Names({"1", "2", "3"}));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(dialog_->windowTitle(), Q("Paginor"));
    EXPECT_TRUE(dialog_->Control(1003)->isVisible());
    EXPECT_FALSE(dialog_->Control(1004)->isVisible());
    // Every file was read on a thread of its own, never on the window's.
    ASSERT_EQ(reads_->Threads().size(), 3u);
    for (const std::thread::id thread : reads_->Threads())
        EXPECT_NE(thread, std::this_thread::get_id());
    // The preview took the file as the read opened it: its pages are there.
    ASSERT_NE(dialog_->Core()->FileList().FindById(1), nullptr);
    ASSERT_TRUE(dialog_->Core()->FileList().FindById(1)->PageCache);
    EXPECT_EQ(dialog_->Core()->FileList().FindById(1)->PageCache->PageCount(), 5);
}

// Each way the user ends a read: it stops at once, says nothing, and the file dropped after it
// is read next.
TEST_F(HeldReadTest, EscapeCancelOrRemoveEndTheReadAndTheNextFileFollows) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Escape", [this] { QTest::keyClick(&List(), Qt::Key_Escape); }},
        {"Cancel", [this] { Click(1004); }},
        {"Remove",
         [this] {
             List().SelectOnly(List().RowCount() - 1);
             Click(1001);
         }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        OpenWithHeld("held.pdf");
        const std::string kept = Input("converter_base.pdf", "kept.pdf");
        const std::string held = Input("converter_base.pdf", "held.pdf");
        const std::string next = Input("converter_base.pdf", "next.pdf");
        AddByDialog({kept});
        ASSERT_EQ(List().RowCount(), 1);
        bool acted = false;
        WhenHeld([&, cancel = cancel] {
            acted = true;
            Drop({next});
            cancel();
            EXPECT_EQ(List().CellText(1, kColOutput), Q("Cancelling..."));
        });
        Drop({held});
        ASSERT_TRUE(acted);
        EXPECT_TRUE(reads_->StoppedWhileHeld());
        EXPECT_EQ(Column(kColInput), Names({"kept.pdf", "next.pdf"}));
        EXPECT_EQ(Column(kColNumber), Names({"1", "2"}));
        EXPECT_TRUE(Asked().empty());
        EXPECT_TRUE(dialog_->isVisible());
        dialog_.reset();
    }
}

// Each way the window is closed during a read: it goes at once, the read stops, and the file
// waiting after it is never read.
TEST_F(HeldReadTest, ClosingDuringAReadEndsItAtOnce) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"the window's close button", [this] { Click(1010); }},
        {"the window manager's close request",
         [this] {
             QCloseEvent close;
             QApplication::sendEvent(dialog_->windowHandle(), &close);
         }},
        {"a termination signal", [this] { dialog_->close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        OpenWithHeld("held.pdf");
        const std::string held = Input("converter_base.pdf", "held.pdf");
        const std::string waiting = Input("converter_base.pdf", "waiting.pdf");
        int closings = 0;
        dialog_->onClosing = [&closings] { ++closings; };
        Clock::time_point closed;
        WhenHeld([&, close = close] {
            Drop({waiting});
            closed = Clock::now();
            close();
            EXPECT_FALSE(dialog_->isVisible());
        });
        Drop({held});
        const auto returned = Clock::now();
        EXPECT_EQ(closings, 1);
        EXPECT_TRUE(reads_->StoppedWhileHeld());
        // The held read would wait a minute: the bound only tells a stop from none.
        EXPECT_LT(returned - closed, std::chrono::seconds(20));
        EXPECT_EQ(reads_->Names(), std::vector<std::string>{"held.pdf"});
        EXPECT_EQ(List().RowCount(), 0);
        EXPECT_TRUE(Asked().empty());
        dialog_.reset();
    }
}

// A file that reads slowly, whatever comes of it: the window's thread never waits for the read
// (its longest pause stays far below the read's time), and the file's row comes as it should.
TEST_F(HeldReadTest, TheWindowKeepsAnsweringWhileASlowFileIsRead) {
    struct Case {
        const char* fixture;
        std::vector<QString> pages;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"converter_base.pdf", {Q("5")}, {}},
        {"converter_not_a_pdf.pdf", {}, {"box:Error"}},
        {"bounded/blank_10000.pdf", {Q("10000")}, {}},
    };
    const auto heldFor = std::chrono::milliseconds(2000);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fixture);
        OpenWithHeld("slow.pdf");
        const std::string slow = Input(test.fixture, "slow.pdf");
        const size_t askedBefore = Asked().size();
        if (!test.asked.empty()) ui_.Script(testkit::UiAnswer{});
        // The event loop's gaps, from the drop to its return.
        Clock::time_point last = Clock::now();
        Clock::duration longest{};
        Clock::time_point heldSince{};
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            longest = std::max(longest, now - last);
            last = now;
            if (!reads_->Holding()) return;
            if (heldSince == Clock::time_point{}) heldSince = now;
            if (now - heldSince >= heldFor) reads_->Release();
        });
        ticks.start();
        last = Clock::now();
        Drop({slow});
        ticks.stop();
        ASSERT_NE(heldSince, Clock::time_point{}) << "the read was never seen held";
        EXPECT_LT(longest, heldFor / 2);
        EXPECT_EQ(Column(kColPages), test.pages);
        const std::vector<std::string> asked = Asked();
        EXPECT_EQ(std::vector<std::string>(asked.begin() + long(askedBefore), asked.end()),
                  test.asked);
        ASSERT_EQ(reads_->Threads().size(), 1u);
        EXPECT_NE(reads_->Threads()[0], std::this_thread::get_id());
        dialog_.reset();
    }
}

}  // namespace
