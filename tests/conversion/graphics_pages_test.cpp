// Whole pages: sizes, preview bitmaps, page builds, page images on disk and the export of a
// page's pictures.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "conversion/page_builds.h"
#include "engine/capture/graphics_records.h"
#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "engine/document/pdf_converter.h"
#include "engine/images/page_image_export.h"
#include "engine/images/page_image_render.h"
#include "graphics_pdf.h"
#include "util/paths.h"

using graphics_test::PdfPage;
using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

// A black strip along the bottom, a stroked rule, a grey box, one image and a word.
const char kPageContent[] =
    "0 0 0 rg 0 0 612 20 re f\n"
    "1 w 0 0 0 RG 72 600 m 540 600 l S\n"
    "0.5 g 100 300 200 100 re f\n"
    "q 100 0 0 50 350 400 cm /Im1 Do Q\n"
    "BT /F1 24 Tf 72 700 Td (Words) Tj ET\n";

// Only describes a page; nothing reaches the disk until Open hands the list to WritePdf. The
// defaults give an upright letter page of 612 x 792 points.
PdfPage Page(const std::string& content, const std::string& extraKeys = "", float width = 612,
             float height = 792) {
    PdfPage page;
    page.content = content;
    page.extraKeys = extraKeys;
    page.width = width;
    page.height = height;
    return page;
}

// Gives each test one freshly written PDF and a converter that has it open. A test calls Open
// first, since the converter has no document before that. Most of the state the tests inspect
// afterwards, such as the capture settings and the current page, lives in converter_.
class PageFixture : public ::testing::Test {
protected:
    void Open(const std::vector<PdfPage>& pages, int format = 1) {
        // The serial number keeps file names apart between tests of one process. It is static
        // because GoogleTest builds a new fixture object for each test, which would reset an
        // ordinary member.
        path_ =
            graphics_test::WritePdf("graphics-pages-" + std::to_string(++serial_) + ".pdf", pages);
        ASSERT_FALSE(path_.empty());
        converter_.options.format = static_cast<OutputFormat>(format);
        // OpenDocument answers with the number of pages, so this check also catches a PDF that
        // opens with pages missing.
        ASSERT_EQ(OpenDocument(converter_, path_, "", ""), static_cast<int>(pages.size()));
    }
    // Runs after a failed assertion too, so path_ may still be empty here; RemovePdf accepts that.
    // The document is closed before its file is deleted.
    void TearDown() override {
        converter_.CloseDocument();
        graphics_test::RemovePdf(path_);
    }

    CPdfConverter converter_;
    std::string path_;
    static int serial_;
};
int PageFixture::serial_ = 0;

TEST_F(PageFixture, PageSizeFollowsTheRotation) {
    // A quarter turn either way swaps the sides: the third page is 300 x 400 and reads as 400 x
    // 300. Pages count from 1, so 0 and 4 lie outside this document and give a zero size.
    Open({Page(""), Page("", "/Rotate 90"), Page("", "/Rotate 270", 300, 400)});
    EXPECT_EQ(GetPageSize(converter_, 1), std::make_pair(612.0f, 792.0f));
    EXPECT_EQ(GetPageSize(converter_, 2), std::make_pair(792.0f, 612.0f));
    EXPECT_EQ(GetPageSize(converter_, 3), std::make_pair(400.0f, 300.0f));
    EXPECT_EQ(GetPageSize(converter_, 4), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(GetPageSize(converter_, 0), std::make_pair(0.0f, 0.0f));
}

TEST_F(PageFixture, BitmapIsBottomUpBlueGreenRedAlpha) {
    Open({Page(kPageContent)});
    std::unique_ptr<PageImage> bitmap = RenderPageBitmap(converter_, 1, 96);
    ASSERT_NE(bitmap, nullptr);
    // 96 dpi over 72 points per inch is a factor of 4/3: 612 becomes 816 and 792 becomes 1056.
    // Four bytes a pixel without row padding make 816 * 1056 * 4 = 3446784 bytes.
    EXPECT_FLOAT_EQ(bitmap->pixelWidth, 816);
    EXPECT_FLOAT_EQ(bitmap->pixelHeight, 1056);
    EXPECT_EQ(bitmap->byteCount, 3446784);
    const uint8_t* first = bitmap->pixels.get();  // the page's bottom row: the black strip
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[3], 255);
    const uint8_t* last = first + size_t(816) * 4 * 1055;  // the top row: white
    EXPECT_EQ(last[0], 255);
    // The image's red quarter: centred on (375, 354.5) points, (500, 473) pixels at 96 dpi.
    const size_t row = 1056 - 1 - 473;
    // Row 473 from the top is row 582 in memory, because the rows run upwards from the page's
    // bottom.
    const uint8_t* red = first + (row * 816 + 500) * 4;
    EXPECT_EQ(red[0], 0);    // blue
    EXPECT_EQ(red[2], 255);  // red
    EXPECT_EQ(converter_.capture.renderFlag, kRenderPlain);
    EXPECT_TRUE(converter_.capture.capturedRects.empty());  // plain renders record nothing
    // release() ends the unique_ptr's ownership first, so that its destructor does not delete the
    // image a second time.
    DeletePageImage(bitmap.release());
    EXPECT_EQ(RenderPageBitmap(converter_, 2, 96), nullptr);
}

