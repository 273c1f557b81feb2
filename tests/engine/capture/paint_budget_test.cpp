// A render paints a pattern's repeats and rasterises paths within budgets: one that would pass
// them is left blank with a page warning, a render whose pixels go unread paints no tile, and an
// ordinary pattern or path is painted as before.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture_pdf.h"
#include "engine/capture/page_render.h"
#include "engine/capture/paint_budget.h"

namespace {

using capture_test::Engine;

TEST(PaintBudget, TileRepeatWorkCountsTheRepeatsWithinTheClip) {
    const fz_rect area{0, 0, 100, 100};
    const fz_rect tile{0, 0, 1, 1};
    const fz_irect page{0, 0, 1000, 1000};
    // Steps of 1 over 100 x 100: 10,000 repeats of a one-pixel tile.
    EXPECT_NEAR(TileRepeatWork(area, tile, 1, 1, fz_identity, page), 10000 * (1 + 1 / 32.0), 1);
    // Steps of 0.01: a hundred million.
    EXPECT_GT(TileRepeatWork(area, tile, 0.01f, 0.01f, fz_identity, page), 9.9e7);
    // A clip of 10 x 10 pixels (grown by one, as the draw device does) cuts them down.
    EXPECT_LT(TileRepeatWork(area, tile, 1, 1, fz_identity, {0, 0, 10, 10}), 12 * 12 * 1.1);
    // The pixels of a large tile count: 100 repeats of a 100 x 100-pixel tile.
    const double large =
        TileRepeatWork(area, tile, 10, 10, fz_scale(100, 100), {0, 0, 20000, 20000});
    EXPECT_GT(large, 10 * 10 * 10000 / 32.0);
    // Steps that are zero or not finite repeat without end.
    EXPECT_TRUE(std::isinf(TileRepeatWork(area, tile, 0, 1, fz_identity, page)));
    EXPECT_TRUE(std::isinf(TileRepeatWork(area, tile, NAN, 1, fz_identity, page)));
    // Nothing within the clip, nothing to paint.
    EXPECT_EQ(TileRepeatWork(area, tile, 1, 1, fz_identity, {500, 500, 600, 600}), 0);
}

TEST(PaintBudget, PathEdgeRowsAreThePixelRowsItsEdgesCross) {
    Engine engine;
    fz_context* ctx = engine.ctx;
    fz_path* path = fz_new_path(ctx);
    // Two edges up and down 100 rows and the fill's closing edge back to the start.
    fz_moveto(ctx, path, 0, 0);
    fz_lineto(ctx, path, 50, 100);
    fz_lineto(ctx, path, 100, 0);
    const fz_irect page{0, 0, 1000, 1000};
    EXPECT_NEAR(PathEdgeRows(ctx, path, false, fz_identity, page), 200, 1e-3);
    // A stroke has two sides and no closing edge.
    EXPECT_NEAR(PathEdgeRows(ctx, path, true, fz_identity, page), 400, 1e-3);
    // Only the clip's rows count; the matrix scales them.
    EXPECT_NEAR(PathEdgeRows(ctx, path, false, fz_identity, {0, 0, 1000, 10}), 20, 1e-3);
    EXPECT_NEAR(PathEdgeRows(ctx, path, false, fz_scale(1, 2), page), 400, 1e-3);
    fz_drop_path(ctx, path);
    // Upright edges (less than a pixel across) cost a thirty-second as much.
    fz_path* bar = fz_new_path(ctx);
    fz_rectto(ctx, bar, 10, 0, 10.5f, 100);
    EXPECT_NEAR(PathEdgeRows(ctx, bar, false, fz_identity, page), 200 / 32.0, 1e-3);
    fz_drop_path(ctx, bar);
}

// One page: a line of text above a rectangle painted with `fill` (a pattern or a path).
struct Rendered {
    bool rendered = false;
    bool tilesOver = false;
    bool pathsOver = false;
    unsigned char red = 0;  // of the pixel at (400, 500) in points
    std::string warnings;
    std::string text;
};

Rendered RenderPage(const capture_test::PdfSpec& spec, bool pixelsRead) {
    Rendered out;
    Engine engine;
    if (!engine.OpenBytes(capture_test::BuildPdf(spec))) return out;
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture) return out;
    if (capture->ExtractText()) out.text = capture_test::SpanTexts(capture->text);
    engine.state.renderFlag = kRenderCapture;
    engine.state.renderDpi = 72;
    CPageRender render(engine.ctx, engine.state, kRenderCapture);
    if (!pixelsRead) render.RecordOnly();
    out.rendered = render.Render(capture.get()->list, capture->bounds(), fz_identity,
                                 fz_device_rgb(engine.ctx));
    out.tilesOver = engine.state.tilesOverBudget;
    out.pathsOver = engine.state.pathsOverBudget;
    if (fz_pixmap* pixmap = render.pixmap()) {
        const int x = 400 - fz_pixmap_x(engine.ctx, pixmap);
        const int y = (792 - 500) - fz_pixmap_y(engine.ctx, pixmap);
        out.red =
            fz_pixmap_samples(engine.ctx, pixmap)[y * fz_pixmap_stride(engine.ctx, pixmap) +
                                                  x * fz_pixmap_components(engine.ctx, pixmap)];
    }
    capture->WarnOfRender(out.rendered, kLeftEmpty);
    for (const std::string& w : engine.state.warnings) out.warnings += w + "\n";
    return out;
}

