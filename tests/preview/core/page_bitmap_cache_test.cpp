// One file's page column: zoom changes that keep or drop the bitmaps, narrow pages centred,
// page points and view pixels that agree with what is drawn at every rotation, and the gaps
// between pages.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include <fstream>

#include "preview/core/page_bitmap_cache.h"
#include "preview_pdf.h"
#include "support/pdf_assembly.h"

namespace {

namespace fs = std::filesystem;
// Draws small PDF files through the page column cache and checks page sizes, centring, pixels and
// the conversion between page points and view pixels. The fixture owns the rotations, offsets and
// rendering objects and hands them to the cache, which reads the rotations and writes the offsets;
// after a change of rotation UpdateExtent must run before the next drawing. A drawing with real
// pages takes two passes, one to ask the render thread for them and one to show them. The last two
// tests build their own cache on unusual files.
constexpr uint32_t kOpaqueBlack = 0xff000000u;

class PageBitmapCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names of parameterised tests end in a slash and a number. Left in the path, the slash
        // would point into a folder that does not exist.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = (fs::temp_directory_path() / ("preview_cache_" + name + ".pdf")).string();
        // Letter, a narrow page, a landscape page.
        ASSERT_TRUE(previewtest::WritePreviewPdf(path_, {{612, 792}, {306, 400}, {792, 612}}));
        // One entry a page, filled in before the cache that works on these lists is made.
        rotations_.assign(3, 0);
        offsets_.assign(3, 0);
        cache_ = std::make_unique<CPageBitmapCache>(OpenPreview(path_, "", ""), rotations_,
                                                    offsets_, rendering_);
        ASSERT_EQ(cache_->PageCount(), 3);
        cache_->UpdateExtent();
    }
    void TearDown() override {
        // The cache goes first, so that it no longer uses the file when the file is removed.
        cache_.reset();
        fs::remove(path_);
    }

    // The whole column, drawn once the render thread has every page.
    std::unique_ptr<PageBitmap> WholeColumn() {
        const PreviewSize extent = cache_->GetExtent();
        const int w = int(extent.width);
        // The conversion to int cuts off a fraction of a pixel, and the extra row makes up for it.
        const int h = int(extent.height) + 1;
        // The first pass asks for the pages that have no bitmap yet and its picture is thrown
        // away. After the wait the second pass finds them in the store.
        cache_->RenderView(w, h);
        EXPECT_TRUE(rendering_.thread.WaitIdle(30));
        return cache_->RenderView(w, h);
    }

    // What the main window adds for pages turned by 90 or 270 degrees.
    int Offset(int page) const {
        // For 0 and 180 degrees PageToView already includes the centring, so nothing is added;
        // adding it there would count it twice.
        const int r = rotations_[size_t(page - 1)];
        return (r == 90 || r == 270) ? offsets_[size_t(page - 1)] : 0;
    }

    std::string path_;
    std::vector<int32_t> rotations_;
    std::vector<int32_t> offsets_;
    PageRendering rendering_;
    // Declared last and so destroyed first, before the lists and the rendering objects it uses.
    std::unique_ptr<CPageBitmapCache> cache_;
};

struct CacheZoomCase {
    float zoom;
    bool kept;
};

class CacheZoom : public PageBitmapCacheTest,
                  public ::testing::WithParamInterface<CacheZoomCase> {};

TEST_P(CacheZoom, KeepsBitmapsOnlyWithinATenthOfADpi) {
    WholeColumn();
    const size_t before = rendering_.store.Count();
    // All three bitmaps must be there before the zoom changes, or "kept" and "dropped" would look
    // the same.
    ASSERT_EQ(before, 3u);
    cache_->SetZoom(GetParam().zoom);
    EXPECT_EQ(rendering_.store.Count(), GetParam().kept ? before : 0u);
    // The extent follows the new zoom even when the bitmaps are kept: at 72.05 dpi the 792-unit
    // column is about 792.55 pixels wide.
    EXPECT_FLOAT_EQ(cache_->GetExtent().width, 792 * GetParam().zoom / 72);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CacheZoom,
                         ::testing::Values(CacheZoomCase{72.05f, true},
                                           CacheZoomCase{72.2f, false}));