TEST_F(PageFixture, BuildFindsGraphicsImagesAndWordsWithoutLayout) {
    Open({Page(kPageContent)});
    // Set to a value the build must not keep: the check for 72 below shows that a build chooses
    // its own resolution whatever an earlier pass left behind.
    converter_.capture.renderDpi = 120;
    std::unique_ptr<CTextPage> page = BuildPageText(converter_, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageNumber, 1);
    EXPECT_FLOAT_EQ(page->w, 612);
    EXPECT_FLOAT_EQ(page->h, 792);
    EXPECT_FLOAT_EQ(converter_.capture.renderDpi, 72);

    ASSERT_EQ(page->graphics.size(), 3u);           // strip, rule, grey box in draw order
    EXPECT_FLOAT_EQ(page->graphics[1]->y, 191.5f);  // 792 - 600, less half the width
    // Stamps rise in draw order, which lets later code tell what was painted on top of what.
    EXPECT_GT(page->graphics[1]->stamp, page->graphics[0]->stamp);
    EXPECT_GT(page->graphics[2]->stamp, page->graphics[1]->stamp);
    ASSERT_EQ(page->images.size(), 1u);
    const PageImage& image = *page->images.front();
    EXPECT_NEAR(image.x, 350, 1);
    // The image's top edge is at 400 + 50 = 450 points from the bottom, so 792 - 450 = 342 from
    // the top.
    EXPECT_NEAR(image.y, 342, 1);
    EXPECT_NEAR(image.w, 100, 1.5);
    EXPECT_NEAR(image.h, 50, 1.5);
    EXPECT_EQ(image.byteCount, 0);  // builds export no pixels

    // One word in a line in a paragraph in a block: no layout pass ran.
    ASSERT_EQ(page->items.size(), 1u);
    auto* block = dynamic_cast<nsPDFData::CTextLine*>(page->items.front());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->kind, nsPDFData::kKindBlock);
    ASSERT_EQ(block->members.size(), 1u);
    EXPECT_EQ(BuildPageText(converter_, 7), nullptr);
}

TEST_F(PageFixture, BuildsDoNotCarryCapturedBoxesFromPageToPage) {
    // Page 1 paints a dark box; page 2 paints only a white box at the same place.
    Open({Page("0 g 100 100 200 200 re f"), Page("1 g 100 100 200 200 re f")});
    // The result is thrown away; the call matters for what it captures. If the dark box were still
    // on record during the next build, the white box over it would contrast with it and count as
    // visible.
    ASSERT_NE(BuildPageText(converter_, 1), nullptr);
    std::unique_ptr<CTextPage> second = BuildPageText(converter_, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->graphics.size(), 1u);
    EXPECT_FALSE(second->graphics[0]->visible);
}

