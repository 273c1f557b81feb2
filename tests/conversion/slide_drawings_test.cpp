// A slide holds at most ten thousand drawings as shapes of their own: past that, the page's
// drawings are one picture of the page, as a page of too many pictures is. Other formats keep
// their drawings.

#include <gtest/gtest.h>

#include "conversion/page_format_passes.h"
#include "support/page_builder.h"

using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

struct Case {
    OutputFormat format;
    int drawings;
    bool picture;  // the drawings became one picture of the page
};

TEST(SlideDrawings, PastTheMostASlideHoldsTheyBecomeOnePicture) {
    const Case cases[] = {
        {kFormatPptx, 10000, false}, {kFormatPptx, 10001, true}, {kFormatDocx, 10001, false}};
    for (const Case& c : cases) {
        testkit::PageBuilder builder(612, 792);
        // Short strokes apart from one another in rows: each stays a drawing of its own.
        for (int k = 0; k < c.drawings; ++k) {
            const float x = 3 + 6.0f * static_cast<float>(k % 100);
            const float y = 3 + 6.0f * static_cast<float>(k / 100);
            builder.AddGraphic(testkit::MakeLinePath(x, y, x + 5, y, 0.5f, {}, k + 1));
        }
        ConvertOptions options;
        options.format = c.format;
        CTextPage& page = builder.page();
        GroupTextPage(options, page);
        if (c.picture) {
            EXPECT_TRUE(page.graphics.empty()) << c.drawings;
            ASSERT_EQ(page.images.size(), 1u) << c.drawings;
            const PageImage& image = *page.images.front();
            EXPECT_EQ(image.w, page.w);
            EXPECT_EQ(image.h, page.h);
        } else {
            EXPECT_EQ(page.graphics.size(), static_cast<size_t>(c.drawings)) << c.format;
            EXPECT_TRUE(page.images.empty()) << c.format;
        }
    }
}

}  // namespace
