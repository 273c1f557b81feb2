// The clipped-glyph table: any item index of a text run names its own glyph, in any order of
// filing, and a lookup does not grow with the run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/capture/capture_state.h"

namespace {

// Glyphs of one text node far past 16 bits: none of them answers for another.
TEST(ClippedGlyphTable, ItemsBeyondSixteenBitsAreTheirOwn) {
    CaptureState state;
    state.replayNodeCounter = 4;
    const int32_t filed[] = {3, 65535, 65536 + 7, 140000, 2000000};
    for (int32_t item : filed) AddClippedGlyph(state, item);
    struct Case {
        int32_t item;
        int32_t node;
        bool clipped;
    };
    const Case cases[] = {
        {3, 4, true},
        {65535, 4, true},
        {65536 + 7, 4, true},
        {140000, 4, true},
        {2000000, 4, true},
        {7, 4, false},
        {65536 + 3, 4, false},  // wrapped twins
        {140000 - 65536, 4, false},
        {2000000 % 65536, 4, false},
        {65536 + 7, 5, false},
        {3, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClippedGlyph(state, c.item, c.node), c.clipped) << c.item << " " << c.node;
}

// A node replayed again (a tile) files its glyphs out of order and twice.
TEST(ClippedGlyphTable, FiledOutOfOrderAndTwice) {
    CaptureState state;
    const struct {
        int32_t node;
        int32_t item;
    } filings[] = {{9, 50}, {9, 10}, {2, 70000}, {9, 50}, {2, 5}, {9, 30}};
    for (const auto& f : filings) {
        state.replayNodeCounter = f.node;
        AddClippedGlyph(state, f.item);
    }
    EXPECT_EQ(state.clippedGlyphs.size(), 2u);  // two nodes
    for (const auto& f : filings) EXPECT_TRUE(IsClippedGlyph(state, f.item, f.node));
    EXPECT_FALSE(IsClippedGlyph(state, 40, 9));
    EXPECT_FALSE(IsClippedGlyph(state, 50, 2));
    state.clippedGlyphs.clear();
    EXPECT_TRUE(state.clippedGlyphs.empty());
    EXPECT_FALSE(IsClippedGlyph(state, 50, 9));
}

// Two million clipped glyphs, each looked up once: a scan per lookup would take hours.
TEST(ClippedGlyphTable, LookupsOfALongRunStayCheap) {
    constexpr int32_t kItems = 2000000;
    CaptureState state;
    state.replayNodeCounter = 1;
    for (int32_t i = 0; i < kItems; i += 2) AddClippedGlyph(state, i);
    int32_t clipped = 0;
    for (int32_t i = kItems - 1; i >= 0; --i) clipped += IsClippedGlyph(state, i, 1) ? 1 : 0;
    EXPECT_EQ(clipped, kItems / 2);
}

}  // namespace
