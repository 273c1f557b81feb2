// The capture device: what one painted path, image, glyph or tile leaves in the records.

#include <gtest/gtest.h>

#include "engine/capture/capture_state.h"
#include "engine/capture/draw_capture.h"
#include "engine/capture/path_capture.h"
#include "graphics_bench.h"

using graphics_test::Bench;
using graphics_test::kBlack;
using graphics_test::kWhite;
using graphics_test::Rgb;

namespace {

bool HasCapturedRect(const CaptureState& state, int x0, int y0, int x1, int y1) {
    for (const CapturedRect& r : state.capturedRects)
        if (r.x0 == x0 && r.y0 == y0 && r.x1 == x1 && r.y1 == y1) return true;
    return false;
}

TEST(GraphicsCapture, FilledBlackRectangleIsOneInkShapeOfFourSegments) {
    Bench bench;
    // The shape takes both values when it is painted, so they have to be in place before the fill.
    bench.state.replayedNodeStamp = 11;
    bench.state.replayNodeCounter = 3;
    bench.Fill(bench.Rect(100, 100, 200, 150), kBlack);
    ASSERT_FALSE(bench.failed);

    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    const CapturedShape& s = shapes[0];
    EXPECT_TRUE(s.filled);
    EXPECT_TRUE(s.closed);
    EXPECT_FALSE(s.clipped);
    EXPECT_TRUE(s.ink);
    EXPECT_EQ(s.segments.size(), 4u);
    EXPECT_EQ(s.red, 0);
    EXPECT_EQ(s.green, 0);
    EXPECT_EQ(s.blue, 0);
    EXPECT_EQ(s.stamp, 11);
    EXPECT_EQ(s.node, 3);
    EXPECT_EQ(s.box.x0, 100);
    EXPECT_EQ(s.box.y0, 100);
    EXPECT_EQ(s.box.x1, 200);
    EXPECT_EQ(s.box.y1, 150);
    EXPECT_TRUE(HasCapturedRect(bench.state, 100, 100, 200, 150));
    // Paths are painted in the capture pass.
    EXPECT_EQ(bench.PixelAt(150, 120)[0], 0);
}

TEST(GraphicsCapture, TranslucentFillsAreMarkedAsSuch) {
    // What lies under a translucent fill shows through it: it must not hide text.
    Bench bench;
    bench.Fill(bench.Rect(100, 100, 200, 150), kWhite, 0.8f);
    // Opaque through the default alpha, so this shows that the flag follows alpha and not a colour
    // lighter than black.
    bench.Fill(bench.Rect(300, 100, 400, 150), {0.5f, 0.5f, 0.5f});
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(shapes[0].translucent);
    EXPECT_FALSE(shapes[1].translucent);
}

TEST(GraphicsCapture, ThinFilledRectangleBecomesALine) {
    Bench bench;
    // Only 2 points high, so it is replaced by its centreline: y (300 + 302) / 2 = 301, with the
    // lost height kept as a line width of 2.
    bench.Fill(bench.Rect(100, 300, 400, 302), kBlack);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    const CapturedShape& s = shapes[0];
    EXPECT_FALSE(s.filled);
    ASSERT_EQ(s.segments.size(), 1u);
    const PathSegment& line = s.segments[0];
    EXPECT_TRUE(line.stroked);
    EXPECT_FLOAT_EQ(line.width, 2);
    EXPECT_FLOAT_EQ(line.p0.x, 100);
    EXPECT_FLOAT_EQ(line.p0.y, 301);
    EXPECT_FLOAT_EQ(line.p1.x, 400);
    EXPECT_FLOAT_EQ(line.p1.y, 301);
    EXPECT_EQ(s.box.y0, 301);
    EXPECT_EQ(s.box.y1, 303);
}

TEST(GraphicsCapture, WhiteFillIsInkOnlyOverSomethingPainted) {
    Bench bench;
    // Drawn before anything else and clear of the grey box, so there is nothing beneath it for the
    // white to cover.
    bench.Fill(bench.Rect(400, 400, 450, 450), kWhite);
    bench.Fill(bench.Rect(0, 0, 300, 300), {0.2f, 0.2f, 0.2f});
    // Lies wholly inside the grey box painted just before, where white does change the page.
    bench.Fill(bench.Rect(50, 50, 100, 100), kWhite);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].red, 254);  // opaque white
    EXPECT_FALSE(shapes[0].ink);
    EXPECT_TRUE(shapes[1].ink);
    EXPECT_TRUE(shapes[2].ink);
    // White shapes never enter the rectangle list themselves.
    EXPECT_FALSE(HasCapturedRect(bench.state, 50, 50, 100, 100));
}

