// A page recorded, captured and read while the C++ allocations fail from some point on, for
// every such point: the engine calls our devices and path walkers back inside its own try
// blocks, and an exception that unwound through its frames would leave its error stack pointing
// into frames that returned (the next engine error then jumps into one). Each attempt must leave
// the engine's error stack as it found it, and the page whole, or marked as short of memory.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "capture_pdf.h"
#include "engine/capture/page_render.h"

namespace {

// C++ allocations left before every one fails; negative: none fails. Counts those made.
std::atomic<long> allocationsLeft{-1};
std::atomic<long> allocationsMade{0};

bool AllocationFails() {
    ++allocationsMade;
    long left = allocationsLeft.load();
    while (left > 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0;
}

void* Allocate(std::size_t size) {
    if (AllocationFails()) throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

// Fills, strokes, a fill-and-stroke, path clips, text a clip cuts, an inline picture, a
// shading and a pattern tile: every device call that records something.
std::string RichPage() {
    PdfSpec spec;
    spec.content =
        "q 0.9 0.2 0.2 rg 50 600 200 100 re f Q\n"
        "q 0 0 1 RG 3 w 50 500 m 300 520 l 200 450 250 480 260 430 c S Q\n"
        "q 0.5 g 1 0 0 RG 60 300 100 100 re B Q\n"
        "q 100 150 80 30 re W n BT /F1 24 Tf 90 155 Td (Clipped words) Tj ET Q\n"
        "q 300 200 50 50 re W n 0 1 0 rg 250 150 200 200 re f Q\n"
        "BT /F1 12 Tf 72 720 Td (A plain line of text) Tj ET\n"
        "q 100 0 0 100 350 600 cm BI /W 2 /H 2 /CS /G /BPC 8 /F /AHx ID 00FF00FF> EI Q\n"
        "q 400 50 100 80 re W n /Sh1 sh Q\n"
        "q /Pattern cs /P1 scn 420 300 100 100 re f Q\n";
    spec.resources =
        "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> /Pattern << /P1 8 0 R >> >>";
    spec.objects = {
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [400 0 500 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
        "stream:<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 "
        "/YStep 10 /Resources << >> >>\n0 0 1 rg 0 0 5 5 re f",
    };
    return BuildPdf(spec);
}

// The engine's error stack is where it starts, and an engine error is caught where it is
// thrown: a slot left behind would send it into a returned frame.
void ExpectEngineErrorsWork(fz_context* ctx) {
    EXPECT_EQ(ctx->error.top, ctx->error.stack_base) << "the engine's error stack was left raised";
    int caught = 0;
    fz_var(caught);
    fz_try(ctx) fz_throw(ctx, FZ_ERROR_GENERIC, "probe");
    fz_catch(ctx) caught = fz_caught(ctx);
    EXPECT_EQ(caught, FZ_ERROR_GENERIC);
}

// Runs `step` with the C++ allocations failing after `k` of them; true when no std::bad_alloc
// came out of it. An exception that reaches the caller left the engine's frames cleanly.
template <typename Step>
bool WithAllocationsFailingAfter(long k, Step&& step) {
    allocationsLeft = k;
    bool completed = true;
    try {
        step();
    } catch (const std::bad_alloc&) {
        completed = false;
    }
    allocationsLeft = -1;
    return completed;
}

// How many C++ allocations `step` makes when none fails.
template <typename Step>
long AllocationsOf(Step&& step) {
    const long before = allocationsMade;
    step();
    return allocationsMade - before;
}

struct CaptureCounts {
    size_t shapes = 0;
    size_t regions = 0;
    size_t clippedGlyphs = 0;
    bool operator==(const CaptureCounts& o) const {
        return shapes == o.shapes && regions == o.regions && clippedGlyphs == o.clippedGlyphs;
    }
};

// Renders the recorded page through the capture device; the counts of what it recorded, and
// whether the render was whole.
bool CapturePage(Engine& engine, const CPageCapture& capture, CaptureCounts& counts) {
    engine.state.clippedGlyphs.clear();
    engine.state.capturedRects.clear();
    engine.state.replayErrors = 0;
    engine.state.outOfMemory = false;
    engine.state.renderFlag = kRenderCapture;
    engine.state.renderDpi = 144;
    CPageRender render(engine.ctx, engine.state, kRenderCapture);
    const bool rendered =
        render.Render(capture.list, capture.bounds(), fz_scale(2, 2), fz_device_rgb(engine.ctx));
    if (const CaptureRecords* records = render.records()) {
        counts.shapes = records->shapes.size();
        counts.regions = records->regions.size();
    }
    counts.clippedGlyphs = engine.state.clippedGlyphs.size();
    return rendered && engine.state.replayErrors == 0;
}

class CppAllocationFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.OpenBytes(RichPage()));
        fz_set_error_callback(engine_.ctx, Quiet, nullptr);
        fz_set_warning_callback(engine_.ctx, Quiet, nullptr);
    }
    static void Quiet(void*, const char*) {}

    Engine engine_;
};

TEST_F(CppAllocationFailures, TheCapturePassKeepsTheEngineSoundAndSaysMemoryRanOut) {
    std::unique_ptr<CPageCapture> capture = engine_.Record();
    ASSERT_NE(capture, nullptr);
    CaptureCounts whole;
    long allocations = 0;
    allocations = AllocationsOf([&] { ASSERT_TRUE(CapturePage(engine_, *capture, whole)); });
    ASSERT_GT(whole.shapes, 3u);
    ASSERT_GE(whole.regions, 2u);
    ASSERT_GT(whole.clippedGlyphs, 0u);
    bool lostSome = false;
    for (long k = 0; k <= allocations; ++k) {
        SCOPED_TRACE("C++ allocations before the failures: " + std::to_string(k));
        CaptureCounts counts;
        bool whollyCaptured = false;
        const bool completed = WithAllocationsFailingAfter(
            k, [&] { whollyCaptured = CapturePage(engine_, *capture, counts); });
        ExpectEngineErrorsWork(engine_.ctx);
        if (completed && whollyCaptured && !engine_.state.outOfMemory) {
            EXPECT_TRUE(counts == whole) << "a capture lost records without a word";
            continue;
        }
        lostSome = true;
        EXPECT_TRUE(!completed || engine_.state.outOfMemory) << "a loss not put down to memory";
    }
    EXPECT_TRUE(lostSome) << "no allocation point failed the capture";
}

TEST_F(CppAllocationFailures, ARecordingKeepsTheEngineSoundAndSaysMemoryRanOut) {
    size_t wholeNodes = 0;
    const long allocations = AllocationsOf([&] {
        std::unique_ptr<CPageCapture> capture = engine_.Record();
        ASSERT_NE(capture, nullptr);
        wholeNodes = capture->list.size();
    });
    for (long k = 0; k <= allocations; ++k) {
        SCOPED_TRACE("C++ allocations before the failures: " + std::to_string(k));
        ASSERT_TRUE(engine_.OpenBytes(RichPage()));
        std::unique_ptr<CPageCapture> capture;
        PageRecordResult result = PageRecordResult::kLoadFailed;
        const bool completed = WithAllocationsFailingAfter(k, [&] {
            capture = std::make_unique<CPageCapture>(engine_.ctx, engine_.doc, engine_.state);
            result = capture->Record(0);
        });
        ExpectEngineErrorsWork(engine_.ctx);
        if (!completed) continue;
        if (result == PageRecordResult::kRecorded && engine_.state.warnings.empty()) {
            EXPECT_EQ(capture->list.size(), wholeNodes) << "a page lost nodes without a word";
            continue;
        }
        EXPECT_TRUE(engine_.state.outOfMemory) << "a loss not put down to memory";
        engine_.state.warnings.clear();
    }
}

TEST_F(CppAllocationFailures, ReadingTheTextKeepsTheEngineSoundAndSaysMemoryRanOut) {
    std::unique_ptr<CPageCapture> capture = engine_.Record();
    ASSERT_NE(capture, nullptr);
    std::string wholeText;
    const long allocations = AllocationsOf([&] {
        ASSERT_TRUE(capture->ExtractText());
        wholeText = capture_test::SpanTexts(capture->text);
    });
    ASSERT_NE(wholeText.find("[plain]"), std::string::npos) << wholeText;
    for (long k = 0; k <= allocations; ++k) {
        SCOPED_TRACE("C++ allocations before the failures: " + std::to_string(k));
        engine_.state.warnings.clear();
        capture.reset();             // gives the engine's callbacks back before the next takes them
        capture = engine_.Record();  // each page warns once
        ASSERT_NE(capture, nullptr);
        bool read = false;
        const bool completed =
            WithAllocationsFailingAfter(k, [&] { read = capture->ExtractText(); });
        ExpectEngineErrorsWork(engine_.ctx);
        if (!completed) continue;
        if (read && engine_.state.warnings.empty()) {
            EXPECT_EQ(capture_test::SpanTexts(capture->text), wholeText);
            continue;
        }
        EXPECT_TRUE(engine_.state.outOfMemory) << "a loss not put down to memory";
    }
}

}  // namespace
