// Captured shapes and image regions into the page's graphics and images.

#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/graphics_records.h"
#include "graphics_bench.h"
#include "model/page_model.h"

using graphics_test::Bench;
using graphics_test::kBlack;
using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageGraphicGroup;

namespace {

std::unique_ptr<CTextPage> LetterPage() {
    auto page = std::make_unique<CTextPage>();
    page->w = 612;
    page->h = 792;
    return page;
}

// A captured straight segment as the capture pass leaves it.
CapturedShape LineShape(float x0, float y0, float x1, float y1, float width) {
    CapturedShape shape;
    PathSegment seg;
    seg.p0 = {x0, y0};
    seg.p1 = {x1, y1};
    // A straight segment is described by p0 and p1; the two spare points repeat the start.
    seg.p2 = seg.p3 = seg.p0;
    seg.width = width;
    seg.stroked = true;
    AppendSegment(seg, shape);
    // The box is worked out from the segments, so this follows the last append.
    BoundSegments(shape);
    ClassifySubpath(shape);
    return shape;
}

TEST(GraphicsRecords, StrokedLineBecomesOneGroupWithHalfWidthMargins) {
    Bench bench;
    bench.state.replayedNodeStamp = 21;
    bench.Stroke(bench.Path({{PathItem::kMove, {{100, 200}}}, {PathItem::kLine, {{300, 200}}}}),
                 kBlack, 1);
    auto page = LetterPage();
    // Takes the shapes out of the records, so a second call would find nothing to build.
    BuildPageGraphics(bench.device, *page);
    EXPECT_TRUE(bench.records().shapes.empty());

    ASSERT_EQ(page->graphics.size(), 1u);
    const PageGraphicGroup& g = *page->graphics[0];
    ASSERT_EQ(g.pieces.size(), 1u);
    const nsPDFData::PageGraphic& piece = *g.pieces[0];
    EXPECT_FLOAT_EQ(piece.x, 100);
    EXPECT_FLOAT_EQ(piece.y, 200);
    EXPECT_FLOAT_EQ(piece.w, 201);
    EXPECT_FLOAT_EQ(piece.h, 1);
    EXPECT_EQ(piece.lineValue, 255);
    EXPECT_TRUE(piece.stroked);
    // Half the line width of 1 is taken off the left and top, 100 and 200 becoming 99.5 and 199.5;
    // the piece inside keeps the unwidened start.
    EXPECT_FLOAT_EQ(g.x, 99.5f);
    EXPECT_FLOAT_EQ(g.y, 199.5f);
    EXPECT_FLOAT_EQ(g.w, 200.5f);
    EXPECT_FLOAT_EQ(g.h, 1.5f);
    EXPECT_FALSE(g.filled);
    EXPECT_EQ(g.lineValue, 0);
    EXPECT_EQ(g.stamp, 21);
    EXPECT_TRUE(g.visible);
}

// A shape of many segments: a page asked to stop stops being built, within its segments.
TEST(GraphicsRecords, APageAskedToStopStopsBeingBuilt) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "going on");
        CaptureRecords records;
        CapturedShape shape;
        for (int i = 0; i < 20000; ++i) {
            PathSegment seg;
            seg.p0 = {100, 100 + i * 0.01f};
            seg.p1 = {300, 100 + i * 0.01f};
            seg.p2 = seg.p3 = seg.p0;
            seg.width = 1;
            seg.stroked = true;
            AppendSegment(seg, shape);
        }
        BoundSegments(shape);
        records.shapes.push_back(shape);
        records.shapes.push_back(LineShape(100, 500, 300, 500, 1));
        CaptureState state;
        // The request stands before the build begins, so neither the long shape nor the short line
        // after it may leave a group.
        if (stopped) RequestPageStop(state);
        auto page = LetterPage();
        BuildPageGraphics(records, *page, &state);
        EXPECT_EQ(page->graphics.size(), stopped ? 0u : 2u);
        // The records are emptied in both cases, so a stopped page leaves no shapes over for a
        // later build.
        EXPECT_TRUE(records.shapes.empty());
    }
}

TEST(GraphicsRecords, DotsGiveNoGroupAndThickLinesBecomeFilledOutlines) {
    CaptureRecords records;
    // Only 0.05 long in each direction, too short to make a group.
    records.shapes.push_back(LineShape(100, 100, 100.05f, 100.05f, 1));
    records.shapes.push_back(LineShape(100, 300, 300, 300, 8));
    auto page = LetterPage();
    BuildPageGraphics(records, *page);

    ASSERT_EQ(page->graphics.size(), 1u);
    const PageGraphicGroup& bar = *page->graphics[0];
    EXPECT_TRUE(bar.filled);
    EXPECT_EQ(bar.lineValue, 255);
    ASSERT_EQ(bar.pieces.size(), 4u);
    EXPECT_FLOAT_EQ(bar.pieces[0]->points[0].y, 296);  // top side
    EXPECT_FLOAT_EQ(bar.pieces[2]->points[0].y, 304);  // bottom side
    // The remembered width is 1 after outlining.
    EXPECT_FLOAT_EQ(bar.x, 99.5f);
}