TEST_F(PageFixture, DetectionBuildFindsATableArea) {
    // Four horizontal rules at 600, 570, 540 and 510 and five vertical ones at 72 to 472 make a
    // grid of three rows and four columns. The two words fall into the first two cells of the top
    // row, at x 80 and 180.
    std::string grid = "1 w 0 G\n";
    for (int r = 0; r <= 3; ++r)
        grid += "72 " + std::to_string(600 - 30 * r) + " m 472 " + std::to_string(600 - 30 * r) +
                " l S\n";
    for (int c = 0; c <= 4; ++c)
        grid +=
            std::to_string(72 + 100 * c) + " 510 m " + std::to_string(72 + 100 * c) + " 600 l S\n";
    grid += "BT /F1 10 Tf 80 580 Td (a) Tj 100 0 Td (b) Tj ET\n";
    Open({Page(grid)});
    std::unique_ptr<CTextPage> page = DetectPageTables(converter_, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableAreas.size(), 1u);
    // The test frees the areas itself and then empties the list, so that the page is not left
    // holding pointers to deleted objects.
    for (CMarkedArea* area : page->tableAreas) delete area;
    page->tableAreas.clear();
}

// A JPEG stream opens with the bytes FF D8. The count is tested first, so an image without pixel
// data is rejected before its buffer is read.
bool IsJpeg(const PageImage& image) {
    return image.byteCount > 4 && image.pixels[0] == 0xFF && image.pixels[1] == 0xD8;
}

// The capture pass of a text page and the exports, as page conversion runs them.
struct ExportRun {
    // Records the page once and renders that one list twice. The first render notes the boxes from
    // which the page's graphics and images are built, and its pixels, free of text, supply the
    // pictures. The second is a plain render that the tests pass on for marked areas and the
    // cover. ok must be checked before either pixmap is used.
    ExportRun(CPdfConverter& converter, int pageNumber, CTextPage& page)
        : capture(converter.context, converter.document, converter.capture),
          first(converter.context, converter.capture, kRenderCapture),
          second(converter.context, converter.capture, kRenderPlain) {
        // Has to agree with the scale of 120/72 below, which turns points into pixels: 72 points
        // become 120 pixels.
        converter.capture.renderDpi = 120;
        ok = capture.Record(pageNumber - 1) == PageRecordResult::kRecorded;
        if (!ok) return;
        // Taking x1 and y1 as width and height relies on bounds that start at the origin, as they
        // do for these test pages.
        const fz_rect b = capture.bounds();
        page.w = b.x1;
        page.h = b.y1;
        const fz_matrix scale = fz_scale(120.0f / 72, 120.0f / 72);
        ok = first.Render(capture.list, b, scale, fz_device_rgb(converter.context));
        BuildPageGraphics(first.device(), page);
        BuildPageImages(page.imageAreas, first.device(), page);
        // Comes after BuildPageImages, because it fills in the pictures of images that are already
        // on the page.
        ExportPageImages(page, first.pixmap(), converter);
        ok = ok && second.Render(capture.list, b, scale, fz_device_rgb(converter.context));
    }
    CPageCapture capture;
    CPageRender first;
    CPageRender second;
    bool ok = false;
};

const char kTwoImages[] =
    "0 g 50 700 100 20 re f\n"
    "q 100 0 0 50 100 500 cm /Im1 Do Q\n"
    "q 60 0 0 60 300 300 cm /Im1 Do Q\n";

