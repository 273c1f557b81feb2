// The render thread: asked-for pages arrive in the store and are announced, a zoom change
// during a render keeps the old zoom's bitmap out, a file dropped during its render is closed
// safely, and stopping joins the thread with no announcement after.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "preview/core/page_bitmap_cache.h"
#include "preview/core/page_render_thread.h"
#include "preview_pdf.h"

namespace {

namespace fs = std::filesystem;

// A render that takes its time and draws a square page of zoom pixels.
struct SlowRender {
    // Both counters are atomic because the render function raises them on the render thread while
    // the test thread polls and compares them.
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    int milliseconds = 150;

    // The returned function keeps a pointer to this object, so the object must outlive the last
    // render that uses it.
    CPageRenderThread::RenderFn Function() {
        return [this](CPdfConverter&, int, float zoom) {
            ++started;
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            ++finished;
            // The edge in pixels equals the zoom, so a stored bitmap's width tells which zoom it
            // was drawn for: zoom 144 gives a 144 x 144 page.
            return std::make_unique<PageBitmap>(int(zoom), int(zoom), kWhitePixel);
        };
    }
    // Polls up to 3000 times with a sleep of at least 1 ms, so it gives up after three seconds or
    // a little more and returns false instead of hanging the test.
    bool WaitStarted(int count) const {
        for (int i = 0; i < 3000 && started < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return started >= count;
    }
};

class RenderThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the file name, so tests running side by side don't
        // overwrite or remove each other's PDF.
        path_ = (fs::temp_directory_path() /
                 (std::string("preview_thread_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf"))
                    .string();
        ASSERT_TRUE(previewtest::WritePreviewPdf(path_, previewtest::LetterPages(4)));
    }
    void TearDown() override { fs::remove(path_); }

    std::unique_ptr<CPageBitmapCache> OpenCache(PageRendering& rendering) {
        // Four entries each, one for every page of the file SetUp writes; the two counts have to
        // change together.
        rotations_.assign(4, 0);
        offsets_.assign(4, 0);
        auto cache = std::make_unique<CPageBitmapCache>(OpenPreview(path_, "", ""), rotations_,
                                                        offsets_, rendering);
        cache->UpdateExtent();
        return cache;
    }

    std::string path_;
    std::vector<int32_t> rotations_;
    std::vector<int32_t> offsets_;
};

TEST_F(RenderThreadTest, AskedForPagesArriveAndAreAnnounced) {
    PageRendering rendering;
    std::atomic<int> announced{0};
    rendering.thread.SetReadyListener([&](int64_t, int) { ++announced; });
    auto cache = OpenCache(rendering);
    // At one pixel a point, 900 pixels reach past page 1's 792 but end short of the 1584 that two
    // pages take, so page 3 is not asked for.
    cache->RenderView(612, 900);  // pages 1 and 2
    ASSERT_TRUE(rendering.thread.WaitIdle(30));
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(rendering.store.Find(cache->Id(), 1));
    EXPECT_TRUE(rendering.store.Find(cache->Id(), 2));
    EXPECT_FALSE(rendering.store.Find(cache->Id(), 3));
    // Drawn again, nothing more is rendered.
    cache->RenderView(612, 900);
    ASSERT_TRUE(rendering.thread.WaitIdle(30));
    EXPECT_EQ(announced, 2);
}

TEST_F(RenderThreadTest, AZoomChangeDuringARenderKeepsTheOldZoomOut) {
    PageRendering rendering;
    SlowRender slow;
    rendering.thread.SetRenderFunction(slow.Function());
    auto cache = OpenCache(rendering);
    cache->RenderView(612, 400);
    // The zoom may change only once a render has begun; changed earlier, the request could leave
    // the queue unrendered and the late bitmap of the old zoom would never be put to the test.
    ASSERT_TRUE(slow.WaitStarted(1));
    cache->SetZoom(144);
    cache->RenderView(612, 400);
    ASSERT_TRUE(rendering.thread.WaitIdle(30));
    auto bitmap = rendering.store.Find(cache->Id(), 1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 144) << "the bitmap of the old zoom was kept";
}

TEST_F(RenderThreadTest, AFileDroppedDuringItsRenderIsClosedSafely) {
    PageRendering rendering;
    SlowRender slow;
    std::atomic<int> announced{0};
    rendering.thread.SetReadyListener([&](int64_t, int) { ++announced; });
    rendering.thread.SetRenderFunction(slow.Function());
    auto cache = OpenCache(rendering);
    cache->RenderView(612, 2000);  // three pages queued
    ASSERT_TRUE(slow.WaitStarted(1));
    // The id is taken while the cache still exists, because the store is searched by it after the
    // cache is gone.
    const int64_t id = cache->Id();
    cache.reset();
    ASSERT_TRUE(rendering.thread.WaitIdle(30));
    // One render was under way when the cache went, and its 150 ms leave time for the reset. A
    // count still at 1 shows the queued pages were discarded, and the empty store below shows the
    // finished bitmap was not kept.
    EXPECT_EQ(slow.started, 1) << "pages of a dropped file were still rendered";
    EXPECT_FALSE(rendering.store.Find(id, 1));
    EXPECT_EQ(rendering.store.Bytes(), 0u);
    EXPECT_EQ(announced, 0);
}

TEST_F(RenderThreadTest, StopJoinsDuringARenderAndAnnouncesNothingAfter) {
    PageRendering rendering;
    SlowRender slow;
    std::atomic<int> announced{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> lateAnnouncement{false};
    rendering.thread.SetReadyListener([&](int64_t, int) {
        ++announced;
        // The flag is set after Stop has returned, so a call that finds it set is an announcement
        // that came too late.
        if (stopped) lateAnnouncement = true;
    });
    rendering.thread.SetRenderFunction(slow.Function());
    auto cache = OpenCache(rendering);
    cache->RenderView(612, 2000);
    ASSERT_TRUE(slow.WaitStarted(1));
    rendering.thread.Stop();
    stopped = true;
    // The counts agree only if Stop waited for the render in progress; returning during its sleep
    // would leave started one ahead of finished.
    EXPECT_EQ(slow.finished, slow.started);
    EXPECT_EQ(rendering.thread.Queued(), 0u);
    cache->RenderView(612, 2000);  // ignored once stopped
    EXPECT_EQ(rendering.thread.Queued(), 0u);
    // A second Stop on a thread that has already been joined must return without harm.
    rendering.thread.Stop();
    EXPECT_FALSE(lateAnnouncement);
}

}  // namespace