TEST_F(PageBitmapCacheTest, NarrowPagesAreCentredInTheColumn) {
    auto view = WholeColumn();
    ASSERT_TRUE(view);
    // Page 1 is 792 high, the gap 10, and 200 is half of page 2, which gives row 1002.
    const int y = 792 + 10 + 200;  // the middle of page 2
    EXPECT_EQ(offsets_[1], 243);   // (792 - 306) / 2
    // Page 2 covers x 243 to 549. The four probes lie three pixels to either side of its two
    // edges.
    EXPECT_EQ(view->Pixel(240, y), kPreviewGround);
    EXPECT_EQ(view->Pixel(246, y), kWhitePixel);
    EXPECT_EQ(view->Pixel(546, y), kWhitePixel);
    EXPECT_EQ(view->Pixel(552, y), kPreviewGround);
    EXPECT_EQ(view->Pixel(100, 792 + 5), kPreviewGround) << "the gap below page 1";
}

class CacheRotation : public PageBitmapCacheTest, public ::testing::WithParamInterface<int> {};

TEST_P(CacheRotation, PagePointsLandOnWhatIsDrawnAndComeBack) {
    rotations_.assign(3, GetParam());
    // A quarter turn swaps each page's width and height, so the extent and the offsets have to be
    // worked out again before drawing.
    cache_->UpdateExtent();
    auto view = WholeColumn();
    ASSERT_TRUE(view);
    const float sizes[3][2] = {{612, 792}, {306, 400}, {792, 612}};
    for (int page = 1; page <= 3; ++page) {
        const float w = sizes[page - 1][0];
        const float h = sizes[page - 1][1];
        // The middle of the black square in the top-right corner, and a white point opposite.
        for (const PreviewPoint point :
             {PreviewPoint{0.9f * w, 0.1f * h}, PreviewPoint{0.1f * w, 0.9f * h}}) {
            ViewPoint v = cache_->PageToView(point, page);
            v.x += Offset(page);
            const bool black = point.x > w / 2;
            EXPECT_EQ(view->Pixel(v.x, v.y) == kOpaqueBlack, black)
                << "page " << page << " at " << v.x << "," << v.y;
            // ViewToPage takes the coordinates PageToView gives, so the offset added for the pixel
            // test comes off again.
            const PreviewPoint back =
                cache_->ViewToPage({float(v.x - Offset(page)), float(v.y)}, page);
            // View points are whole pixels, so the way back may be off by up to one unit at 72
            // dpi.
            EXPECT_NEAR(back.x, point.x, 1.0f) << "page " << page;
            EXPECT_NEAR(back.y, point.y, 1.0f) << "page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rotations, CacheRotation, ::testing::Values(0, 90, 180, 270));

TEST_F(PageBitmapCacheTest, TheGapBetweenPagesIsNoPageButBelongsToTheUpperPageAtTheCentre) {
    EXPECT_EQ(cache_->PageFromPoint(300, 100), 1);
    // Page 1 ends at 792 and page 2 begins at 802, so 797 lies in the gap and 803 on page 2.
    EXPECT_EQ(cache_->PageFromPoint(300, 797), 0);
    EXPECT_EQ(cache_->PageFromPoint(300, 803), 2);
    // The centre of a 100-pixel view at column y 797 lies in the gap below page 1.
    cache_->scrollY = 747;
    EXPECT_EQ(cache_->PageAtViewCentre(100), 1);
    // The view's centre is at 1157 + 50 = 1207, inside the gap from 1202 to 1212 below page 2.
    cache_->scrollY = 792 + 10 + 400 + 5 - 50;
    EXPECT_EQ(cache_->PageAtViewCentre(100), 2);
    // Far below the column's end at 1824, where the last page is the answer.
    cache_->scrollY = 5000;
    EXPECT_EQ(cache_->PageAtViewCentre(100), 3);
}

TEST_F(PageBitmapCacheTest, PagesOutsideTheFileAreIgnored) {
    // The values just below the first page and just past the third, and a negative one. Each query
    // must return an empty result.
    for (int page : {0, -1, 4}) {
        EXPECT_EQ(cache_->GetShownPageSize(page).width, 0);
        EXPECT_FALSE(cache_->GetPageBitmap(page));
        const ViewPoint v = cache_->PageToView({10, 10}, page);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
    }
}

TEST_F(PageBitmapCacheTest, PagesNotRenderedYetAreWhiteAtTheirSize) {
    // A render function that delivers no bitmap keeps the pages in the state before rendering. It
    // is set before the first drawing, so no real bitmap can be in the store.
    rendering_.thread.SetRenderFunction(
        [](CPdfConverter&, int, float) { return std::unique_ptr<PageBitmap>(); });
    auto view = cache_->RenderView(792, 900);
    rendering_.thread.WaitIdle(30);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Pixel(100, 100), kWhitePixel);
    EXPECT_EQ(view->Pixel(100, 797), kPreviewGround);
    // Page 1 starts at (792 - 612) / 2 = 90, so x 50 is ground while x 100 above was page.
    EXPECT_EQ(view->Pixel(50, 100), kPreviewGround);  // left of the centred 612-wide page
}

TEST(PageBitmapCacheFile, AFileThatDoesNotOpenShowsOnlyTheGround) {
    std::vector<int32_t> rotations;
    std::vector<int32_t> offsets;
    PageRendering rendering;
    CPageBitmapCache cache(OpenPreview("/nonexistent/file.pdf", "", ""), rotations, offsets,
                           rendering);
    EXPECT_EQ(cache.PageCount(), 0);
    // With no page there is no width to fit, and the zoom must come out as 72 all the same.
    cache.SetZoom(cache.FitWidthZoom(500));
    EXPECT_FLOAT_EQ(cache.Zoom(), 72);
    auto view = cache.RenderView(50, 40);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Pixel(25, 20), kPreviewGround);
    EXPECT_EQ(cache.PageAtViewCentre(40), 0);
}

TEST(PageBitmapCacheFile, APageTheEngineCannotLoadCountsAsALetterPage) {
    // Two pages counted, the second missing.
    const std::string path =
        (fs::temp_directory_path() / "preview_cache_missing_page.pdf").string();
    {
        std::ofstream out(path, std::ios::binary);
        // The page tree counts two pages, but its second entry names object 9, which the file does
        // not contain. The stream closes at the end of this block, before the file is opened for
        // the preview.
        out << testkit::AssemblePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 9 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>"});
    }
    std::vector<int32_t> rotations(2, 0);
    std::vector<int32_t> offsets(2, 0);
    PageRendering rendering;
    CPageBitmapCache cache(OpenPreview(path, "", ""), rotations, offsets, rendering);
    ASSERT_EQ(cache.PageCount(), 2);
    EXPECT_FLOAT_EQ(cache.GetShownPageSize(1).width, 300);
    EXPECT_FLOAT_EQ(cache.GetShownPageSize(2).width, 612);
    EXPECT_FLOAT_EQ(cache.GetShownPageSize(2).height, 792);
    cache.SetZoom(cache.FitWidthZoom(612));
    EXPECT_FLOAT_EQ(cache.Zoom(), 72);
    EXPECT_FLOAT_EQ(cache.GetExtent().height, 400 + 10 + 792);
    // 1300 rows cover the whole column, so the page that cannot be loaded is drawn as well.
    EXPECT_TRUE(cache.RenderView(612, 1300));
    rendering.thread.WaitIdle(30);
    fs::remove(path);
}

}  // namespace