// Both outlines are subpaths of one path, and the record holds just the first: its box is 100 to
// 300, not 105 to 295. No clip is open here; `clipped` tells that the path had more to it than the
// kept outline.
TEST(GraphicsCapture, FrameKeepsOnlyItsOuterOutlineMarkedClipped) {
    Bench bench;
    fz_path* frame = bench.Path({{PathItem::kMove, {{100, 100}}},
                                 {PathItem::kLine, {{300, 100}}},
                                 {PathItem::kLine, {{300, 300}}},
                                 {PathItem::kLine, {{100, 300}}},
                                 {PathItem::kClose, {}},
                                 {PathItem::kMove, {{105, 105}}},
                                 {PathItem::kLine, {{295, 105}}},
                                 {PathItem::kLine, {{295, 295}}},
                                 {PathItem::kLine, {{105, 295}}},
                                 {PathItem::kClose, {}}});
    bench.Fill(frame, kBlack);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(shapes[0].clipped);
    EXPECT_EQ(shapes[0].box.x0, 100);
    EXPECT_EQ(shapes[0].box.x1, 300);
}

// `clipped` depends here on a second subpath following, not on the form of the first: a slanted
// line and a disc on their own stay unmarked.
TEST(GraphicsCapture, CurvesAndSlantsMarkOnlyAFirstSubpathFollowedByOthers) {
    Bench bench;
    bench.Stroke(bench.Path({{PathItem::kMove, {{100, 100}}}, {PathItem::kLine, {{200, 200}}}}),
                 kBlack, 1);
    bench.Fill(bench.Disc(300, 300, 20), kBlack);
    bench.Fill(bench.Disc(300, 500, 20, true), kBlack);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_FALSE(shapes[0].clipped);  // diagonal line
    EXPECT_FALSE(shapes[1].clipped);  // a disc alone
    EXPECT_TRUE(shapes[2].clipped);   // disc then rectangle: only the disc is kept
    EXPECT_TRUE(shapes[2].segments[0].curve);
}

TEST(GraphicsCapture, FillAndStrokeOfOnePathMakeOneShape) {
    Bench bench;
    bench.state.replayedNodeStamp = 7;
    fz_path* rect = bench.Rect(100, 100, 200, 200);
    bench.Fill(rect, {1, 0, 0});
    // Same path and same stamp as the fill, so no second shape arises: the fill's red stays on the
    // shape, and the stroke's blue, width and dash style go onto its segments.
    bench.Stroke(rect, {0, 0, 1}, 2, {6, 3});
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    const CapturedShape& s = shapes[0];
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.red, 254);
    EXPECT_EQ(s.blue, 0);
    for (const PathSegment& seg : s.segments) {
        EXPECT_TRUE(seg.stroked);
        EXPECT_EQ(seg.red, 0);
        EXPECT_EQ(seg.blue, 254);
        EXPECT_EQ(seg.dashStyle, kCaptureDashed);
        EXPECT_FLOAT_EQ(seg.width, 2);
    }
    // Half of the stroke width 2 is added on either side: 100 - 1 and 200 + 1.
    EXPECT_EQ(s.box.x0, 99);
    EXPECT_EQ(s.box.x1, 201);
}