TEST_F(PageFixture, CapturePassShowsPicturesAndPathsButNoText) {
    Open(
        {Page("BT /F1 40 Tf 72 700 Td (Hidden) Tj ET\n"
              "q 300 300 100 100 re W n /Sh1 sh Q\n"
              "/Pattern cs /P1 scn 100 100 200 100 re f\n"
              "q 50 0 0 50 450 600 cm /Im1 Do Q\n")});
    // At 72 dpi with the identity matrix one pixel is one point, so the boxes and the sampled
    // pixels below share the same coordinates.
    converter_.capture.renderDpi = 72;
    CPageCapture capture(converter_.context, converter_.document, converter_.capture);
    ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
    CPageRender render(converter_.context, converter_.capture, kRenderCapture);
    ASSERT_TRUE(render.Render(capture.list, capture.bounds(), fz_identity,
                              fz_device_rgb(converter_.context)));
    const CaptureRecords& records = *render.records();
    // The pattern paints a 200 x 100 area in steps of 10 points, which is 200 tiles, yet it must
    // leave a single region. The hidden word leaves none.
    ASSERT_EQ(records.regions.size(), 3u);  // shading, pattern (once), image
    const ImageRegion& shade = records.regions[0];
    EXPECT_EQ(shade.box.x0, 300);
    // The clip runs from 300 to 400 points above the bottom, which is 392 to 492 from the top. The
    // far edges are recorded one point further out, hence 401 and 493.
    EXPECT_EQ(shade.box.y0, 392);
    EXPECT_EQ(shade.box.x1, 401);
    EXPECT_EQ(shade.box.y1, 493);
    EXPECT_EQ(shade.inGroup, 1);
    const ImageRegion& tile = records.regions[1];
    EXPECT_EQ(tile.box.x0, 100);
    EXPECT_EQ(tile.box.y0, 592);
    EXPECT_EQ(tile.box.x1, 301);
    EXPECT_EQ(tile.box.y1, 693);
    EXPECT_EQ(records.regions[2].inGroup, 0);
    EXPECT_EQ(converter_.capture.renderFlag, kRenderCapture);

    fz_context* ctx = converter_.context;
    fz_pixmap* pix = render.pixmap();
    // Reads component c of a pixel stored as red, green, blue and alpha. The stride, not width *
    // 4, steps from row to row.
    const auto at = [&](int x, int y, int c) {
        return fz_pixmap_samples(ctx, pix)[fz_pixmap_stride(ctx, pix) * y + x * 4 + c];
    };
    EXPECT_LT(at(350, 442, 0), 50);  // the shading, extended blue here
    EXPECT_GT(at(350, 442, 2), 200);
    // The squares fill the first 5 of every 10 points. Column 102 is 2 points into its tile, and
    // row 690 lies between 101 and 102 points from the bottom, 1 to 2 points into it.
    EXPECT_EQ(at(102, 690, 0), 0);                                     // a pattern square
    // Row 80 is 12 points above the word's baseline at 92, so it would cross the 40-point letters
    // if they were drawn.
    for (int x = 72; x < 200; ++x) ASSERT_EQ(at(x, 80, 0), 255) << x;  // no glyph
}

TEST_F(PageFixture, EpubPicturesAreNumberedFilesWithTheirBytesInMemory) {
    const std::string folder = TempPath("graphics-epub-images");
    std::filesystem::create_directories(folder);
    Open({Page(kTwoImages)}, 6);
    converter_.SetImageFolder(folder);
    CMarkedArea area;
    area.x = 400, area.y = 600, area.w = 100, area.h = 80;
    area.kind = nsPDFData::kAreaImage;

    // The converter holds the page as currentPage; this raw pointer is good until the reset
    // further down.
    CTextPage* page = converter_.StartNewPage({&area});
    {
        ExportRun run(converter_, 1, *page);
        ASSERT_TRUE(run.ok);
        // Runs after the page's own two pictures were exported, so the marked area takes the next
        // number, 3.
        ExportImageAreas(*page, run.second.pixmap(), converter_);
        ExportCoverImage(*page, run.second.pixmap(), converter_);
    }
    PrepareFirstPage(converter_);
    EXPECT_NE(converter_.renderSettings, nullptr);
    // ExportCoverImage stores the cover's path here, as the test of long folder names checks;
    // after PrepareFirstPage it must be empty while the file stays.
    EXPECT_TRUE(page->imagePath.empty());

    ASSERT_EQ(page->images.size(), 3u);
    int number = 1;
    for (const PageImage* image : page->images) {
        EXPECT_EQ(image->fileNumber, number);
        ASSERT_TRUE(IsJpeg(*image));
        const std::string file = folder + "/" + std::to_string(number) + ".jpg";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(image->byteCount));
        ++number;
    }
    // The counter holds the next free number: three pictures used 1 to 3, and the cover takes
    // none.
    EXPECT_EQ(converter_.imageCounter, 4);
    // The picture covers the image's box (100, 242)-(200, 292): the capture keeps whole-point
    // boxes and the cut whole pixels at 120 dpi, so each edge may lie up to 1.5 points out.
    const PageImage& first = *page->images.front();
    EXPECT_LE(first.x, 100);
    EXPECT_LE(first.y, 242);
    EXPECT_GE(first.x + first.w, 200);
    EXPECT_GE(first.y + first.h, 292);
    EXPECT_NEAR(first.x, 100, 1.5);
    EXPECT_NEAR(first.y, 242, 1.5);
    EXPECT_NEAR(first.x + first.w, 200, 1.5);
    EXPECT_NEAR(first.y + first.h, 292, 1.5);
    EXPECT_NEAR(first.pixelWidth, first.w * 120 / 72, 0.01);

    converter_.currentPage.reset();  // the cover outlives the page
    EXPECT_TRUE(std::filesystem::exists(folder + "/cover.jpg"));
    std::filesystem::remove_all(folder);
}

