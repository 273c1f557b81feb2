// The pixel budget every render keeps to, and the rule for page boxes no page can have.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/capture/page_box.h"
#include "engine/capture/page_render.h"
#include "engine/capture/pixel_budget.h"

namespace {

// The corner at zero makes `x1` and `y1` the width and height, which is why later checks compare
// or print only those two.
fz_rect Box(float width, float height) {
    return {0, 0, width, height};
}

// Pixels of the pixmap a render of `bounds` at `dpi` makes.
int64_t PixmapPixels(fz_rect bounds, float dpi) {
    // Boxes are in points, 72 to the inch, so `dpi / 72` gives pixels. Rounding goes outward to
    // whole pixels: a 1-point side at 2400 dpi is 33.3 pixels and counts as 34.
    const fz_irect area =
        fz_round_rect(fz_transform_rect(bounds, fz_scale(dpi / 72.0f, dpi / 72.0f)));
    // The first factor is widened so that the product is formed in 64 bits.
    return int64_t(area.x1 - area.x0) * (area.y1 - area.y0);
}

TEST(PixelBudget, OrdinaryPagesKeepTheirResolution) {
    const struct {
        fz_rect box;
        float dpi;
    } cases[] = {
        {Box(612, 792), 120},   // letter, capture pass
        {Box(595, 842), 288},   // A4, OCR image
        {Box(842, 1191), 288},  // A3, OCR image
        {Box(2384, 3370), 72},  // A0, page builds
        {Box(1, 1), 2400},      // tiny page, large JPEG resolution
    };
    // Compared exactly: a resolution that fits must come back untouched, not recomputed. The
    // tightest case is A3 at 288 dpi, 3368 x 4764 = 16,045,152 pixels.
    for (const auto& c : cases) EXPECT_EQ(FitDpiToBudget(c.box, c.dpi), c.dpi) << c.box.y1;
}

TEST(PixelBudget, LargePagesGetTheHighestResolutionThatFits) {
    const struct {
        fz_rect box;
        float dpi;
    } cases[] = {
        {Box(14400, 14400), 120}, {Box(40000, 40000), 288},   {Box(14400, 1), 2400},
        {Box(2384, 3370), 288},   {Box(1.0e9f, 1.0e9f), 120},
    };
    for (const auto& c : cases) {
        const float dpi = FitDpiToBudget(c.box, c.dpi);
        EXPECT_LT(dpi, c.dpi);
        // The largest box fits only at about 72 * 4096 / 1e9 = 0.0003 dpi, so the result has to
        // stay a positive fraction and not drop to zero.
        EXPECT_GT(dpi, 0);
        EXPECT_LE(PixmapPixels(c.box, dpi), kPagePixelBudget) << c.box.x1;
        // Highest: one percent more would not fit.
        EXPECT_GT(RenderPixelBound(c.box, dpi * 1.01), double(kPagePixelBudget)) << c.box.x1;
    }
}

TEST(PixelBudget, BoxesThatAreNotFiniteAreLeftToTheRenderToRefuse) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(FitDpiToBudget({0, 0, inf, 10}, 120), 120);
    EXPECT_EQ(FitDpiToBudget({0, 0, std::nanf(""), 10}, 120), 120);
    // 4096 x 4096 = 16,777,216 pixels still fit; a single further row does not.
    EXPECT_TRUE(AreaFitsPixelBudget({0, 0, 4096, 4096}));
    EXPECT_FALSE(AreaFitsPixelBudget({0, 0, 4096, 4097}));
    // The width is the distance between the edges, 140,000,000, so a negative left edge counts
    // too.
    EXPECT_FALSE(AreaFitsPixelBudget({-70000000, 0, 70000000, 2}));
}

