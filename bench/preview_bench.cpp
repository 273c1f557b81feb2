// The preview on a 100-page text PDF: the time from opening the file to its first page shown
// (fitted to a 552-pixel wide view, rendered on the render thread), and the peak memory of
// scrolling the whole column at 200 dpi under the bitmap store's byte cap.

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "preview/core/page_bitmap_cache.h"
#include "text_pdf_corpus.h"

namespace {

using Clock = std::chrono::steady_clock;

// The kernel keeps this as a high-water mark, in KiB on Linux. It never falls, so the difference
// of two readings shows how far the peak has risen, not the memory in use now.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "paginor_preview_bench.pdf").string();
    WriteTextPdf(path);
    const int viewWidth = 535;
    const int viewHeight = 464;
    // Read after the PDF has been written, so the memory used to build the file belongs to the
    // baseline and not to the preview.
    const long before = PeakKilobytes();

    PageRendering rendering;
    std::mutex mutex;
    std::condition_variable ready;
    int arrived = 0;
    // Set before the cache exists, so that the first finished page can't go unnoticed. The counter
    // changes only under the mutex that the wait below also holds.
    rendering.thread.SetReadyListener([&](int64_t, int) {
        std::lock_guard<std::mutex> lock(mutex);
        ++arrived;
        ready.notify_all();
    });
    std::vector<int32_t> rotations(kTextPdfPages, 0);
    std::vector<int32_t> offsets(kTextPdfPages, 0);

    // Starts before OpenPreview, so opening the document is part of the first-page time.
    const Clock::time_point start = Clock::now();
    CPageBitmapCache cache(OpenPreview(path, "", ""), rotations, offsets, rendering);
    const float fitZoom = cache.FitWidthZoom(float(viewWidth));
    cache.SetZoom(fitZoom);
    cache.RenderView(viewWidth, viewHeight);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a page that became ready before the wait began, as well as wake-ups
        // without a cause.
        ready.wait(lock, [&] { return arrived > 0; });
    }
    // Draws the view again now that a page has arrived; the clock stops only after this second
    // pass.
    cache.RenderView(viewWidth, viewHeight);
    const double firstPage = std::chrono::duration<double>(Clock::now() - start).count();

    cache.SetZoom(200);
    size_t peakStore = 0;
    const Clock::time_point scrollStart = Clock::now();
    const float end = cache.GetExtent().height - float(viewHeight);
    // Moves down by one view height per step. A column shorter than the view makes the end
    // negative, and no step runs.
    for (float y = 0; y <= end; y += float(viewHeight)) {
        cache.scrollY = y;
        cache.RenderView(viewWidth, viewHeight);
        // The first call requests the bitmaps for this position, the wait lets the render thread
        // finish them, and the second call draws with them. The store is sampled after that, once
        // per step.
        rendering.thread.WaitIdle(60);
        cache.RenderView(viewWidth, viewHeight);
        peakStore = std::max(peakStore, rendering.store.Bytes());
    }
    const double scrolling = std::chrono::duration<double>(Clock::now() - scrollStart).count();

    std::printf("first page shown: %.3f s (%d pages, %.1f dpi)\n", firstPage, cache.PageCount(),
                double(fitZoom));
    // Store sizes are in bytes and are divided by 1048576, while the resident size is in KiB and
    // is divided by 1024; both come out in MiB.
    std::printf(
        "scrolling end to end at 200 dpi: %.2f s, peak bitmap store %.1f MiB (cap %.0f "
        "MiB), peak resident growth %.1f MiB\n",
        scrolling, double(peakStore) / 1048576, double(rendering.store.Cap()) / 1048576,
        double(PeakKilobytes() - before) / 1024);
    std::filesystem::remove(path);
    return 0;
}