TEST(GraphicsRecords, PiecesInsideUserImageAreasAreDropped) {
    CaptureRecords records;
    records.shapes.push_back(LineShape(110, 110, 180, 110, 1));  // inside the area
    records.shapes.push_back(LineShape(110, 400, 180, 400, 1));  // elsewhere
    auto page = LetterPage();
    CMarkedArea area;
    area.x = 100;
    area.y = 100;
    area.w = 100;
    area.h = 100;
    area.kind = nsPDFData::kAreaImage;
    // The graphics build finds user areas through the page, so this one is added before the call;
    // the image build further down gets its areas as an argument.
    page->imageAreas.push_back(&area);
    BuildPageGraphics(records, *page);
    ASSERT_EQ(page->graphics.size(), 1u);
    EXPECT_FLOAT_EQ(page->graphics[0]->pieces[0]->y, 400);
}

TEST(GraphicsRecords, ClippedShapeKeepsItsPaintedBoxAsClip) {
    CaptureRecords records;
    CapturedShape shape = LineShape(10, 10, 200, 10, 1);
    shape.clipped = true;
    // The line runs from 10 to 200 but counts as painted from 50 to 150; the clip takes its origin
    // from this box and its size from the differences, 150 - 50 = 100 and 15 - 5 = 10.
    shape.paintedBox = {50, 5, 150, 15};
    records.shapes.push_back(shape);
    auto page = LetterPage();
    BuildPageGraphics(records, *page);
    ASSERT_EQ(page->graphics.size(), 1u);
    const PageGraphicGroup& g = *page->graphics[0];
    EXPECT_TRUE(g.clipped);
    EXPECT_FLOAT_EQ(g.clipX, 50);
    EXPECT_FLOAT_EQ(g.clipW, 100);
    EXPECT_FLOAT_EQ(g.clipH, 10);
}

TEST(GraphicsRecords, GraphicsAndImagesKeepDrawOrder) {
    Bench bench;
    for (int i = 0; i < 3; ++i) {
        bench.state.replayedNodeStamp = 10 + i;
        bench.Fill(bench.Rect(50, 50 + 100 * i, 150, 100 + 100 * i), kBlack);
        // Lies to the right of the rectangle, with the same stamp and a y that grows by 100 a
        // turn, so both orders can be checked below.
        bench.Image(fz_make_matrix(40, 0, 0, 30, 300, 50 + 100 * i));
    }
    auto page = LetterPage();
    BuildPageGraphics(bench.device, *page);
    // Graphics are built from the shapes and images from the regions, so the first call leaves the
    // regions in place for this one.
    BuildPageImages({}, bench.device, *page);
    ASSERT_EQ(page->graphics.size(), 3u);
    ASSERT_EQ(page->images.size(), 3u);
    int32_t last = 0;
    for (const PageGraphicGroup* g : page->graphics) {
        EXPECT_GT(g->stamp, last);
        last = g->stamp;
    }
    last = 0;
    float lastY = 0;
    for (const nsPDFData::PageImage* image : page->images) {
        EXPECT_GT(image->stamp, last);
        EXPECT_GT(image->y, lastY);
        EXPECT_EQ(image->byteCount, 0);  // pixels come with the export
        last = image->stamp;
        lastY = image->y;
    }
    EXPECT_TRUE(bench.records().regions.empty());
}

TEST(GraphicsRecords, ImagesUnderAUserImageAreaAreLeftToTheArea) {
    CaptureRecords records;
    ImageRegion inside;
    inside.box = {110, 110, 190, 190};
    ImageRegion apart;
    apart.box = {300, 300, 400, 400};
    apart.pixelWidth = 100;
    records.regions = {inside, apart};
    CMarkedArea area;
    area.x = 100;
    area.y = 100;
    area.w = 100;
    area.h = 100;
    auto page = LetterPage();
    BuildPageImages({&area}, records, *page);
    ASSERT_EQ(page->images.size(), 1u);
    EXPECT_FLOAT_EQ(page->images.front()->x, 300);
    // The width is the box's, 400 - 300; pixelWidth is carried over from the region.
    EXPECT_FLOAT_EQ(page->images.front()->w, 100);
    EXPECT_FLOAT_EQ(page->images.front()->pixelWidth, 100);
}

}  // namespace
