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
// (51 GB), as object 7 (its function object 8).
const char kImpossibleShading[] =
    "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] "
    "/Matrix [400 0 0 200 100 300] /Function 8 0 R >>";

std::string ImpossibleFunction() {
    return "stream:<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] "
           "/Size [65535 65535] /BitsPerSample 32 >>\n" +
           std::string(64, '\0');
}

const char kDroppedWarning[] =
    "page 1: part of the page cannot be read: an object of it asks for more memory than there "
    "can be; the rest of the page was kept";

// The warning of one impossible object met `uses` times.
std::string DroppedWarning(int uses) {
    if (uses == 1) return kDroppedWarning;
    return "page 1: part of the page cannot be read: an object of it asks for more memory than "
           "there can be (met " +
           std::to_string(uses) + " times; each was left out); the rest of the page was kept";
}

// The page keeps the text read before the shading and the text after it, and its warning names
// the object's want of memory, not memory run out.
TEST(EngineAllocator, AnImpossibleObjectLosesItselfNotThePage) {
    capture_test::PdfSpec spec;
    spec.content =
        "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
        "q 100 300 400 200 re W n /Sh1 sh Q\n"
        "BT /F1 12 Tf 72 100 Td (After) Tj ET\n";
    spec.resources = "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >>";
    spec.objects = {kImpossibleShading, ImpossibleFunction()};
    capture_test::Engine engine(EngineAllocator());
    ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    EXPECT_FALSE(engine.state.outOfMemory);
    EXPECT_TRUE(engine.state.objectTooLarge);
    ASSERT_TRUE(capture->ExtractText());
    const std::string text = capture_test::SpanTexts(capture->text);
    EXPECT_NE(text.find("Before"), std::string::npos);
    EXPECT_NE(text.find("After"), std::string::npos);
    ASSERT_EQ(engine.state.warnings.size(), 1u);
    EXPECT_EQ(engine.state.warnings[0], kDroppedWarning);
}

struct DroppedObjectCase {
    const char* name;
    const char* content;
    const char* resources;
    std::vector<std::string> moreObjects;  // objects 9, ...
    const char* catalogEntries;
    std::vector<const char*> kept;    // words the page's text holds
    std::vector<const char*> absent;  // words it must not hold
    int uses = 1;                     // times the page meets the object
};

