// The preview's services in the main window: zoom steps and their limits, page turns, paging
// at the column's ends, areas by list index, and view points that come back as the page points
// they were made from at every rotation.

#include <gtest/gtest.h>

#include "preview/pdf_preview.h"
#include "preview_window.h"

namespace {

using previewtest::PreviewWindow;

struct ZoomCase {
    float start;
    float step;  // 0: ZoomPreviewTo(96)
    float expected;
};

class PreviewZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewZoom, StepsStayBetween36And640AndASetZoomHasNoLimit) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(2));
    window.Show(id);
    window.Dialog().ZoomPreviewTo(GetParam().start);
    if (GetParam().step != 0) {
        window.Dialog().ZoomPreviewBy(GetParam().step);
    } else {
        window.Dialog().ZoomPreviewTo(96);
    }
    EXPECT_FLOAT_EQ(window.Cache(id).Zoom(), GetParam().expected);
}

// 636 + 12 = 648 is cut to 640, and 40 - 12 = 28 is raised to 36. 72 + 12 = 84 lies between the
// limits and stays, and from 700 a direct setting lands on 96.
INSTANTIATE_TEST_SUITE_P(Zooms, PreviewZoom,
                         ::testing::Values(ZoomCase{636, 12, 640}, ZoomCase{40, -12, 36},
                                           ZoomCase{700, 0, 96}, ZoomCase{72, 12, 84}));

TEST(PreviewServices, PageTurnsWrapAroundAndOnlyTheTurnedPageChanges) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(2));
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    // Argument 0 takes 90 away and argument 1 adds 90, modulo 360, so the first turn goes from 0
    // to 270 and the next two go through 0 to 90.
    dialog.RotateCurrentPage(0);  // right
    EXPECT_EQ(dialog.GetPageRotation(1), 270);
    EXPECT_EQ(dialog.GetPageRotation(2), 0);
    dialog.RotateCurrentPage(1);
    dialog.RotateCurrentPage(1);  // left on 0 gives 90
    EXPECT_EQ(dialog.GetPageRotation(1), 90);
    dialog.RotateCurrentPage(1);
    dialog.RotateCurrentPage(1);
    EXPECT_EQ(dialog.GetPageRotation(1), 270);
    dialog.RotateCurrentPage(1);  // left on 270 gives 0
    EXPECT_EQ(dialog.GetPageRotation(1), 0);
    // The turned page's size is swapped in the column.
    dialog.RotateCurrentPage(1);
    // A Letter page is 612 by 792 points, so after a quarter turn its shown width is the old
    // height.
    EXPECT_FLOAT_EQ(window.Cache(id).GetShownPageSize(1).width, 792);
}

TEST(PreviewServices, PagingStopsAtBothEndsOfTheFile) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(5));
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    CPageBitmapCache& cache = window.Cache(id);
    // Small pages, so the last page's top cannot come to the view's top.
    dialog.ZoomPreviewTo(30);
    const float viewHeight = float(dialog.Preview()->height());
    // Without a column taller than the view there is nothing to scroll and the end computed below
    // would be negative, so the test stops here.
    ASSERT_GT(cache.GetExtent().height, viewHeight);
    dialog.GoToPage(-2);
    EXPECT_EQ(cache.PageAtViewCentre(viewHeight), 1);
    dialog.GoToPage(3);
    EXPECT_EQ(cache.PageAtViewCentre(viewHeight), 3);
    // Two pages lie above page 3. At zoom 30 each is 792 * 30 / 72 = 330 pixels high plus a gap of
    // 10, so the offset is 2 * 340 = 680.
    EXPECT_NEAR(cache.scrollY, 2 * (cache.GetShownPageSize(1).height * cache.Zoom() / 72 + 10), 1);
    dialog.GoToPage(5);
    const float end = cache.GetExtent().height - viewHeight;
    EXPECT_NEAR(cache.scrollY, end, 1) << "the view stops at the column's end";
    dialog.GoToPage(-1);
    EXPECT_EQ(cache.PageAtViewCentre(viewHeight), 5);
    EXPECT_NEAR(cache.scrollY, end, 1);
    dialog.GoToPage(99);
    EXPECT_NEAR(cache.scrollY, end, 1);
}