TEST(GraphicsCapture, StrokeOfALaterPathIsAShapeOfItsOwn) {
    Bench bench;
    bench.state.replayedNodeStamp = 1;
    bench.Fill(bench.Rect(100, 100, 200, 200), kBlack);
    bench.state.replayedNodeStamp = 2;
    bench.Stroke(bench.Path({{PathItem::kMove, {{100, 400}}}, {PathItem::kLine, {{300, 400}}}}),
                 kBlack, 1);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_FALSE(shapes[1].filled);
    EXPECT_EQ(shapes[1].stamp, 2);
    // The single-segment rule gives the line one point of height.
    EXPECT_EQ(shapes[1].box.y0, 400);
    EXPECT_EQ(shapes[1].box.y1, 401);
}

TEST(GraphicsCapture, StrokeWidthSurvivesAPageTurnedByNinetyDegrees) {
    Bench bench;
    // Page space turned by 90 degrees: the matrix's a is 0.
    const fz_matrix turned = fz_make_matrix(0, 1, -1, 0, 600, 0);
    // The matrix sends (x, y) to (600 - y, x), so the line runs from (500, 100) to (500, 300),
    // inside the page. A scale taken from a alone would make the width 0; the length of (a, b) is
    // 1 and keeps it at 2.
    bench.Stroke(bench.Path({{PathItem::kMove, {{100, 100}}}, {PathItem::kLine, {{300, 100}}}}),
                 kBlack, 2, {}, turned);
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0].segments[0].width, 2);
}

TEST(GraphicsCapture, OutlineReachingBeyondTheClipMarksClippedOnlyInsideAClip) {
    struct Case {
        float left;
        bool inClip;
        bool clipped;
    };
    // The clip starts at 100, so a left edge at 94 overshoots by 6 and is tolerated, while 93
    // overshoots by 7 and marks the shape. The third case repeats 93 without a clip. The other
    // edges lie inside, so just the left one is being tested.
    for (const Case& c : {Case{93, true, true}, Case{94, true, false}, Case{93, false, false}}) {
        Bench bench;
        if (c.inClip) bench.ClipRect(100, 100, 200, 200);
        bench.Fill(bench.Rect(c.left, 120, 150, 130), kBlack);
        const auto& shapes = bench.records().shapes;
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].clipped, c.clipped) << c.left << " " << c.inClip;
        if (c.inClip) bench.PopClip();
    }
}

TEST(GraphicsCapture, PathOutsideTheClipRecordsNothing) {
    Bench bench;
    bench.ClipRect(0, 0, 50, 50);
    bench.Fill(bench.Rect(100, 100, 200, 200), kBlack);
    bench.PopClip();
    EXPECT_TRUE(bench.records().shapes.empty());
    // Records look empty after an engine error as well, so this check ties the emptiness to the
    // clip.
    EXPECT_FALSE(bench.failed);
}

