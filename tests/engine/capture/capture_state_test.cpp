// Capture state lists and the geometric tests shared by the capture pass and text collection.

#include <gtest/gtest.h>

#include "engine/capture/capture_geometry.h"
#include "engine/capture/capture_state.h"
#include "model/geometry.h"
#include "support/page_builder.h"

using namespace nsPDFData;

TEST(CaptureClippedGlyphs, FiledByNodeAndItem) {
    CaptureState state;
    EXPECT_FALSE(IsClippedGlyph(state, 3, 7));
    state.replayNodeCounter = 7;
    AddClippedGlyph(state, 3);
    AddClippedGlyph(state, 5);
    ASSERT_EQ(state.clippedGlyphs.size(), 1u);  // one node, one entry
    EXPECT_TRUE(IsClippedGlyph(state, 3, 7));
    EXPECT_TRUE(IsClippedGlyph(state, 5, 7));
    EXPECT_FALSE(IsClippedGlyph(state, 4, 7));
    EXPECT_FALSE(IsClippedGlyph(state, 3, 6));
    EXPECT_FALSE(IsClippedGlyph(state, 3, 8));
    state.replayNodeCounter = 9;
    AddClippedGlyph(state, 0);
    EXPECT_EQ(state.clippedGlyphs.size(), 2u);
    EXPECT_TRUE(IsClippedGlyph(state, 0, 9));
    EXPECT_FALSE(IsClippedGlyph(state, 6, 7));
}

// Memory that runs out while a page is recorded stops the recording; afterwards it only marks
// the page, which the later passes (text, links) must not read as a stop.
TEST(CaptureOutOfMemory, StopsOnlyARecording) {
    for (const bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "recording" : "after the recording");
        CaptureState state;
        ArmPageCookie(state);
        state.recording = recording;
        NoteOutOfMemory(state);
        EXPECT_TRUE(state.outOfMemory);
        EXPECT_EQ(PageStopRequested(state), recording);
    }
}

TEST(CaptureIntBoxes, OverlapTable) {
    struct Case {
        int a[4];
        int b[4];
        bool overlap;
    };
    const Case cases[] = {
        {{10, 10, 0, 0}, {5, 5, 20, 20}, true},    // corners in any order
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // touching along an edge
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},
        {{0, 0, 10, 10}, {9, 9, 11, 11}, true},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false},
        {{0, 0, 0, 10}, {-5, 0, 5, 10}, false},  // a box without width
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntBoxesOverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]),
                  c.overlap)
            << c.a[0] << "," << c.a[1] << "," << c.a[2] << "," << c.a[3];
    }
}

TEST(CaptureIntBoxes, CapturedRectList) {
    CaptureState state;
    EXPECT_FALSE(OverlapsCapturedRect(state, 0, 0, 100, 100));
    AddCapturedRect(state, {10, 10, 20, 20});
    EXPECT_TRUE(OverlapsCapturedRect(state, 15, 15, 30, 30));
    EXPECT_FALSE(OverlapsCapturedRect(state, 20, 20, 30, 30));
}

TEST(CaptureGeometry, NearlyInsideAndSignificantOverlapTables) {
    struct Case {
        RectF a;
        RectF b;
        bool nearlyInside;
        bool significant;
    };
    const RectF big{0, 0, 500, 500};
    const Case cases[] = {
        {{10, 10, 4, 4}, big, true, true},                   // small box wholly inside: two thirds
        {{-93, -93, 100, 100}, big, false, true},            // meets in a 7 x 7 corner
        {{-95, 450, 100, 100}, big, false, false},           // meets in a 5 x 50 strip
        {{-0.5f, 10, 20, 20}, big, true, true},              // out by half a point
        {{-2, 10, 20, 20}, big, false, true},                // out by two points
        {{600, 600, 10, 10}, big, false, false},             // apart
        {{0, 0, 500, 500}, {490, 490, 4, 4}, false, false},  // not symmetric: measures a
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNearlyInside(c.a, c.b), c.nearlyInside) << c.a.x << "," << c.a.y;
        EXPECT_EQ(RectsOverlapSignificantly(c.a, c.b), c.significant) << c.a.x << "," << c.a.y;
    }
    EXPECT_TRUE(RectsOverlapSignificantly(RectF{490, 490, 4, 4}, RectF{0, 0, 500, 500}));
}

TEST(CaptureGeometry, ClampGroupToPage) {
    testkit::PageBuilder builder(595, 842);
    CTextPage& page = builder.page();
    page.w = 595;
    page.h = 842;

    // One straight line reaching out of the page on both sides is pulled in.
    std::unique_ptr<PageGraphicGroup> line(testkit::MakeLinePath(-20, 50, 700, 50));
    line->x = -20;
    line->y = 50;
    line->w = 720;
    line->h = 1;
    ASSERT_TRUE(ClampGroupToPage(page, *line));
    EXPECT_FLOAT_EQ(line->pieces[0]->points[0].x, 0);
    EXPECT_FLOAT_EQ(line->pieces[0]->points[1].x, 595);
    EXPECT_FLOAT_EQ(line->pieces[0]->points[2].x, 0);
    EXPECT_FLOAT_EQ(line->x, 0);
    EXPECT_FLOAT_EQ(line->w, 595);

    // Two pieces partly outside: kept unchanged.
    std::unique_ptr<PageGraphicGroup> two(testkit::MakeLinePath(-20, 50, 700, 50));
    two->pieces.push_back(testkit::MakeLinePiece(-20, 60, 700, 60));
    two->x = -20;
    two->w = 720;
    two->h = 10;
    ASSERT_TRUE(ClampGroupToPage(page, *two));
    EXPECT_FLOAT_EQ(two->pieces[0]->points[0].x, -20);

    // Too small, and a background far larger than the page, are dropped.
    PageGraphicGroup dot;
    dot.w = 0.5f;
    dot.h = 0.5f;
    EXPECT_FALSE(ClampGroupToPage(page, dot));
    PageGraphicGroup huge;
    huge.x = huge.y = -200;
    huge.w = huge.h = 20000;
    EXPECT_FALSE(ClampGroupToPage(page, huge));
}

TEST(CaptureGeometry, OutlineThickLine) {
    std::vector<PageGraphic*> pieces{testkit::MakeLinePiece(100, 200, 300, 200, 8)};
    OutlineThickLine(pieces);
    ASSERT_EQ(pieces.size(), 4u);
    // top, right, bottom, left of the 200 x 8 rectangle
    EXPECT_FLOAT_EQ(pieces[0]->y, 196);
    EXPECT_FLOAT_EQ(pieces[0]->w, 200);
    EXPECT_FLOAT_EQ(pieces[1]->x, 300);
    EXPECT_FLOAT_EQ(pieces[1]->h, 8);
    EXPECT_FLOAT_EQ(pieces[2]->y, 204);
    EXPECT_FLOAT_EQ(pieces[3]->x, 100);
    for (PageGraphic* p : pieces) {
        EXPECT_FALSE(p->stroked);
        EXPECT_EQ(p->lineValue, 0);
        EXPECT_FLOAT_EQ(p->width, 1);
        EXPECT_FLOAT_EQ(p->points[2].x, p->points[0].x);
        DeletePageGraphic(p);
    }
}
