// Every call a render hands to the rasteriser is charged before it goes: shadings by their
// triangles, strokes by their width and dashes, clips by their edges, painted text by its glyphs
// (a Type 3 glyph by what its procedure draws). A call past the budget is left unpainted with
// the page's warning, the page's text is kept, and ordinary drawings are painted as before.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture_pdf.h"
#include "engine/capture/page_render.h"
#include "engine/capture/paint_budget.h"

namespace {

using capture_test::Engine;
using capture_test::PdfSpec;

struct CostRender {
    bool rendered = false;
    bool over = false;         // any budget flag of the state
    unsigned char dark = 255;  // the darkest red sample of the row at 500 points
    std::string warnings;
    std::string text;
};

// Renders page 1 at 72 dpi in `mode` (plain rendering paints text, the capture pass does not).
CostRender RenderCostPage(const PdfSpec& spec, RenderMode mode) {
    CostRender out;
    Engine engine;
    if (!engine.OpenBytes(capture_test::BuildPdf(spec))) return out;
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture) return out;
    if (capture->ExtractText()) out.text = capture_test::SpanTexts(capture->text);
    engine.state.renderFlag = mode;
    engine.state.renderDpi = 72;
    CPageRender render(engine.ctx, engine.state, mode);
    out.rendered =
        render.Render(capture->list, capture->bounds(), fz_identity, fz_device_rgb(engine.ctx));
    out.over = engine.state.pathsOverBudget || engine.state.shadesOverBudget ||
               engine.state.glyphsOverBudget;
    if (fz_pixmap* pixmap = render.pixmap()) {
        const int y = (792 - 500) - fz_pixmap_y(engine.ctx, pixmap);
        const unsigned char* row =
            fz_pixmap_samples(engine.ctx, pixmap) + y * fz_pixmap_stride(engine.ctx, pixmap);
        const int n = fz_pixmap_components(engine.ctx, pixmap);
        for (int x = 0; x < fz_pixmap_width(engine.ctx, pixmap); ++x)
            out.dark = std::min(out.dark, row[x * n]);
    }
    capture->WarnOfRender(out.rendered, kLeftEmpty);
    for (const std::string& w : engine.state.warnings) out.warnings += w + "\n";
    return out;
}

constexpr const char* kAbove = "BT /F1 12 Tf 72 720 Td (Above the drawing) Tj ET\n";

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A free-form triangle shading of `triangles` triangles, each over half the page, in
// hexadecimal: flag, x and y in 16 bits over the page, black.
PdfSpec MeshPage(int triangles) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "/Sh1 sh\n";
    spec.resources = "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> >>";
    const std::string a = "0000000000000000", b = "00FFFF0000000000", c = "000000FFFF000000";
    const std::string d = "00FFFFFFFF000000";
    std::string data;
    for (int i = 0; i < triangles; ++i) data += i % 2 ? b + c + d : a + b + c;
    spec.objects = {
        "stream:<< /ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
        "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 612 0 792 0 1 0 1 0 1] "
        "/Filter /ASCIIHexDecode >>\n" +
        data + ">"};
    return spec;
}

// A zig-zag of `segments` segments across the page used as a clip, then a black fill.
PdfSpec ClipPage(int segments) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "q 100 100 m\n" +
                   Repeat("500 700 l 300 100 l\n", segments / 2) +
                   "W n 0 0 0 rg 0 0 612 792 re f Q\n";
    return spec;
}

// One stroke of `segments` short segments around (300, 500), `width` points wide, dashed by
// `dash` (a PDF array).
PdfSpec StrokePage(int segments, const char* width, const char* dash) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "0 0 0 RG " + width + " w " + dash +
                   " 0 d 1 J 1 j 300 500 m\n" + Repeat("302 500 l 300 500 l\n", segments / 2) +
                   "S\n";
    return spec;
}

// `lines` horizontal lines across the page around 500 points, dashed by `dash`.
PdfSpec DashPage(int lines, const char* dash) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "0 0 0 RG 2 w " + dash + " 0 d\n" +
                   Repeat("0 500 m 612 500 l\n", lines) + "S\n";
    return spec;
}