TEST(GraphicsCapture, DashArraysGiveTheirStyles) {
    struct Case {
        std::vector<float> dashes;
        int32_t style;
    };
    // Both the number of entries and their lengths matter. Single entries of 1, 4 and 9 give three
    // different styles, while arrays filled with 1s give dash-dot with five entries and solid with
    // seven. Two zeros leave nothing to draw as a dash and count as solid.
    const Case cases[] = {
        {{3, 3}, kCaptureDotted},
        {{6, 3}, kCaptureDashed},
        {{1}, kCaptureDotted},
        {{4}, kCaptureDashDot},
        {{9}, kCaptureDashDotDot},
        {{0, 0}, kCaptureSolid},
        {{6, 2, 1}, kCaptureDashDot},
        {{2, 2, 2, 2}, kCaptureDotted},
        {{1, 1, 1, 1, 1}, kCaptureDashDot},
        {{1, 1, 1, 1, 1, 1, 1}, kCaptureSolid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStrokeDash(c.dashes, 1, 0, 0, 1, 1), c.style) << c.dashes.size();
    // Dashes too small to see at this scale are solid.
    EXPECT_EQ(ClassifyStrokeDash({0.2f, 0.2f}, 1, 0, 0, 1, 1), kCaptureSolid);
}

// A page drawn in tenths of a point (as R draws its plots) has dash arrays ten times as long
// as they look: its dots stay dots and its dashes dashes. A scale of no use keeps the lengths.
TEST(GraphicsCapture, DashArraysAreReadAsLongAsOnThePage) {
    // At scale 0.1 the gap of 24.5 is 2.45 points on the page. The negative d turns the y axis
    // over and does not change a length.
    EXPECT_EQ(ClassifyStrokeDash({0, 24.5f}, 0.1f, 0, 0, -0.1f, 0.1f), kCaptureDotted);
    EXPECT_EQ(ClassifyStrokeDash({18.4f, 30.6f}, 0.1f, 0, 0, -0.1f, 0.1f), kCaptureDashed);
    EXPECT_EQ(ClassifyStrokeDash({10, 20, 10, 20}, 0.1f, 0, 0, 0.1f, 0.1f), kCaptureDotted);
    EXPECT_EQ(ClassifyStrokeDash({6, 3}, 2, 0, 0, 2, 2), kCaptureDashed);
    // Multiplying by the last argument, 0, would shrink the dashes to nothing, so the lengths 3
    // and 3 are used as they stand.
    EXPECT_EQ(ClassifyStrokeDash({3, 3}, 1, 0, 0, 1, 0), kCaptureDotted);
}

TEST(GraphicsCapture, ColourOverWhite) {
    // Opaque white stops at 254, which keeps it apart from the 255 of a colour that does not show
    // at all.
    EXPECT_EQ(ColourOverWhite(1, 1), 254);
    EXPECT_EQ(ColourOverWhite(0, 1), 0);
    EXPECT_EQ(ColourOverWhite(0, 0), 255);  // invisible black over white
    // The exact value is 255 * 0.5 = 127.5, so the tolerance admits 127.5 and 128 but not 127.
    EXPECT_NEAR(ColourOverWhite(0, 0.5f), 128, 0.5);
}

// Only a glyph the clip shows nothing of is hidden: a letter cut through is kept whole, and
// counts as cut when the clip takes its left or right.
TEST(GraphicsCapture, GlyphHiddenByTheClip) {
    const CapturedRect mask{10, 10, 20, 20};
    struct Case {
        CapturedRect clip;
        bool hidden;
        bool cutAcross;
        const char* what;
    };
    // The mask is ten pixels each way. A clip that leaves one column or row of it, such as one
    // starting at x 19, hides the glyph, as that pixel may be there just from rounding; two
    // columns, from x 18, keep it. A hidden glyph does not count as cut across, and neither does
    // one that loses rows alone.
    const Case cases[] = {
        {{0, 0, 100, 100}, false, false, "wholly inside"},
        {{14, 0, 100, 100}, false, true, "4 of 10 columns cut"},
        {{0, 0, 15, 100}, false, true, "the right half cut"},
        {{0, 15, 100, 100}, false, false, "5 of 10 rows cut"},
        {{18, 0, 100, 100}, false, true, "2 columns shown"},
        {{0, 0, 100, 12}, false, false, "2 rows shown"},
        {{10, 10, 20, 20}, false, false, "the clip is the glyph's box"},
        {{19, 0, 100, 100}, true, false, "only the pixel the rounding shares"},
        {{0, 0, 11, 100}, true, false, "only the pixel the rounding shares, on the right"},
        {{0, 19, 100, 100}, true, false, "only the row the rounding shares"},
        {{20, 0, 100, 100}, true, false, "ends where the clip begins"},
        {{50, 50, 100, 100}, true, false, "wholly outside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsGlyphHiddenByClip(mask, c.clip), c.hidden) << c.what;
        EXPECT_EQ(IsGlyphCutAcross(mask, c.clip), c.cutAcross) << c.what;
    }
    // A glyph one pixel wide wholly inside stays.
    EXPECT_FALSE(IsGlyphHiddenByClip({10, 10, 11, 20}, {0, 0, 100, 100}));
}

TEST(GraphicsCapture, GlyphsAreReportedNotPaintedInTheCapturePass) {
    Bench bench;
    bench.state.replayNodeCounter = 5;
    // An H of size 20 advances about 14.4, so the first starts at 100 and straddles x 108, and the
    // second starts near 114.4, beyond the clip. The clip is taller than the page, so its right
    // edge alone does the cutting.
    bench.ClipRect(0, 0, 108, 800);
    bench.Text("HH", 100, 100, 20);  // the first H is cut in half and stays, the second is gone
    bench.PopClip();
    bench.Text("H", 300, 300, 20);
    ASSERT_FALSE(bench.failed);
    EXPECT_FALSE(IsClippedGlyph(bench.state, 0, 5));
    EXPECT_TRUE(IsClippedGlyph(bench.state, 1, 5));
    EXPECT_EQ(bench.state.clippedGlyphs.size(), 1u);
    // The first H's right is cut at the clip's edge, x 108.
    const CutGlyphTable::Edges* edges = FindCutGlyph(bench.state, 0, 5);
    ASSERT_NE(edges, nullptr);
    EXPECT_NEAR(edges->right, 108, 1);
    EXPECT_EQ(FindCutGlyph(bench.state, 1, 5), nullptr);
    EXPECT_EQ(bench.state.cutGlyphs.size(), 1u);
    EXPECT_TRUE(bench.AllWhite());
    EXPECT_TRUE(bench.records().shapes.empty());
}

// Text run off the page: a glyph the page's edge cuts is kept while its middle stands on the
// page, and dropped, as its page's text does not hold it, once its middle is past the edge.
TEST(GraphicsCapture, AGlyphWhoseMiddleIsPastThePageEdgeIsDropped) {
    const fz_rect page{0, 0, 612, 792};
    // The middle decides, and the edge itself still counts as on the page: 606 to 618 has its
    // middle at 612 and stays, 608 to 620 has it at 614 and goes. The vertical cases work alike:
    // 786 to 800 has its middle at 793, past 792.
    const struct {
        fz_rect glyph;
        bool past;
        const char* what;
    } cases[] = {{{600, 10, 610, 20}, false, "on the page"},
                 {{604, 10, 616, 20}, false, "two thirds on the page"},
                 {{606, 10, 618, 20}, false, "its middle on the edge"},
                 {{608, 10, 620, 20}, true, "a third on the page"},
                 {{-8, 10, 4, 20}, true, "a third on the page, at the left"},
                 {{10, 786, 20, 800}, true, "a third over the foot"},
                 {{10, -6, 20, 10}, false, "most of it under the top"},
                 {{611.5f, 10, 612.7f, 20}, true, "a sliver past the edge"}};
    for (const auto& c : cases) EXPECT_EQ(IsGlyphPastPageEdge(c.glyph, page), c.past) << c.what;
    EXPECT_FALSE(IsGlyphPastPageEdge({700, 10, 720, 20}, fz_infinite_rect));

    Bench bench;  // 612 points wide
    bench.state.pageBox = page;
    bench.state.replayNodeCounter = 3;
    bench.Text("HH", 600, 100, 20);  // the first H cut with its middle on the page
    // Glyphs are looked up by their index and the node counter together, so a new count keeps this
    // text's glyph 0 apart from that of the text above.
    bench.state.replayNodeCounter = 4;
    bench.Text("H", 607, 300, 20);  // a third of its ink on the page
    ASSERT_FALSE(bench.failed);
    EXPECT_FALSE(IsClippedGlyph(bench.state, 0, 3));
    ASSERT_NE(FindCutGlyph(bench.state, 0, 3), nullptr);
    EXPECT_TRUE(IsClippedGlyph(bench.state, 1, 3));
    EXPECT_TRUE(IsClippedGlyph(bench.state, 0, 4));
    EXPECT_EQ(FindCutGlyph(bench.state, 0, 4), nullptr);
}

TEST(GraphicsCapture, PlainRenderingPaintsGlyphsAndRecordsNothing) {
    Bench bench;
    // The device looks at the flag while drawing, so changing it after the constructor is enough.
    bench.state.renderFlag = kRenderPlain;
    bench.Text("H", 100, 100, 40);
    bench.Fill(bench.Rect(200, 200, 300, 300), kBlack);
    bench.Image(fz_make_matrix(50, 0, 0, 40, 400, 400));
    EXPECT_FALSE(bench.AllWhite());
    EXPECT_TRUE(bench.records().shapes.empty());
    EXPECT_TRUE(bench.records().regions.empty());
    EXPECT_TRUE(bench.state.clippedGlyphs.empty());
}

TEST(GraphicsCapture, TextClipHidesWhatItClipsInTheCapturePass) {
    Bench bench;
    bench.Text("HHHH", 100, 140, 60, true);
    // The four letters span about x 100 to 273 above the baseline at 140, well within this
    // rectangle. Painted through an ordinary text clip it would leave black letters, so a white
    // page shows that this clip lets nothing through.
    bench.Fill(bench.Rect(90, 80, 300, 150), kBlack);
    bench.PopClip();
    ASSERT_FALSE(bench.failed);
    EXPECT_TRUE(bench.AllWhite());
}

TEST(GraphicsCapture, ImagesAreRecordedWithTheirGroupFlag) {
    Bench bench;
    bench.state.replayedNodeStamp = 4;
    bench.state.replayNodeCounter = 9;
    bench.Image(fz_make_matrix(50, 0, 0, 40, 100, 200));
    // Takes in the second image whole, so `inGroup` records that a clip is open and not that it
    // cuts.
    bench.ClipRect(0, 400, 600, 700);
    bench.Image(fz_make_matrix(50, 0, 0, 40, 100, 500));
    bench.PopClip();
    bench.Image(fz_make_matrix(1, 0, 0, 1, 300, 300));   // one pixel: nothing
    bench.Image(fz_make_matrix(1, 0, 0, 100, 300, 50));  // a hairline picture counts
    ASSERT_FALSE(bench.failed);

    const auto& regions = bench.records().regions;
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].box.x0, 100);
    EXPECT_EQ(regions[0].box.y0, 200);
    // The image ends at 150 and 240; the box's far edges lie one beyond, while pixelWidth and
    // pixelHeight keep the exact 50 and 40.
    EXPECT_EQ(regions[0].box.x1, 151);
    EXPECT_EQ(regions[0].box.y1, 241);
    EXPECT_FLOAT_EQ(regions[0].pixelWidth, 50);
    EXPECT_FLOAT_EQ(regions[0].pixelHeight, 40);
    EXPECT_EQ(regions[0].stamp, 4);
    EXPECT_EQ(regions[0].node, 9);
    EXPECT_EQ(regions[0].inGroup, 0);
    EXPECT_EQ(regions[1].inGroup, 1);
    EXPECT_FLOAT_EQ(regions[2].pixelWidth, 1);
    EXPECT_FLOAT_EQ(regions[2].pixelHeight, 100);
    EXPECT_TRUE(HasCapturedRect(bench.state, 100, 200, 151, 241));
    // Images are painted in the capture pass.
    EXPECT_EQ(bench.PixelAt(120, 220)[0], 80);
}

