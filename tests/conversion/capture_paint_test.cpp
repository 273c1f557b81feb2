// The capture raster is painted only for pages whose pictures are cut from it: a page without
// pictures leaves the raster as the page before left it, and a picture the layout makes of a
// page's lines is cut from the page painted as the capture pass paints it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/capture/graphics_records.h"
#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "graphics_pdf.h"
#include "support/fake_measure.h"

using graphics_test::PdfPage;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

PdfPage BlackPage() {
    PdfPage page;
    page.content = "0 0 0 rg 0 0 612 792 re f\n";
    return page;
}

// A word, a rule, and a dense block of overlapping small squares at (100, 600)-(119, 619) that
// the layout turns into a picture; `withImage` adds a picture of the page's own far from them.
PdfPage LinesPage(bool withImage) {
    std::string content =
        "BT /F1 24 Tf 72 700 Td (Words) Tj ET\n"
        "0 0 1 RG 2 w 72 680 m 300 680 l S\n"
        "1 0 0 rg\n";
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            content += std::to_string(100 + 3 * column) + " " + std::to_string(600 + 3 * row) +
                       " 4 4 re f\n";
    if (withImage) content += "q 40 0 0 40 450 100 cm /Im1 Do Q\n";
    PdfPage page;
    page.content = content;
    return page;
}

class CapturePaint : public ::testing::Test {
protected:
    void TearDown() override { graphics_test::RemovePdf(path_); }

    void Open(CPdfConverter& converter, const std::vector<PdfPage>& pages, const char* name) {
        path_ = graphics_test::WritePdf(name, pages);
        ASSERT_FALSE(path_.empty());
        converter.options.format = kFormatDocx;
        converter.options.layoutMode = 1;
        converter.options.measureText = testkit::FakeMeasure;
        ASSERT_EQ(OpenDocument(converter, path_, "", ""), static_cast<int>(pages.size()));
    }

    std::string path_;
};

bool WhiteAt(fz_context* ctx, fz_pixmap* pixmap, int x, int y) {
    const unsigned char* p = fz_pixmap_samples(ctx, pixmap) + fz_pixmap_stride(ctx, pixmap) * y +
                             size_t(x) * fz_pixmap_components(ctx, pixmap);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

std::vector<unsigned char> Samples(fz_context* ctx, fz_pixmap* pixmap) {
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    const size_t size = size_t(fz_pixmap_stride(ctx, pixmap)) * fz_pixmap_height(ctx, pixmap);
    return std::vector<unsigned char>(samples, samples + size);
}

// Every box and colour of the page's graphics and images.
std::string Shapes(const CTextPage& page) {
    std::string out;
    for (const nsPDFData::PageGraphicGroup* g : page.graphics)
        out += std::to_string(g->x) + "," + std::to_string(g->y) + "," + std::to_string(g->w) +
               "," + std::to_string(g->h) + "," + std::to_string(g->red) + "," +
               std::to_string(g->pieces.size()) + ";";
    for (const PageImage* image : page.images)
        out += "image " + std::to_string(image->x) + "," + std::to_string(image->y) + ";";
    return out;
}

TEST_F(CapturePaint, ARecordOnlyRenderRecordsAllAndPaintsNothingUntilRepainted) {
    CPdfConverter converter;
    Open(converter, {BlackPage(), LinesPage(false)}, "capture-paint-render.pdf");
    CaptureState& state = converter.capture;
    fz_context* ctx = converter.context;
    CPageCapture black(ctx, converter.document, state);
    CPageCapture lines(ctx, converter.document, state);
    ASSERT_EQ(black.Record(0), PageRecordResult::kRecorded);
    ASSERT_EQ(lines.Record(1), PageRecordResult::kRecorded);
    const fz_matrix matrix = fz_scale(0.5f, 0.5f);
    fz_colorspace* rgb = fz_device_rgb(ctx);

    std::vector<unsigned char> painted;
    CTextPage full;
    {
        CPageRender render(ctx, state, kRenderCapture);
        ASSERT_TRUE(render.Render(lines.list, lines.bounds(), matrix, rgb));
        EXPECT_TRUE(render.painted());
        painted = Samples(ctx, render.pixmap());
        BuildPageGraphics(render.device(), full);
    }
    ASSERT_FALSE(full.graphics.empty());
    {
        CPageRender render(ctx, state, kRenderCapture);
        ASSERT_TRUE(render.Render(black.list, black.bounds(), matrix, rgb));
    }
    CPageRender render(ctx, state, kRenderCapture);
    render.RecordOnly();
    ASSERT_TRUE(render.Render(lines.list, lines.bounds(), matrix, rgb));
    EXPECT_FALSE(render.painted());
    // Black where the page is white: nothing cleared, nothing painted; the same shapes recorded.
    EXPECT_FALSE(WhiteAt(ctx, render.pixmap(), 5, 5));
    CTextPage recorded;
    BuildPageGraphics(render.device(), recorded);
    EXPECT_EQ(Shapes(recorded), Shapes(full));

    const size_t capturedRects = state.capturedRects.size();
    ASSERT_TRUE(render.Repaint(lines.list));
    EXPECT_TRUE(render.painted());
    EXPECT_EQ(Samples(ctx, render.pixmap()), painted);
    EXPECT_EQ(state.capturedRects.size(), capturedRects);  // a repaint records nothing
}

// The picture of the squares, whether the page was painted in its capture pass (it draws an
// image too) or only once the layout made the picture, after a page that left the raster black.
TEST_F(CapturePaint, APictureOfLinesIsCutFromThePagePaintedAsTheCapturePassPaintsIt) {
    std::string pictures[2];
    for (const bool withImage : {false, true}) {
        CPdfConverter converter;
        Open(converter, {BlackPage(), LinesPage(withImage)},
             withImage ? "capture-paint-image.pdf" : "capture-paint-lines.pdf");
        ASSERT_NE(ConvertPage(converter, 1), nullptr);
        CTextPage* page = ConvertPage(converter, 2);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->images.size(), withImage ? 2u : 1u) << Shapes(*page);
        for (const PageImage* image : page->images) {
            ASSERT_GT(image->byteCount, 0);
            if (image->x < 300)
                pictures[withImage] =
                    std::string(reinterpret_cast<const char*>(image->pixels.get()),
                                static_cast<size_t>(image->byteCount));
        }
        converter.CloseDocument();
        graphics_test::RemovePdf(path_);
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
