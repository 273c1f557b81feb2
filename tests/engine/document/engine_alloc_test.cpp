// The engine allocator's growth of large blocks: room to grow into for sizes that allow it, and
// a plain failure, never a wrapped tiny block, for sizes near the top of the address range.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/document/engine_alloc.h"

// A request no machine can meet is a failure the engine handles (it throws), not a sanitizer
// report: this program alone lets the sanitizer's allocator return null.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

const fz_alloc_context* Alloc() {
    return EngineAllocator();
}

// Grows a block from `size` by `step` until it holds `until` bytes, each step's bytes marked;
// with `walled`, each step first makes a block larger than the grown one (it fits in no hole
// the moves left, so it lies after the block and keeps it from growing where it is). Gives how
// often the block moved; every byte is checked at the end.
int MovesWhileGrowing(size_t size, size_t step, size_t until, bool walled) {
    const fz_alloc_context* a = Alloc();
    auto* block = static_cast<unsigned char*>(a->malloc(a->user, size));
    EXPECT_NE(block, nullptr);
    if (!block) return -1;
    std::memset(block, 0x5A, size);
    std::vector<void*> walls;
    int moves = 0;
    while (size < until) {
        const size_t grown = size + step;
        if (walled) walls.push_back(a->malloc(a->user, grown + 64));
        auto* next = static_cast<unsigned char*>(a->realloc(a->user, block, grown));
        EXPECT_NE(next, nullptr);
        if (!next) break;
        if (next != block) ++moves;
        std::memset(next + size, 0x5A, grown - size);
        block = next;
        size = grown;
    }
    std::vector<unsigned char> expected(size, 0x5A);
    EXPECT_EQ(std::memcmp(block, expected.data(), size), 0);
    a->free(a->user, block);
    for (void* wall : walls) a->free(a->user, wall);
    return moves;
}

// A large block grown step by step keeps its content and moves only now and then.
TEST(EngineAllocator, LargeBlocksGrowIntoRoom) {
    EXPECT_LT(MovesWhileGrowing(64 * 1024, 1024, 64 * 1024 + 2000 * 1024, false), 20);
}

// A text's glyphs grow 36 at a time from a block of less than a kilobyte; with other blocks
// made between the steps (as a page makes them), growth as asked would move the block at every
// step and copy it whole each time. With room it moves now and then: 90 steps, half as much
// again as room each time, about a dozen moves.
TEST(EngineAllocator, SmallBlocksGrownStepByStepMoveNowAndThen) {
    EXPECT_LE(MovesWhileGrowing(36 * 20, 36 * 20, 64 * 1024, true), 16);
}

// Growth by half of a size above two thirds of SIZE_MAX would wrap to a tiny block the engine
// then writes past: such a request fails and leaves the block as it was.
TEST(EngineAllocator, GrowthAtTheOverflowEdgeFails) {
    const fz_alloc_context* a = Alloc();
    const size_t edge = SIZE_MAX / 3 * 2;
    const size_t sizes[] = {edge + 1,     edge + 2, edge + 3, edge + 1000,
                            SIZE_MAX - 1, SIZE_MAX, edge - 1};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(a->malloc(a->user, 128 * 1024));
        ASSERT_NE(block, nullptr);
        block[0] = 7;
        EXPECT_EQ(a->realloc(a->user, block, size), nullptr);
        EXPECT_EQ(block[0], 7);
        a->free(a->user, block);
    }
}

// A refused request beyond any heap of the process is told apart from memory run out, once.
TEST(EngineAllocator, ARequestBeyondAnyHeapIsOversized) {
    const fz_alloc_context* a = Alloc();
    TakeOversizedRefusal();
    EXPECT_EQ(a->malloc(a->user, size_t(1) << 60), nullptr);
    EXPECT_TRUE(TakeOversizedRefusal());
    EXPECT_FALSE(TakeOversizedRefusal());
    void* block = a->malloc(a->user, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(a->realloc(a->user, block, size_t(1) << 60), nullptr);
    EXPECT_TRUE(TakeOversizedRefusal());
    a->free(a->user, block);
    // A block that is had notes nothing.
    block = a->malloc(a->user, 1 << 20);
    EXPECT_FALSE(TakeOversizedRefusal());
    a->free(a->user, block);
}

// A shading whose sampled function declares 65,535 x 65,535 samples of three 32-bit outputs
// (51 GB): the page keeps the text read before it, and its warning names the object's want of
// memory, not memory run out.
TEST(EngineAllocator, AnImpossibleObjectLosesItselfNotThePage) {
    capture_test::PdfSpec spec;
    spec.content =
        "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
        "q 100 300 400 200 re W n /Sh1 sh Q\n"
        "BT /F1 12 Tf 72 100 Td (After) Tj ET\n";
    spec.resources = "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >>";
    spec.objects = {
        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] "
        "/Matrix [400 0 0 200 100 300] /Function 8 0 R >>",
        "stream:<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] "
        "/Size [65535 65535] /BitsPerSample 32 >>\n" +
            std::string(64, '\0')};
    capture_test::Engine engine(EngineAllocator());
    ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    EXPECT_FALSE(engine.state.outOfMemory);
    EXPECT_TRUE(engine.state.objectTooLarge);
    ASSERT_TRUE(capture->ExtractText());
    EXPECT_NE(capture_test::SpanTexts(capture->text).find("Before"), std::string::npos);
    ASSERT_EQ(engine.state.warnings.size(), 1u);
    EXPECT_EQ(engine.state.warnings[0],
              "page 1: part of the page cannot be read: an object of it asks for more memory than "
              "there can be; what was drawn before it was kept");
}

}  // namespace