TEST(GraphicsCapture, ImageClippedToPartOfItselfRecordsTheVisiblePart) {
    Bench bench;
    bench.ClipRect(120, 0, 600, 800);
    bench.Image(fz_make_matrix(50, 0, 0, 40, 100, 200));
    bench.PopClip();
    const auto& regions = bench.records().regions;
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].box.x0, 120);
    // The image runs from 100 to 150 and the clip starts at 120, leaving 150 - 120 = 30.
    EXPECT_FLOAT_EQ(regions[0].pixelWidth, 30);
}

TEST(GraphicsCapture, TileIsPaintedAndRecordedOnceOverAllItsRepeats) {
    Bench bench;
    bench.ClipRect(50, 50, 100, 100);
    bench.BeginTile({0, 0, 300, 300}, {0, 0, 10, 10}, 10, 10);
    // Inside a tile the flag is plain, so the cell's content is painted but leaves no shapes.
    EXPECT_EQ(bench.state.renderFlag, kRenderPlain);
    bench.Fill(bench.Rect(0, 0, 5, 5), kBlack);
    bench.Text("H", 0, 9, 8);
    // The tile was opened inside the clip, so it closes first; its region is cut to that clip and
    // gets inGroup 1.
    bench.EndTile();
    bench.PopClip();
    ASSERT_FALSE(bench.failed);

    EXPECT_EQ(bench.state.renderFlag, kRenderCapture);
    EXPECT_TRUE(bench.records().shapes.empty());
    const auto& regions = bench.records().regions;
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].box.x0, 50);
    EXPECT_EQ(regions[0].box.y0, 50);
    EXPECT_EQ(regions[0].box.x1, 101);
    EXPECT_EQ(regions[0].box.y1, 101);
    EXPECT_EQ(regions[0].inGroup, 1);
    // Cells start at multiples of 10, so 52 and 62 are both 2 into a cell, within its 5 x 5
    // square. Pixel 20 falls on such a square too, but the clip keeps it white.
    EXPECT_EQ(bench.PixelAt(52, 52)[0], 0);
    EXPECT_EQ(bench.PixelAt(62, 62)[0], 0);
    EXPECT_EQ(bench.PixelAt(20, 20)[0], 255);  // outside the clip
}

