// The page raster a converter keeps from page to page: a page converted after another on the
// same converter comes out as on a fresh converter, and nothing the earlier page drew shows in
// the later one's pictures.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "graphics_pdf.h"
#include "support/fake_measure.h"

using graphics_test::PdfPage;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

// Page 1 is black all over around its picture; page 2 is white but for a grey box, a picture
// and a word, so black left over from page 1 would show in page 2's pictures and image.
PdfPage BlackPage() {
    PdfPage page;
    page.content =
        "0 0 0 rg 0 0 612 792 re f\n"
        "q 300 0 0 300 150 250 cm /Im1 Do Q\n";
    return page;
}

PdfPage WhitePage() {
    PdfPage page;
    page.content =
        "0.5 g 100 100 200 100 re f\n"
        "q 101.3 0 0 50.7 350.4 400.6 cm /Im1 Do Q\n"
        "BT /F1 24 Tf 72 700 Td (Words) Tj ET\n";
    return page;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What page conversion made of a page that a raster left over could change.
std::string Describe(const CTextPage& page) {
    std::ostringstream out;
    out << "graphics " << page.graphics.size() << "\n";
    for (const nsPDFData::PageGraphicGroup* group : page.graphics)
        out << group->x << " " << group->y << " " << group->w << " " << group->h << " "
            << group->red << " " << group->green << " " << group->blue << "\n";
    out << "images " << page.images.size() << "\n";
    for (const PageImage* image : page.images) {
        out << image->x << " " << image->y << " " << image->w << " " << image->h << " "
            << image->pixelWidth << "x" << image->pixelHeight << " " << image->byteCount << "\n";
        if (image->pixels && image->byteCount > 0)
            out << std::string(reinterpret_cast<const char*>(image->pixels.get()),
                               static_cast<size_t>(image->byteCount))
                << "\n";
    }
    if (!page.imagePath.empty()) out << "page image " << FileBytes(page.imagePath) << "\n";
    return out.str();
}

class RasterReuse : public ::testing::TestWithParam<OutputFormat> {
protected:
    void SetUp() override {
        path_ = graphics_test::WritePdf("raster-reuse-" + std::to_string(int(GetParam())) + ".pdf",
                                        {BlackPage(), WhitePage()});
        ASSERT_FALSE(path_.empty());
    }
    void TearDown() override { graphics_test::RemovePdf(path_); }

    void Open(CPdfConverter& converter) {
        converter.options.format = GetParam();
        converter.options.layoutMode = 1;
        converter.options.measureText = testkit::FakeMeasure;
        converter.options.imageSize = 96;
        ASSERT_EQ(OpenDocument(converter, path_, "", ""), 2);
    }

    std::string path_;
};

TEST_P(RasterReuse, SecondPageComesOutAsOnAFreshConverter) {
    CPdfConverter fresh;
    Open(fresh);
    CTextPage* alone = ConvertPage(fresh, 2);
    ASSERT_NE(alone, nullptr);
    const std::string expected = Describe(*alone);

    CPdfConverter reused;
    Open(reused);
    ASSERT_NE(ConvertPage(reused, 1), nullptr);
    CTextPage* second = ConvertPage(reused, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Describe(*second), expected);
    // The converter kept its raster for the next page.
    EXPECT_GT(reused.capture.raster.size(), 0u);

    if (GetParam() == kFormatDocx) {
        // The fixture is meant to show a leak: page 2 has pictures cut from the raster.
        EXPECT_FALSE(second->images.empty());
        for (const PageImage* image : second->images) EXPECT_GT(image->byteCount, 0);
    }
    if (GetParam() == kFormatPageImages) {
        EXPECT_FALSE(second->imagePath.empty());
    }

    reused.CloseDocument();
    EXPECT_EQ(reused.capture.raster.size(), 0u);  // a closed converter holds no raster
}

INSTANTIATE_TEST_SUITE_P(Formats, RasterReuse,
                         ::testing::Values(kFormatDocx, kFormatText, kFormatXlsx, kFormatEpub,
                                           kFormatPageImages),
                         [](const ::testing::TestParamInfo<OutputFormat>& info) {
                             return "format" + std::to_string(int(info.param));
                         });

// Renders straight through the converter's state: memory handed from render to render, cleared
// to white each time, and a render made while another holds the memory gets its own.
TEST(RasterReuseRender, LaterRendersDrawIntoTheSameMemoryStartingWhite) {
    const std::string path =
        graphics_test::WritePdf("raster-render.pdf", {BlackPage(), WhitePage()});
    ASSERT_FALSE(path.empty());
    CPdfConverter converter;
    converter.options.format = kFormatDocx;
    ASSERT_EQ(OpenDocument(converter, path, "", ""), 2);
    CaptureState& state = converter.capture;
    fz_context* ctx = converter.context;
    {
        CPageCapture black(ctx, converter.document, state);
        CPageCapture empty(ctx, converter.document, state);
        ASSERT_EQ(black.Record(0), PageRecordResult::kRecorded);
        ASSERT_EQ(empty.Record(1), PageRecordResult::kRecorded);
        const fz_matrix matrix = fz_scale(0.5f, 0.5f);

        auto whiteAt = [&](fz_pixmap* pixmap, int x, int y) {
            const unsigned char* p = fz_pixmap_samples(ctx, pixmap) +
                                     fz_pixmap_stride(ctx, pixmap) * y +
                                     size_t(x) * fz_pixmap_components(ctx, pixmap);
            return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
        };

        unsigned char* first = nullptr;
        {
            CPageRender render(ctx, state, kRenderCapture);
            ASSERT_TRUE(render.Render(black.list, black.bounds(), matrix, fz_device_rgb(ctx)));
            first = fz_pixmap_samples(ctx, render.pixmap());
            EXPECT_FALSE(whiteAt(render.pixmap(), 10, 10));
        }
        {
            CPageRender render(ctx, state, kRenderCapture);
            ASSERT_TRUE(render.Render(empty.list, empty.bounds(), matrix, fz_device_rgb(ctx)));
            EXPECT_EQ(fz_pixmap_samples(ctx, render.pixmap()), first);
            // Where page 1 was black and page 2 draws nothing.
            EXPECT_TRUE(whiteAt(render.pixmap(), 10, 10));
            EXPECT_TRUE(whiteAt(render.pixmap(), 290, 10));

            CPageRender nested(ctx, state, kRenderPlain);
            ASSERT_TRUE(nested.Render(black.list, black.bounds(), matrix, fz_device_rgb(ctx)));
            EXPECT_NE(fz_pixmap_samples(ctx, nested.pixmap()), first);
            EXPECT_FALSE(whiteAt(nested.pixmap(), 10, 10));
            EXPECT_TRUE(whiteAt(render.pixmap(), 10, 10));
        }
    }
    converter.CloseDocument();
    graphics_test::RemovePdf(path);
}

}  // namespace