// One filled path of `segments` near-vertical segments (0.2 points across) 600 points tall.
PdfSpec UprightPage(int segments) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "0 0 0 rg 300 100 m\n" +
                   Repeat("300.2 700 l 300 100 l\n", segments / 2) + "f\n";
    return spec;
}

// `count` outlined "W"s of `size` points on one spot around (300, 500).
PdfSpec LettersPage(int count, int size) {
    PdfSpec spec;
    const double advance = 0.944 * size;
    spec.content = std::string(kAbove) + "BT /F1 " + std::to_string(size) + " Tf 1 Tr 2 w " +
                   std::to_string(-advance) + " Tc 250 480 Td (" + std::string(count, 'W') +
                   ") Tj ET\n";
    return spec;
}

// A Type 3 glyph of a `segments`-segment zig-zag over its em square, shown `count` times on one
// spot at `size` points.
PdfSpec Type3Page(int segments, int count, int size) {
    PdfSpec spec;
    spec.content = std::string(kAbove) + "BT /T3 " + std::to_string(size) + " Tf " +
                   std::to_string(-size) + " Tc 250 450 Td (" + std::string(count, 'a') +
                   ") Tj ET\n";
    spec.resources = "<< /Font << /F1 5 0 R /T3 7 0 R >> >>";
    spec.objects = {
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
        "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /g 8 0 R >> /Encoding "
        "<< /Type /Encoding /Differences [97 /g] >> /FirstChar 97 /LastChar 97 "
        "/Widths [1000] /Resources << >> >>",
        "stream:<< >>\n1000 0 0 0 1000 1000 d1\n0 0 m\n" +
            Repeat("1000 1000 l 0 10 l\n", segments / 2) + "f\n"};
    return spec;
}