TEST(PreviewServices, AListIndexAnswersForItsOwnRow) {
    PreviewWindow window;
    window.AddFile(previewtest::LetterPages(1));
    window.AddFile(previewtest::LetterPages(1));
    const int third = window.AddFile(previewtest::LetterPages(2));
    // Selecting the first file separates the two ways of asking: without an index the answer is
    // for the selection, with index 2 for the third row, as the index counts from 0.
    window.Show(1);
    auto* area = new nsPDFData::CMarkedArea();
    area->page = 2;
    window.Dialog().Core()->FileList().FindById(third)->AddAreaToPage(area);
    EXPECT_EQ(window.Dialog().GetPageAreas(2, 2).size(), 1u);
    EXPECT_TRUE(window.Dialog().GetPageAreas(2).empty());
    EXPECT_TRUE(window.Dialog().GetPageAreas(3, 2).empty()) << "a page beyond the file";
    EXPECT_TRUE(window.Dialog().GetPageAreas(0, 2).empty());
    // The marked area turns automatic detection off for its own page only; page 1 has no area and
    // keeps it.
    EXPECT_FALSE(window.Dialog().IsPageAutoDetect(2, 2));
    EXPECT_TRUE(window.Dialog().IsPageAutoDetect(1, 2));
}

TEST(PreviewServices, ALockedOrMissingSelectionAnswersNeutrally) {
    PreviewWindow window;
    const int locked = window.AddLockedFile();
    CCalyxoDlg& dialog = window.Dialog();
    EXPECT_EQ(dialog.GetSelectedPageCount(), 0);
    window.Show(locked);
    EXPECT_EQ(dialog.GetSelectedPageCount(), 0);
    EXPECT_EQ(dialog.PageFromPoint({10, 10}), 0);
    const ViewPoint v = dialog.PageToView({10, 10}, 1);
    EXPECT_EQ(v.x + v.y, 0);
    // These calls have no checks of their own; they pass by returning, for a file to which
    // AddLockedFile gave no page cache.
    dialog.ZoomPreviewBy(12);
    dialog.RotateCurrentPage(1);
    dialog.GoToPage(-1);
    EXPECT_FALSE(dialog.IsSelectedFileOcr());
}

class PreviewRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PreviewRoundTrip, ViewAndPagePointsComeBackWithinAPixel) {
    PreviewWindow window;
    const int id = window.AddFile({{612, 792}, {306, 400}, {792, 612}, {400, 1000}});
    window.Show(id);
    CPdfFileItem& item = *window.Dialog().Core()->FileList().FindById(id);
    // The rotations are written straight into the item, one for each of the four pages, so the
    // cache has to recompute its extent before points are converted.
    item.Rotations.assign(4, GetParam());
    window.Cache(id).UpdateExtent();
    window.Dialog().ZoomPreviewTo(100);
    window.Settle();
    CCalyxoDlg& dialog = window.Dialog();
    // At zoom 100 one pixel covers 72 / 100 = 0.72 points, the most a round trip may lose. The
    // factor 1.01 below leaves room for float error.
    const float pixel = 72.0f / 100;
    for (int page = 1; page <= 4; ++page) {
        dialog.GoToPage(page);
        const PreviewSize shown = window.Cache(id).GetShownPageSize(page);
        // Page points refer to the unturned page, so the shown size is swapped back at a quarter
        // turn: 612 by 792 is shown as 792 by 612, and w becomes 612 again.
        const bool turned = GetParam() == 90 || GetParam() == 270;
        const float w = turned ? shown.height : shown.width;
        const float h = turned ? shown.width : shown.height;
        // The middle point has unequal shares, 0.3 and 0.7, so a mirrored or swapped axis cannot
        // give the same result by symmetry.
        for (const PreviewPoint point :
             {PreviewPoint{0, 0}, PreviewPoint{w * 0.3f, h * 0.7f}, PreviewPoint{w - 1, h - 1}}) {
            const ViewPoint view = dialog.PageToView(point, page);
            const PreviewPoint back = dialog.ViewToPage({float(view.x), float(view.y)}, page);
            EXPECT_NEAR(back.x, point.x, pixel * 1.01f) << "page " << page;
            EXPECT_NEAR(back.y, point.y, pixel * 1.01f) << "page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rotations, PreviewRoundTrip, ::testing::Values(0, 90, 180, 270));

}  // namespace