capture_test::PdfSpec PatternPage(const char* step) {
    capture_test::PdfSpec spec;
    spec.content =
        "BT /F1 12 Tf 72 720 Td (Above the pattern) Tj ET\n"
        "/Pattern cs /P1 scn 0 0 612 600 re f\n";
    spec.resources = "<< /Font << /F1 5 0 R >> /Pattern << /P1 7 0 R >> >>";
    spec.objects = {std::string("stream:<< /Type /Pattern /PatternType 1 /PaintType 1 "
                                "/TilingType 1 /BBox [0 0 1 1] /XStep ") +
                    step + " /YStep " + step + " /Resources << >> >>\n0 0 0 rg 0 0 1 1 re f"};
    return spec;
}

capture_test::PdfSpec ZigzagPage(int segments) {
    capture_test::PdfSpec spec;
    spec.content = "BT /F1 12 Tf 72 720 Td (Above the path) Tj ET\n0 0 0 rg 100 100 m\n";
    // Every edge crosses the 600 points between the bottom and the top of the zig-zag.
    for (int i = 0; i < segments / 2; ++i) spec.content += "500 700 l 300 100 l\n";
    spec.content += "f\n";
    return spec;
}

// Bars of 0.01 point, a point apart, over the 600 points of the zig-zag: each crosses every row
// upright, and the rasteriser paints them at once.
capture_test::PdfSpec BarsPage(int bars) {
    capture_test::PdfSpec spec;
    spec.content = "BT /F1 12 Tf 72 720 Td (Above the path) Tj ET\n0 0 0 rg\n";
    for (int i = 0; i < bars; ++i)
        spec.content += std::to_string(100 + (i % 400)) + "." + std::to_string(i / 400 + 10) +
                        " 100 0.01 600 re\n";
    spec.content += "400 100 10 600 re f\n";
    return spec;
}

TEST(PaintBudget, PatternsAndPathsPastTheBudgetAreLeftBlankWithAWarning) {
    struct Case {
        const char* name;
        capture_test::PdfSpec spec;
        bool pixelsRead;
        bool tilesOver;
        bool pathsOver;
        bool painted;  // the pixel inside the fill is black
        const char* warning;
        const char* text;
    };
    const Case cases[] = {
        {"a pattern of 1-point steps", PatternPage("1"), true, false, false, true, "",
         "[Above][ ][the][ ][pattern]"},
        {"a pattern of 0.01-point steps", PatternPage("0.01"), true, true, false, false,
         "page 1: a pattern repeats its tile too many times to be painted; it was left blank in "
         "the page's pictures\n",
         "[Above][ ][the][ ][pattern]"},
        {"a pattern of 0.01-point steps whose pixels go unread", PatternPage("0.01"), false, false,
         false, false, "", "[Above][ ][the][ ][pattern]"},
        {"a grid of 20,000 upright bars", BarsPage(20000), true, false, false, true, "",
         "[Above][ ][the][ ][path]"},
        {"a zig-zag of 400 segments", ZigzagPage(400), true, false, false, true, "",
         "[Above][ ][the][ ][path]"},
        {"a zig-zag of 20,000 segments", ZigzagPage(20000), true, false, true, false,
         "page 1: its paths hold too many edges to be painted; those past that were left blank "
         "in the page's pictures\n",
         "[Above][ ][the][ ][path]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rendered r = RenderPage(c.spec, c.pixelsRead);
        EXPECT_TRUE(r.rendered);
        EXPECT_EQ(r.tilesOver, c.tilesOver);
        EXPECT_EQ(r.pathsOver, c.pathsOver);
        if (c.pixelsRead) EXPECT_EQ(r.red == 0, c.painted) << int(r.red);
        EXPECT_EQ(r.warnings, c.warning);
        EXPECT_NE(r.text.find(c.text), std::string::npos) << "[" << r.text << "]";
    }
}

}  // namespace
