// Pictures are decoded only where a render's pixels are read, and a page's renders decode them
// within the page's budget, each picture once: the 4 GiB picture of a few-KB file is left blank
// with a warning.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "capture_pdf.h"
#include "engine/capture/decode_budget.h"
#include "engine/capture/page_render.h"
#include "support/checkout_paths.h"

namespace {

using capture_test::Engine;

const std::string kBomb = std::string(PAGINOR_TEST_DATA) + "/bounded/image_bomb.pdf";

// Renders the recorded page through the capture device; RecordOnly when `pixelsRead` is false.
// The page draws `pictures` pictures apart.
bool RenderPage(Engine& engine, const CPageCapture& capture, bool pixelsRead, size_t pictures = 1) {
    engine.state.renderFlag = kRenderCapture;
    engine.state.renderDpi = 72;
    CPageRender render(engine.ctx, engine.state, kRenderCapture);
    if (!pixelsRead) render.RecordOnly();
    return render.Render(capture.list, capture.bounds(), fz_identity, fz_device_rgb(engine.ctx)) &&
           render.records() && render.records()->regions.size() == pictures;
}

TEST(DecodeBudget, ARenderWhosePixelsGoUnreadDecodesNoPicture) {
    Engine engine;
    ASSERT_TRUE(engine.OpenFile(kBomb));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(RenderPage(engine, *capture, false));
    EXPECT_EQ(engine.state.decodedBytes, 0);
    EXPECT_FALSE(engine.state.picturesOverBudget);
    capture->WarnOfRender(true, kLeftEmpty);
    EXPECT_TRUE(engine.state.warnings.empty());
}

TEST(DecodeBudget, APicturePastThePagesBudgetIsLeftBlankWithAWarning) {
    Engine engine;
    ASSERT_TRUE(engine.OpenFile(kBomb));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(RenderPage(engine, *capture, true));
    EXPECT_TRUE(engine.state.picturesOverBudget);
    capture->WarnOfRender(true, kLeftEmpty);
    ASSERT_EQ(engine.state.warnings.size(), 1u);
    EXPECT_EQ(engine.state.warnings[0],
              "page 1: its pictures decode to more than 1024 MB; the pictures past that were left "
              "blank");
}

TEST(DecodeBudget, APictureCountsOncePerPageHoweverOftenItIsDrawn) {
    capture_test::PdfSpec spec;
    spec.content =
        "q 100 0 0 100 100 100 cm /Im1 Do Q\nq 10 0 0 10 300 300 cm /Im1 Do Q\n"
        "q 10 0 0 10 400 400 cm /Im1 Do Q\n";
    spec.resources = "<< /XObject << /Im1 7 0 R >> >>";
    spec.objects = {
        "stream:<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
        "/BitsPerComponent 8 /Filter /AHx >>\nFF0000 00FF00 0000FF FFFFFF>"};
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(RenderPage(engine, *capture, true, 3));
    EXPECT_EQ(engine.state.decodedBytes, 12);  // 2 x 2 pixels of three bytes
    ASSERT_TRUE(RenderPage(engine, *capture, true, 3));
    EXPECT_EQ(engine.state.decodedBytes, 12);
    EXPECT_FALSE(engine.state.picturesOverBudget);
    // The next page starts from nothing.
    capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(engine.state.decodedBytes, 0);
}

// The engine unpacks every sample to a byte at least: a 1-bit picture costs eight times its
// packed size.
TEST(DecodeBudget, PicturesCountWhatTheEngineUnpacksThemTo) {
    struct Case {
        const char* dictionary;
        const char* data;
        double bytes;
    };
    const Case cases[] = {
        {"/Width 16 /Height 2 /ImageMask true", "FFFF 0000", 32},
        {"/Width 16 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 1", "FFFF 0000", 32},
        {"/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16",
         "FFFF00000000 0000FFFF0000", 12},
        {"/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8", "00000000 FFFFFFFF", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dictionary);
        capture_test::PdfSpec spec;
        spec.content = "q 100 0 0 100 100 100 cm /Im1 Do Q\n";
        spec.resources = "<< /XObject << /Im1 7 0 R >> >>";
        spec.objects = {std::string("stream:<< /Type /XObject /Subtype /Image ") + c.dictionary +
                        " /Filter /AHx >>\n" + c.data + ">"};
        Engine engine;
        ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
        std::unique_ptr<CPageCapture> capture = engine.Record();
        ASSERT_NE(capture, nullptr);
        ASSERT_TRUE(RenderPage(engine, *capture, true));
        EXPECT_EQ(engine.state.decodedBytes, c.bytes);
    }
}

// Under an address-space limit the budget is what the limit leaves beside what the process
// holds; without one it is the whole budget. Measured in a child, whose limit is its own.
TEST(DecodeBudget, AnAddressSpaceLimitLowersThePagesBudget) {
    EXPECT_EQ(PageDecodeBudget(), kPageDecodeBudget);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) ::_exit(2);
        const double inUse = double(pages) * double(::sysconf(_SC_PAGESIZE));
        const double room = 100.0 * (1 << 20);
        const struct rlimit limit = {rlim_t(inUse + room), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        const double budget = PageDecodeBudget();
        CaptureState state;
        state.decodeBudget = budget;
        const bool said =
            DecodeBudgetWarning(state).find("address-space limit") != std::string::npos;
        ::_exit(budget > room / 2 && budget <= room && said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// An inline picture is decoded while the page is read: it counts then, once, and not at all
// where the page's pictures are not read; one past the budget is read past, and what follows it
// is read.
std::string InlinePicturePage(const char* size, const char* data) {
    return std::string(
               "BT /F1 12 Tf 72 700 Td (Before) Tj ET\n"
               "q 100 0 0 100 100 100 cm BI ") +
           size + " /CS /RGB /BPC 8 /F /AHx ID " + data +
           "> EI Q\nBT /F1 12 Tf 72 650 Td (After) Tj ET\n";
}

TEST(DecodeBudget, AnInlinePictureCountsOnceWhenThePageIsRead) {
    capture_test::PdfSpec spec;
    spec.content = InlinePicturePage("/W 2 /H 2", "FF0000 00FF00 0000FF FFFFFF");
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(engine.state.decodedBytes, 12);
    ASSERT_TRUE(RenderPage(engine, *capture, true));
    ASSERT_TRUE(RenderPage(engine, *capture, true));
    EXPECT_EQ(engine.state.decodedBytes, 12);
    EXPECT_FALSE(engine.state.picturesOverBudget);
}

TEST(DecodeBudget, InlinePicturesNotTakenOrPastTheBudgetAreReadPast) {
    struct Case {
        const char* name;
        const char* size;
        bool decodes;
        bool overBudget;
    };
    const Case cases[] = {
        {"a format without pictures", "/W 2 /H 2", false, false},
        {"a picture of 7.5 GB in a format with pictures", "/W 50000 /H 50000", true, true},
        {"a picture of 7.5 GB in a format without pictures", "/W 50000 /H 50000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture_test::PdfSpec spec;
        spec.content = InlinePicturePage(c.size, "FF0000 00FF00 0000FF FFFFFF");
        Engine engine;
        ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
        engine.state.decodesPictures = c.decodes;
        std::unique_ptr<CPageCapture> capture = engine.Record();
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(engine.state.decodedBytes, 0);
        EXPECT_EQ(engine.state.picturesOverBudget, c.overBudget);
        ASSERT_TRUE(capture->ExtractText());
        const std::string text = capture_test::SpanTexts(capture->text);
        EXPECT_NE(text.find("Before"), std::string::npos) << text;
        EXPECT_NE(text.find("After"), std::string::npos) << text;
    }
}

}  // namespace