// Impossible objects where the interpreter loads them (a shading, twice or nine times, or a
// shading pattern), or inside what the run processor draws (a form, a form in a form, a tiling
// pattern's tile, a Type 3 glyph): each is dropped and the page keeps all else, drawn as it
// would be without them (hidden optional content stays hidden).
TEST(EngineAllocator, ImpossibleObjectsAreDroppedAndTheRestKept) {
    const DroppedObjectCase cases[] = {
        {"two shadings",
         "BT /F1 12 Tf 72 700 Td (One) Tj ET\n/Sh1 sh\n"
         "BT /F1 12 Tf 72 500 Td (Two) Tj ET\nq /Sh1 sh Q\n"
         "BT /F1 12 Tf 72 100 Td (Three) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >>",
         {},
         "",
         {"One", "Two", "Three"},
         {},
         2},
        {"shading in a form",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n/Fm1 Do\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /XObject << /Fm1 9 0 R >> >>",
         {"stream:<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] "
          "/Resources << /Shading << /Sh1 7 0 R >> >> >>\n/Sh1 sh\n"},
         "",
         {"Before", "After"},
         {}},
        {"shading pattern",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
         "q /Pattern cs /P1 scn 100 300 400 200 re f Q\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /Pattern << /P1 9 0 R >> >>",
         {"<< /PatternType 2 /Shading 7 0 R >>"},
         "",
         {"Before", "After"},
         {}},
        {"hidden content",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
         "/OC /L1 BDC BT /F1 12 Tf 72 600 Td (Hidden) Tj ET EMC\n/Sh1 sh\n"
         "/OC /L1 BDC BT /F1 12 Tf 72 400 Td (Secret) Tj ET EMC\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> /Properties << /L1 9 0 R >> >>",
         {"<< /Type /OCG /Name (Layer) >>"},
         "/OCProperties << /OCGs [9 0 R] /D << /OFF [9 0 R] >> >> ",
         {"Before", "After"},
         {"Hidden", "Secret"}},
        {"shading between lines of a form in a form",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n/Fm1 Do\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /XObject << /Fm1 9 0 R >> >>",
         {"stream:<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] "
          "/Resources << /Font << /F1 5 0 R >> /XObject << /Fm2 10 0 R >> >> >>\n"
          "BT /F1 12 Tf 72 600 Td (Outer) Tj ET /Fm2 Do BT /F1 12 Tf 72 200 Td (Closing) Tj ET\n",
          "stream:<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] "
          "/Resources << /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >> >>\n"
          "BT /F1 12 Tf 72 500 Td (Inner) Tj ET /Sh1 sh BT /F1 12 Tf 72 300 Td (Tail) Tj ET\n"},
         "",
         {"Before", "Outer", "Inner", "Tail", "Closing", "After"},
         {}},
        {"shading in a tiling pattern's tile",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
         "q /Pattern cs /P1 scn 100 300 400 200 re f Q\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /Pattern << /P1 9 0 R >> >>",
         {"stream:<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 100 100] /XStep 100 "
          "/YStep 100 /Resources << /Shading << /Sh1 7 0 R >> >> >>\n"
          "0 0 1 rg 0 0 50 50 re f /Sh1 sh\n"},
         "",
         {"Before", "After"},
         {}},
        {"shading in a Type 3 glyph",
         "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
         "BT /F3 24 Tf 72 400 Td (ab) Tj ET\n"
         "BT /F1 12 Tf 72 100 Td (After) Tj ET\n",
         "<< /Font << /F1 5 0 R /F3 9 0 R >> >>",
         {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
          "/FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97 /LastChar 98 /Widths [1000 1000] "
          "/Encoding << /Type /Encoding /Differences [97 /a /b] >> "
          "/CharProcs << /a 10 0 R /b 11 0 R >> /Resources << /Shading << /Sh1 7 0 R >> >> >>",
          "stream:<< >>\n1000 0 d0 /Sh1 sh\n",
          "stream:<< >>\n1000 0 0 0 800 800 d1 0 0 800 800 re f\n"},
         "",
         {"Before", "ab", "After"},
         {}},
        {"one shading met nine times",
         "/Sh1 sh BT /F1 12 Tf 72 760 Td (L1) Tj ET /Sh1 sh BT /F1 12 Tf 72 700 Td (L2) Tj ET\n"
         "/Sh1 sh BT /F1 12 Tf 72 640 Td (L3) Tj ET /Sh1 sh BT /F1 12 Tf 72 580 Td (L4) Tj ET\n"
         "/Sh1 sh BT /F1 12 Tf 72 520 Td (L5) Tj ET /Sh1 sh BT /F1 12 Tf 72 460 Td (L6) Tj ET\n"
         "/Sh1 sh BT /F1 12 Tf 72 400 Td (L7) Tj ET /Sh1 sh BT /F1 12 Tf 72 340 Td (L8) Tj ET\n"
         "/Sh1 sh BT /F1 12 Tf 72 280 Td (L9) Tj ET\n",
         "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >>",
         {},
         "",
         {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"},
         {},
         9},
    };
    for (const DroppedObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        capture_test::PdfSpec spec;
        spec.content = c.content;
        spec.resources = c.resources;
        spec.objects = {kImpossibleShading, ImpossibleFunction()};
        spec.objects.insert(spec.objects.end(), c.moreObjects.begin(), c.moreObjects.end());
        spec.catalogEntries = c.catalogEntries;
        capture_test::Engine engine(EngineAllocator());
        ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
        std::unique_ptr<CPageCapture> capture = engine.Record();
        ASSERT_NE(capture, nullptr);
        EXPECT_FALSE(engine.state.outOfMemory);
        EXPECT_TRUE(engine.state.objectTooLarge);
        ASSERT_TRUE(capture->ExtractText());
        const std::string text = capture_test::SpanTexts(capture->text);
        for (const char* word : c.kept) EXPECT_NE(text.find(word), std::string::npos) << word;
        for (const char* word : c.absent) EXPECT_EQ(text.find(word), std::string::npos) << word;
        ASSERT_EQ(engine.state.warnings.size(), 1u);
        EXPECT_EQ(engine.state.warnings[0], DroppedWarning(c.uses));
    }
}

}  // namespace
