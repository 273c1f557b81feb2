// Pictures are decoded only where a render's pixels are read, and a page's renders decode them
// within the page's budget: the 4 GiB picture of a few-KB file is left blank with a warning.

#include <gtest/gtest.h>

#include <string>

#include "capture_pdf.h"
#include "engine/capture/decode_budget.h"
#include "engine/capture/page_render.h"
#include "support/checkout_paths.h"

namespace {

using capture_test::Engine;

const std::string kBomb = std::string(PAGINOR_TEST_DATA) + "/bounded/image_bomb.pdf";

// Renders the recorded page through the capture device; RecordOnly when `pixelsRead` is false.
bool RenderPage(Engine& engine, const CPageCapture& capture, bool pixelsRead) {
    engine.state.renderFlag = kRenderCapture;
    engine.state.renderDpi = 72;
    CPageRender render(engine.ctx, engine.state, kRenderCapture);
    if (!pixelsRead) render.RecordOnly();
    return render.Render(capture.list, capture.bounds(), fz_identity, fz_device_rgb(engine.ctx)) &&
           render.records() && render.records()->regions.size() == 1;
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

TEST(DecodeBudget, APagesRendersShareItsBudget) {
    capture_test::PdfSpec spec;
    spec.content =
        "q 100 0 0 100 100 100 cm BI /W 2 /H 2 /CS /RGB /BPC 8 /F /AHx ID "
        "FF0000 00FF00 0000FF FFFFFF> EI Q\n";
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(capture_test::BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(RenderPage(engine, *capture, true));
    EXPECT_EQ(engine.state.decodedBytes, 12);  // 2 x 2 pixels of three bytes
    ASSERT_TRUE(RenderPage(engine, *capture, true));
    EXPECT_EQ(engine.state.decodedBytes, 24);
    EXPECT_FALSE(engine.state.picturesOverBudget);
    // The next page starts from nothing.
    capture = engine.Record();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(engine.state.decodedBytes, 0);
}

}  // namespace