TEST(GraphicsCapture, NestedTilesRestoreTheCaptureFlag) {
    Bench bench;
    bench.BeginTile({0, 0, 100, 100}, {0, 0, 20, 20}, 20, 20);
    bench.BeginTile({0, 0, 20, 20}, {0, 0, 5, 5}, 5, 5);
    bench.Fill(bench.Rect(0, 0, 2, 2), kBlack);
    // Ending the inner tile must leave the flag plain, as the outer cell is still being drawn; the
    // pair gives one region in all.
    bench.EndTile();
    EXPECT_EQ(bench.state.renderFlag, kRenderPlain);
    bench.EndTile();
    ASSERT_FALSE(bench.failed);
    EXPECT_EQ(bench.state.renderFlag, kRenderCapture);
    EXPECT_EQ(bench.records().regions.size(), 1u);

    bench.Fill(bench.Rect(200, 200, 300, 300), kBlack);
    EXPECT_EQ(bench.records().shapes.size(), 1u);
}

TEST(GraphicsCapture, ScaleTurnsDevicePixelsIntoPoints) {
    Bench bench(1020, 1320, 120);  // a letter page at 120 dpi
    // The scale of 5/3 puts the rectangle at device x 166.67 to 333.33; multiplying by 72/120
    // brings the outline back to 100 and 200.
    bench.Fill(bench.Rect(100, 100, 200, 150), kBlack, 1, fz_scale(120.0f / 72, 120.0f / 72));
    const auto& shapes = bench.records().shapes;
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].box.x0, 100);
    EXPECT_EQ(shapes[0].box.y1, 150);
    EXPECT_NEAR(shapes[0].segments[0].p0.x, 100, 0.01);
    // The painted pixels 166..334 cover the box: 99.6 and 200.4 points, truncated.
    EXPECT_EQ(shapes[0].paintedBox.x0, 99);
    EXPECT_EQ(shapes[0].paintedBox.x1, 200);
}

TEST(GraphicsCapture, OtherDevicesHaveNoCaptureRecords) {
    // Bench::records() counts on this null result to fall back to its empty set.
    EXPECT_EQ(CaptureDeviceRecords(nullptr), nullptr);
}

}  // namespace