TEST(PaintCost, CallsPastTheBudgetAreLeftUnpaintedWithTheirWarning) {
    struct Case {
        const char* name;
        PdfSpec spec;
        RenderMode mode;
        bool over;
        const char* warning;  // the words of the page's warning; "" for none
    };
    const char* paths = "its paths hold too many edges to be painted";
    const char* shades = "its shadings hold too many triangles to be painted";
    const char* glyphs = "its text draws too many edges to be painted";
    const Case cases[] = {
        {"a mesh of 20 triangles", MeshPage(20), kRenderCapture, false, ""},
        {"a mesh of 2,000 triangles over the page", MeshPage(2000), kRenderCapture, true, shades},
        {"a clip of 400 segments", ClipPage(400), kRenderCapture, false, ""},
        {"a clip of 20,000 segments across the page", ClipPage(20000), kRenderCapture, true, paths},
        {"a thin stroke of 6,000 segments", StrokePage(6000, "2", "[]"), kRenderCapture, false, ""},
        {"a stroke 500 points wide of 6,000 segments", StrokePage(6000, "500", "[]"),
         kRenderCapture, true, paths},
        {"100 lines dashed in 3-point steps", DashPage(100, "[3 3]"), kRenderCapture, false, ""},
        {"3,000 lines dashed in 1-point steps", DashPage(3000, "[0.5 0.5]"), kRenderCapture, true,
         paths},
        {"3,000 lines dashed in steps the engine strokes solid", DashPage(3000, "[0.1 0.1]"),
         kRenderCapture, false, ""},
        {"a fill of 20,000 near-vertical segments", UprightPage(20000), kRenderCapture, true,
         paths},
        {"ten outlined letters of 300 points", LettersPage(10, 300), kRenderPlain, false, ""},
        {"3,000 outlined letters of 3,000 points", LettersPage(3000, 3000), kRenderPlain, true,
         glyphs},
        {"a Type 3 glyph of 200 segments shown 20 times", Type3Page(200, 20, 300), kRenderPlain,
         false, ""},
        {"a Type 3 glyph of 2,000 segments shown 100 times", Type3Page(2000, 100, 300),
         kRenderPlain, true, glyphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CostRender r = RenderCostPage(c.spec, c.mode);
        EXPECT_TRUE(r.rendered);
        EXPECT_EQ(r.over, c.over);
        // Painted, the drawing darkens the row at 500 points; left out, the row stays white.
        EXPECT_EQ(r.dark < 128, !c.over) << int(r.dark);
        if (*c.warning)
            EXPECT_NE(r.warnings.find(std::string("page 1: ") + c.warning), std::string::npos)
                << r.warnings;
        else
            EXPECT_EQ(r.warnings, "");
        EXPECT_NE(r.text.find("[Above][ ][the][ ][drawing]"), std::string::npos) << r.text;
    }
}

TEST(PaintCost, StrokeWorkCountsTheWidthAndTheDashes) {
    Engine engine;
    fz_context* ctx = engine.ctx;
    fz_path* path = fz_new_path(ctx);
    // One upright line of 100 rows.
    fz_moveto(ctx, path, 10, 0);
    fz_lineto(ctx, path, 10, 100);
    const fz_irect page{0, 0, 1000, 1000};
    fz_stroke_state solid = fz_default_stroke_state;
    // Both sides cross 100 rows; the line's ends cost its width (at least a pixel) twice.
    EXPECT_NEAR(StrokeWork(ctx, path, &solid, fz_identity, page), 200 + 2, 1e-3);
    solid.linewidth = 50;
    EXPECT_NEAR(StrokeWork(ctx, path, &solid, fz_identity, page), 200 + 100, 1e-3);
    // A width past the clip's height counts as that height.
    EXPECT_NEAR(StrokeWork(ctx, path, &solid, fz_identity, {0, 0, 1000, 10}), 20 + 20, 1e-3);
    // Dashes of 1 in steps of 2: 50 dashes, each with its ends.
    fz_stroke_state* dashed = fz_new_stroke_state_with_dash_len(ctx, 2);
    dashed->linewidth = 1;
    dashed->dash_len = 2;
    dashed->dash_list[0] = dashed->dash_list[1] = 1;
    EXPECT_NEAR(StrokeWork(ctx, path, dashed, fz_identity, page), 200 + (1 + 50) * 2, 1e-3);
    // Dashes of 0.3 in steps of 0.6 under a scale of 4: 2.4 pixels, 167 dashes over 400 rows.
    dashed->dash_list[0] = dashed->dash_list[1] = 0.3f;
    EXPECT_NEAR(StrokeWork(ctx, path, dashed, fz_scale(4, 4), page), 800 + (1 + 400 / 2.4) * 2 * 4,
                0.5);
    // A pattern shorter than half a pixel the engine strokes solid, and so does one of nothing.
    EXPECT_NEAR(StrokeWork(ctx, path, dashed, fz_scale(0.5f, 0.5f), page), 100 + 2, 1e-3);
    dashed->dash_list[0] = dashed->dash_list[1] = 0;
    EXPECT_NEAR(StrokeWork(ctx, path, dashed, fz_identity, page), 200 + 2, 1e-3);
    fz_drop_stroke_state(ctx, dashed);
    fz_drop_path(ctx, path);
}

TEST(PaintCost, UprightLinesCostAsMuchAsSlantingOnesAndRectanglesLess) {
    Engine engine;
    fz_context* ctx = engine.ctx;
    const fz_irect page{0, 0, 1000, 1000};
    fz_path* line = fz_new_path(ctx);
    fz_moveto(ctx, line, 10, 0);
    fz_lineto(ctx, line, 10.5f, 100);
    fz_closepath(ctx, line);
    EXPECT_NEAR(PathEdgeRows(ctx, line, false, fz_identity, page), 200, 1e-3);
    fz_drop_path(ctx, line);
    fz_path* bar = fz_new_path(ctx);
    fz_rectto(ctx, bar, 10, 0, 10.5f, 100);
    EXPECT_NEAR(PathEdgeRows(ctx, bar, false, fz_identity, page), 200 / 32.0, 1e-3);
    // Turned by 45 degrees the rectangle is four slanting edges.
    EXPECT_GT(PathEdgeRows(ctx, bar, false, fz_rotate(45), page), 100);
    fz_drop_path(ctx, bar);
}

}  // namespace