TEST_F(PageFixture, LongImageFolderNamesStillGetTheirFiles) {
    // Over 600 characters: no picture may be named in the book and missing from the folder.
    std::string folder = TempPath("graphics-long");
    // Each folder name stays at 200 characters, within the usual limit of 255 for one name, so
    // only the length of the whole path is put to the test.
    for (int i = 0; i < 3; ++i) folder += "/" + std::string(200, char('a' + i));
    std::filesystem::create_directories(folder);
    Open({Page(kTwoImages)}, 6);
    converter_.SetImageFolder(folder);
    CTextPage* page = converter_.StartNewPage();
    {
        ExportRun run(converter_, 1, *page);
        ASSERT_TRUE(run.ok);
        ExportCoverImage(*page, run.second.pixmap(), converter_);
    }
    ASSERT_EQ(page->images.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/2.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/cover.jpg"));
    EXPECT_EQ(page->imagePath, folder + "/cover.jpg");
    // This test does not call PrepareFirstPage, so it clears the path by hand before the folder
    // goes.
    page->imagePath.clear();
    std::filesystem::remove_all(TempPath("graphics-long"));
}

TEST_F(PageFixture, MarkedAreaBecomesTheTopmostPictureInMemoryOnly) {
    const std::string folder = TempPath("graphics-docx-images");
    std::filesystem::create_directories(folder);
    Open({Page(kTwoImages)}, 1);
    converter_.SetImageFolder(folder);
    CMarkedArea area;
    area.x = 400, area.y = 600, area.w = 100, area.h = 80;
    CTextPage* page = converter_.StartNewPage({&area});
    {
        ExportRun run(converter_, 1, *page);
        ASSERT_TRUE(run.ok);
        ExportImageAreas(*page, run.second.pixmap(), converter_);
    }
    ASSERT_EQ(page->images.size(), 3u);
    const PageImage& marked = *page->images.back();
    ASSERT_TRUE(IsJpeg(marked));
    for (const nsPDFData::PageGraphicGroup* g : page->graphics) EXPECT_GT(marked.stamp, g->stamp);
    // With no graphics the loop above would pass without comparing anything.
    ASSERT_FALSE(page->graphics.empty());
    EXPECT_NEAR(marked.x, 400, 1);
    EXPECT_NEAR(marked.w, 100, 1);
    for (const PageImage* image : page->images) EXPECT_TRUE(IsJpeg(*image));
    // The folder is set, yet this format must write nothing into it: the pictures exist only as
    // bytes in the page.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// Files in the temporary root whose names start with "cpc".
int CountPageImageFiles() {
    int count = 0;
    // rfind with a start position of 0 can match only at the very beginning, which makes it a
    // prefix test.
    for (const auto& entry : std::filesystem::directory_iterator(TempRoot()))
        if (entry.path().filename().string().rfind("cpc", 0) == 0) ++count;
    return count;
}

TEST_F(PageFixture, PageImageIsATemporaryJpegOfTheTurnedPage) {
    Open({Page(kPageContent)}, 8);
    RenderSettings settings;
    int width = 0, height = 0;
    const int before = CountPageImageFiles();
    // Page 2 does not exist. The failure must give an empty path and leave no temporary file
    // behind, which the count before and after shows.
    EXPECT_TRUE(RenderPageImages(settings, 2, 72, converter_.context, converter_.document,
                                 converter_.capture, width, height, nullptr, nullptr, {})
                    .empty());
    EXPECT_EQ(CountPageImageFiles(), before);

    const std::string path =
        RenderPageImages(settings, 1, 144, converter_.context, converter_.document,
                         converter_.capture, width, height, nullptr, nullptr, {});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - 4), ".jpg");
    // Only the .jpg may remain; a file of the same name without the extension would be a leftover
    // that the caller knows nothing about.
    EXPECT_FALSE(std::filesystem::exists(path.substr(0, path.size() - 4)));
    EXPECT_EQ(width, 1224);
    EXPECT_EQ(height, 1584);
    std::vector<char> head(4);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fread(head.data(), 1, 4, file), 4u);
    std::fclose(file);
    EXPECT_EQ(static_cast<unsigned char>(head[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(head[1]), 0xD8);
    std::remove(path.c_str());

    // The rotation in the settings turns an upright page, so at 72 dpi the 612 x 792 points come
    // out as 792 x 612 pixels.
    settings.rotation = 90;
    const std::string turned =
        RenderPageImages(settings, 1, 72, converter_.context, converter_.document,
                         converter_.capture, width, height, nullptr, nullptr, {});
    ASSERT_FALSE(turned.empty());
    EXPECT_EQ(width, 792);
    EXPECT_EQ(height, 612);
    std::remove(turned.c_str());
}

TEST_F(PageFixture, OcrRenderCutsAndBlacksOutUserImageAreas) {
    Open({Page(kPageContent)}, 1);
    CTextPage page;
    CMarkedArea area;
    // Areas are measured from the top: the box reaches up to 300 + 100 = 400 points, and 792 - 400
    // = 392.
    area.x = 100, area.y = 392, area.w = 200, area.h = 100;  // the grey box
    page.imageAreas = {&area};
    RenderSettings settings;
    int width = 0, height = 0;
    // Passing the page, where the test above passes null, is what has its areas cut out as
    // pictures and blacked out in the file.
    const std::string path =
        RenderPageImages(settings, 1, 288, converter_.context, converter_.document,
                         converter_.capture, width, height, &page, nullptr, {});
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(page.images.size(), 1u);
    const PageImage& cut = *page.images.front();
    EXPECT_TRUE(IsJpeg(cut));
    EXPECT_FLOAT_EQ(cut.x, 100);
    EXPECT_FLOAT_EQ(cut.y, 392);
    EXPECT_FLOAT_EQ(cut.w, 200);
    // 288 dpi is four pixels a point, so 200 points give 800 pixels.
    EXPECT_FLOAT_EQ(cut.pixelWidth, 800);
    EXPECT_EQ(cut.stamp, 0);

    // The file shows the area black: decode the middle of the box.
    const std::string command = "djpeg -pnm '" + path + "' > '" + path + ".ppm'";
    // Needs the djpeg tool on the search path; without it the test stops here as failed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::FILE* ppm = std::fopen((path + ".ppm").c_str(), "rb");
    ASSERT_NE(ppm, nullptr);
    char magic[3] = {};
    int w = 0, h = 0, max = 0;
    ASSERT_EQ(std::fscanf(ppm, "%2s %d %d %d", magic, &w, &h, &max), 4);
    // Exactly one whitespace byte parts the header from the pixels. Skipping it with a scan could
    // swallow pixel bytes that happen to look like blanks.
    std::fgetc(ppm);
    // Three bytes a pixel, rows from the top: 442 * 4 = 1768 rows down and 200 * 4 = 800 pixels
    // across.
    const long offset = (long(1768) * w + 800) * 3;  // (200, 442) points at 288 dpi
    std::fseek(ppm, offset, SEEK_CUR);
    const int sample = std::fgetc(ppm);
    std::fclose(ppm);
    // JPEG is lossy, so black may come back slightly above 0; the grey box itself would read about
    // 128.
    EXPECT_LT(sample, 20);
    std::remove((path + ".ppm").c_str());
    std::remove(path.c_str());
}

}  // namespace