TEST(PixelBudget, TheRenderRefusesAnAreaBeyondTheBudget) {
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    ASSERT_NE(ctx, nullptr);
    {
        // This inner scope destroys the list and both renders, which were given `ctx`, before the
        // context is dropped.
        CaptureState state;
        CDisplayList list(ctx);
        CPageRender render(ctx, state, kRenderPlain);
        EXPECT_FALSE(render.Render(list, Box(14400, 14400), fz_scale(120 / 72.0f, 120 / 72.0f),
                                   fz_device_rgb(ctx)));
        EXPECT_EQ(render.pixmap(), nullptr);
        // It shares `state` with the refused render, so a refusal must not spoil the render that
        // follows.
        CPageRender fits(ctx, state, kRenderPlain);
        EXPECT_TRUE(fits.Render(list, Box(612, 792), fz_identity, fz_device_rgb(ctx)));
    }
    fz_drop_context(ctx);
}

TEST(PageBoxRule, OrdinaryBoxesStandAsTheyAre) {
    // Sides of exactly 1 and exactly 14400 points are still ordinary.
    for (const fz_rect box : {Box(595, 842), Box(1, 1), Box(14400, 14400), Box(14400, 1)}) {
        const PageBoxCheck check = CheckPageBox(box, 1);
        EXPECT_EQ(check.verdict, PageBoxVerdict::kOrdinary);
        EXPECT_TRUE(check.warning.empty());
        EXPECT_EQ(check.box.x1, box.x1);
        EXPECT_EQ(check.box.y1, box.y1);
    }
}

TEST(PageBoxRule, BoxesNoPageCanHaveLeaveThePageEmpty) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    // One bad side is enough. NaN compares false with everything, so a plain "shorter than 1" test
    // would let it through; swapped corners are not put in order but refused.
    const fz_rect boxes[] = {{0, 0, nan, 792},  {nan, 0, 595, 842}, {0, 0, inf, 792},
                             {-inf, 0, 0, 792}, {0, 0, 0, 0},       {0, 0, 595, 0.5f},
                             {0, 0, 0.9f, 842}, {595, 842, 0, 0},   {0, 0, -595, -842}};
    for (const fz_rect& box : boxes) {
        const PageBoxCheck check = CheckPageBox(box, 1);
        EXPECT_EQ(check.verdict, PageBoxVerdict::kUnusable) << box.x0 << " " << box.x1;
        EXPECT_NE(check.warning.find("left empty"), std::string::npos) << check.warning;
    }
}

TEST(PageBoxRule, BoxesBeyondTheLargestSideAreCutToIt) {
    const struct {
        fz_rect box;
        float userUnit;
        float width, height;
    } cases[] = {
        {Box(40000, 40000), 1, 14400, 14400},
        {Box(2147483648.0f, 5), 1, 14400, 5},
        {Box(14400000, 1), 1, 14400, 1},
        {Box(40000, 40000), 2, 28800, 28800},              // user unit 2: 28,800 points
        {Box(40000, 40000), std::nanf(""), 14400, 14400},  // a user unit that is no number
        {Box(40000, 40000), -3, 14400, 14400},
        {Box(2.0e12f, 2.0e12f), 1.0e30f, 1.08e9f, 1.08e9f},  // user units past readers' limit
    };
    // The limit is 14400 times the user unit, applied to each side by itself. A unit that is NaN
    // or negative counts as 1, and a huge one is capped: 1.08e9 / 14400 = 75,000.
    for (const auto& c : cases) {
        const PageBoxCheck check = CheckPageBox(c.box, c.userUnit);
        EXPECT_EQ(check.verdict, PageBoxVerdict::kClamped);
        EXPECT_FLOAT_EQ(check.box.x1 - check.box.x0, c.width);
        EXPECT_FLOAT_EQ(check.box.y1 - check.box.y0, c.height);
        EXPECT_NE(check.warning.find("larger than a page may be"), std::string::npos);
    }
    // With a unit of 3 the limit is 43,200 points, so the box cut above now stands.
    EXPECT_EQ(CheckPageBox(Box(40000, 40000), 3).verdict, PageBoxVerdict::kOrdinary);
}

}  // namespace
