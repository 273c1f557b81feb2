// The transforms worked out here give the engine's own results bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/capture/engine_transform.h"

namespace {

// Holds the box and glyph-matrix arithmetic to the engine's fz_transform_rect and fz_concat by
// comparing bit patterns, so a result that is merely close fails. Each float is copied into a
// 32-bit integer, which tells -0 from 0 and lets a NaN match an identical NaN, where comparing the
// floats would do neither. One test crosses chosen matrices with chosen boxes, the other draws
// pseudo-random matrices.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

void ExpectSameBits(const fz_rect& engine, const fz_rect& ours) {
    EXPECT_EQ(Bits(engine.x0), Bits(ours.x0));
    EXPECT_EQ(Bits(engine.y0), Bits(ours.y0));
    EXPECT_EQ(Bits(engine.x1), Bits(ours.x1));
    EXPECT_EQ(Bits(engine.y1), Bits(ours.y1));
}

}  // namespace

TEST(EngineTransform, BoxesComeOutAsTheEnginesBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 1e-9 shear is not zero yet lies below FLT_EPSILON, about 1.2e-7, so an exact test for
    // zero and a tolerant one would class that matrix differently.
    const std::vector<fz_matrix> matrices = {
        {1, 0, 0, 1, 0, 0},
        {12, 0, 0, -12, 72.3f, 700.1f},
        {-3, 0, 0, 1, 300, 600},
        {0.1f, 0, 0, 0.1f, -5, 1e6f},
        {-1, 0, 0, -1, 0.5f, 0.25f},
        {7, 0, 0, 0, 1, 2},
        {1, 1e-9f, 0, 1, 3, 4},
        {0.866f, 0.5f, -0.5f, 0.866f, 72, 300},
        {0, 1, -1, 0, 500, 100},
        {1, 0, 0.3f, 1, 72, 200},
        {1e30f, 0, 0, 1e30f, 1e30f, 0},
        {1, -0.0f, -0.0f, 1, -0.0f, 0},
    };
    // The last box is 6e38 high, more than a float can hold, and {5, 5, 1, 1} has its corners
    // reversed.
    const std::vector<fz_rect> boxes = {
        {0, -0.2f, 0.6f, 0.8f}, {-0.05f, -0.21f, 1.1f, 0.93f},
        {0, 0, 0, 0},           {5, 5, 1, 1},
        fz_empty_rect,          fz_infinite_rect,
        {-0.0f, 0, 0.5f, 0.7f}, {nan, 0, 1, 1},
        {0, -3e38f, 1, 3e38f},
    };
    for (const fz_matrix& m : matrices) {
        for (const fz_rect& box : boxes) {
            SCOPED_TRACE(std::to_string(m.a) + " " + std::to_string(m.b) + " " +
                         std::to_string(m.c) + " " + std::to_string(m.d) + " / " +
                         std::to_string(box.x0) + " " + std::to_string(box.x1));
            ExpectSameBits(fz_transform_rect(box, m), TransformLikeEngine(box, m));
        }
    }
}

TEST(EngineTransform, AGlyphsMatrixIsTheEnginesConcatenationBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-2000, 2000);
    for (int k = 0; k < 2000; ++k) {
        const fz_matrix text{value(random) / 100, value(random) / 1000, value(random) / 1000,
                             value(random) / 100, value(random),        value(random)};
        const fz_matrix ctm{value(random) / 500, 0, 0, -value(random) / 500, value(random),
                            value(random)};
        fz_matrix unmoved = text;
        unmoved.e = 0;
        unmoved.f = 0;
        // The a to d of a concatenation do not depend on the left matrix's e and f, so one product
        // without them can serve glyphs at different positions.
        const fz_matrix shared = fz_concat(unmoved, ctm);
        const fz_matrix engine = fz_concat(text, ctm);
        const fz_matrix ours = GlyphMatrix(shared, text.e, text.f, ctm);
        ASSERT_EQ(Bits(engine.a), Bits(ours.a));
        ASSERT_EQ(Bits(engine.b), Bits(ours.b));
        ASSERT_EQ(Bits(engine.c), Bits(ours.c));
        ASSERT_EQ(Bits(engine.d), Bits(ours.d));
        ASSERT_EQ(Bits(engine.e), Bits(ours.e));
        ASSERT_EQ(Bits(engine.f), Bits(ours.f));
    }
}
