// Small PDFs with page boxes no page should have, through every render path: page conversion
// for Word, Excel and EPUB, JPEG pages, the preview and detection builds and the OCR image.
// Each page ends as a page or a clear failure, and the process stays small.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/page_builds.h"
#include "conversion/page_conversion.h"
#include "engine/capture/page_box.h"
#include "engine/capture/pixel_budget.h"
#include "engine/document/pdf_converter.h"
#include "graphics_pdf.h"
#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "util/paths.h"

// ASan's quarantine would count page images already freed as held: keep it small here, so
// the peak below is what the program holds.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

using nsPDFData::CTextPage;

namespace {

constexpr double kPeakLimitMb = 300;

// The process's peak resident size so far, from the kernel.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

struct HostileFile {
    const char* name;
    int pages;
    bool cut;  // the page-box rule cuts the box (a warning names page 1)
};

const HostileFile kFiles[] = {
    {"box_2pow31", 1, true},    {"box_40000", 1, true},
    {"box_14400", 1, false},    {"box_1e20x5", 1, true},
    {"box_nan", 1, false},      {"box_negative", 1, false},
    {"box_inverted", 1, false}, {"box_wide_every_page", 5, true},
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

enum class RenderPath { kDocx, kXlsx, kEpub, kJpegPages, kPreview, kOcrImage };

const char* PathName(RenderPath path) {
    switch (path) {
        case RenderPath::kDocx:
            return "docx";
        case RenderPath::kXlsx:
            return "xlsx";
        case RenderPath::kEpub:
            return "epub";
        case RenderPath::kJpegPages:
            return "jpeg_pages";
        case RenderPath::kPreview:
            return "preview";
        default:
            return "ocr_image";
    }
}

OutputFormat FormatOf(RenderPath path) {
    switch (path) {
        case RenderPath::kXlsx:
            return kFormatXlsx;
        case RenderPath::kEpub:
            return kFormatEpub;
        case RenderPath::kJpegPages:
            return kFormatPageImages;
        default:
            return kFormatDocx;
    }
}

bool WithinLargestSide(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0 &&
           width <= kMaxPageSide && height <= kMaxPageSide;
}

class HostilePages : public ::testing::TestWithParam<std::tuple<HostileFile, RenderPath>> {
protected:
    void SetUp() override {
        const auto& [file, path] = GetParam();
        file_ = file;
        path_ = path;
        converter_.options.format = FormatOf(path);
        converter_.options.measureText = testkit::FakeMeasure;
        converter_.options.ocr = path == RenderPath::kOcrImage;
        converter_.options.tableDetection = true;
        converter_.options.imageSize = 300;
        if (path == RenderPath::kEpub) {
            folder_ = MakeTempFolder("hostile-epub-", {});
            converter_.options.imageFolder = folder_;
            converter_.options.keepImages = true;
            converter_.imageCounter = 1;
        }
        const std::string pdf = std::string(PAGINOR_TEST_DATA) + "/hostile/" + file_.name + ".pdf";
        ASSERT_EQ(OpenDocument(converter_, pdf, "", ""), file_.pages);
    }
    void TearDown() override {
        converter_.CloseDocument();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    void ConvertEveryPage() {
        for (int n = 1; n <= file_.pages; ++n) {
            const CTextPage* page = ConvertPage(converter_, n);
            ASSERT_NE(page, nullptr) << "page " << n;
            EXPECT_TRUE(WithinLargestSide(page->w - page->x, page->h - page->y))
                << page->w << " x " << page->h;
            if (path_ == RenderPath::kJpegPages) {
                ASSERT_FALSE(page->imagePath.empty()) << "page " << n;
                EXPECT_GT(std::filesystem::file_size(page->imagePath), 0u);
            }
        }
    }

    void BuildEveryPage() {
        for (int n = 1; n <= file_.pages; ++n) {
            const auto size = GetPageSize(converter_, n);
            EXPECT_TRUE(WithinLargestSide(size.first, size.second));
            const auto bitmap = RenderPageBitmap(converter_, n, 96);
            ASSERT_NE(bitmap, nullptr) << "page " << n;
            EXPECT_LE(double(bitmap->pixelWidth) * bitmap->pixelHeight, double(kPagePixelBudget));
            EXPECT_EQ(bitmap->byteCount,
                      int64_t(bitmap->pixelWidth) * int64_t(bitmap->pixelHeight) * 4);
            ASSERT_NE(BuildPageText(converter_, n), nullptr) << "page " << n;
            ASSERT_NE(DetectPageTables(converter_, n), nullptr) << "page " << n;
        }
    }

    HostileFile file_{};
    RenderPath path_ = RenderPath::kDocx;
    CPdfConverter converter_;
    std::string folder_;
};

TEST_P(HostilePages, EndAsPagesInBoundedMemory) {
    if (path_ == RenderPath::kPreview) {
        BuildEveryPage();
    } else {
        ConvertEveryPage();
    }
    const bool warned = !converter_.capture.warnings.empty() &&
                        converter_.capture.warnings.front().rfind("page 1: ", 0) == 0;
    EXPECT_EQ(warned, file_.cut);
    EXPECT_LT(PeakMemoryMb(), kPeakLimitMb);
}

// The capture of a page too large for the budget runs at a lower resolution, yet what it
// records is in points as on an ordinary page: the same drawing on a letter page and on a
// 14,400-point page gives the same boxes, moved down by the difference in height.
TEST(LargePages, KeepTheirDrawingsInPoints) {
    const char content[] = "q 100 0 0 50 350 400 cm /Im1 Do Q\n0.5 g 100 300 200 100 re f\n";
    struct Capture {
        float dpi = 0;
        float imageX = 0, imageY = 0, imageW = 0, imageH = 0;
    };
    auto capture = [&](float size) {
        Capture result;
        graphics_test::PdfPage pdfPage;
        pdfPage.content = content;
        pdfPage.width = size;
        pdfPage.height = size;
        const std::string path = graphics_test::WritePdf("hostile-large.pdf", {pdfPage});
        CPdfConverter converter;
        converter.options.format = kFormatXlsx;  // no export: boxes stay as captured
        converter.options.measureText = testkit::FakeMeasure;
        EXPECT_EQ(OpenDocument(converter, path, "", ""), 1);
        const CTextPage* page = ConvertPage(converter, 1);
        result.dpi = converter.capture.renderDpi;
        if (page && page->images.size() == 1) {
            const auto* image = page->images.front();
            result = {result.dpi, image->x, image->y, image->w, image->h};
        }
        converter.CloseDocument();
        graphics_test::RemovePdf(path);
        return result;
    };
    const Capture small = capture(792);
    const Capture large = capture(14400);
    EXPECT_EQ(small.dpi, 120);
    EXPECT_LT(large.dpi, 30);
    EXPECT_NEAR(small.imageX, 350, 1);  // image boxes are whole points, rounded outwards
    // Within a pixel of the large page's render.
    const float pixel = 72 / large.dpi;
    EXPECT_NEAR(large.imageX, small.imageX, pixel);
    EXPECT_NEAR(large.imageW, small.imageW, pixel);
    EXPECT_NEAR(large.imageH, small.imageH, pixel);
    EXPECT_NEAR(large.imageY - small.imageY, 14400 - 792, pixel);
}

// Every ordinary test PDF passes the page-box rule, and its capture pass (120 dpi) fits the
// pixel budget but for the three pages made larger than it on purpose, so the others convert as
// they did before the budget.
TEST(OrdinaryPages, StayBelowTheRuleAndTheBudget) {
    int pagesSeen = 0;
    std::vector<std::string> overBudget;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PAGINOR_TEST_DATA)) {
        const std::filesystem::path& path = entry.path();
        const std::string folder = path.parent_path().filename().string();
        // The objects asking for impossible memory have tests of their own.
        if (path.extension() != ".pdf" || folder == "hostile" || folder == "lost_objects") continue;
        CPdfConverter converter;
        const int pages = OpenDocument(converter, path.string(), "", "");
        for (int n = 1; n <= std::min(pages, 50); ++n) {
            const auto size = GetPageSize(converter, n);
            if (size.first == 0 && size.second == 0) continue;  // a page that does not load
            ++pagesSeen;
            const fz_rect box{0, 0, size.first, size.second};
            if (FitDpiToBudget(box, 120) != 120)
                overBudget.push_back(path.filename().string() + " " + std::to_string(n));
            EXPECT_EQ(CheckPageBox(box, 1).verdict, PageBoxVerdict::kOrdinary) << path;
        }
        EXPECT_TRUE(converter.capture.warnings.empty()) << path;
    }
    EXPECT_GT(pagesSeen, 20);
    // 5000 x 3000 points, the tall page of 300 ruled tables that table detection works on, and
    // an A0 poster.
    std::sort(overBudget.begin(), overBudget.end());
    EXPECT_EQ(overBudget, (std::vector<std::string>{"crowded_tables.pdf 2", "odd_sizes.pdf 2",
                                                    "poster_columns.pdf 1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostilePages,
    ::testing::Combine(::testing::ValuesIn(kFiles),
                       ::testing::Values(RenderPath::kDocx, RenderPath::kXlsx, RenderPath::kEpub,
                                         RenderPath::kJpegPages, RenderPath::kPreview,
                                         RenderPath::kOcrImage)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + PathName(std::get<1>(info.param));
    });

}  // namespace
