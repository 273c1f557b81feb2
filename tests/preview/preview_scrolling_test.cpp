// Scrolling the preview: a short file sits centred with no bar, a long one gets the vertical
// bar and fits the narrowed width, a wheel notch and an arrow key move 30 pixels, long
// columns are mapped onto the bar's 32767 units, the byte cap holds over a whole file at
// 300 dpi, and a file shows while a batch converts another.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "preview/pdf_preview.h"
#include "preview_window.h"

namespace {

using previewtest::PreviewWindow;

// The cast is unchecked, so the id must be that of a scroll bar; 1037 is the vertical one.
QScrollBar* Bar(CCalyxoDlg& dialog, int id) {
    return static_cast<QScrollBar*>(dialog.Control(id));
}

TEST(PreviewScrolling, AShortFileIsCentredWithNoVerticalBar) {
    PreviewWindow window;
    // Fitted to the width, this page is only 306/792, about 0.39, of that width in height, which
    // leaves room above and below it.
    const int id = window.AddFile({{792, 306}});
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    const QRect area = dialog.PreviewArea();
    CPageBitmapCache& cache = window.Cache(id);
    EXPECT_FALSE(Bar(dialog, 1037)->isVisible());
    EXPECT_FALSE(Bar(dialog, 1040)->isVisible());
    EXPECT_NEAR(cache.GetExtent().width, area.width(), 0.01);
    // A column shorter than the view gets a negative scroll position of half the spare height: 300
    // pixels in a view of 464 give -82, so the page starts at row 82.
    EXPECT_NEAR(cache.scrollY, -(area.height() - cache.GetExtent().height) / 2, 0.01);
    window.Settle();
    const QImage shot = window.Grab();
    // The first row of the page in the view. Half of it lies in the ground above, and 20 pixels
    // further down and in from the left is white paper.
    const int top = int(-cache.scrollY);
    EXPECT_EQ(shot.pixel(area.width() / 2, top / 2), previewtest::kGround);
    EXPECT_EQ(shot.pixel(20, top + 20), 0xffffffffu);
}

TEST(PreviewScrolling, ALongFileGetsTheBarAndTheNarrowedWidth) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(3));
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    // The bar takes its width from the preview, and the page must be fitted to what remains, not
    // to the whole area.
    const int t = Bar(dialog, 1037)->width();
    EXPECT_TRUE(Bar(dialog, 1037)->isVisible());
    EXPECT_FALSE(Bar(dialog, 1040)->isVisible());
    EXPECT_EQ(dialog.Preview()->width(), dialog.PreviewArea().width() - t);
    // Zoom is in pixels per inch and a page of 612 points is 8.5 inches wide, so a preview of 918
    // pixels gives 918 / 612 * 72 = 108.
    EXPECT_NEAR(window.Cache(id).Zoom(), float(dialog.PreviewArea().width() - t) / 612 * 72, 0.01);
    EXPECT_EQ(window.Cache(id).scrollY, 0);
}

TEST(PreviewScrolling, AWheelNotchAndTheDownArrowOutsideTheListMove30Pixels) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(3));
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    CPageBitmapCache& cache = window.Cache(id);
    CPDFPreview* preview = dialog.Preview();
    // Qt counts 120 units of angle to a wheel notch, negative when turned towards the user. The
    // pixel delta is left empty, so only the angle can move the view.
    QWheelEvent wheel(QPointF(50, 50), preview->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview, &wheel);
    EXPECT_NEAR(cache.scrollY, 30, 0.01);
    EXPECT_EQ(Bar(dialog, 1037)->value(), 30);
    // The arrows scroll the preview only while the pointer is off the list, control 999. Some
    // platforms refuse to move the pointer, and the test is then skipped because it could not tell
    // a fault from a refusal.
    QCursor::setPos(dialog.mapToGlobal(QPoint(800, 400)));
    if (dialog.Control(999)->rect().contains(dialog.Control(999)->mapFromGlobal(QCursor::pos())))
        GTEST_SKIP() << "the pointer cannot be moved off the list here";
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(dialog.Control(999), &down);
    EXPECT_NEAR(cache.scrollY, 60, 0.01);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Three steps up from 60 pass through 30 and 0, and the third must stop at 0 instead of going
    // to -30.
    QApplication::sendEvent(dialog.Control(999), &up);
    QApplication::sendEvent(dialog.Control(999), &up);
    QApplication::sendEvent(dialog.Control(999), &up);
    EXPECT_EQ(cache.scrollY, 0) << "the top is the limit";
}

TEST(PreviewScrolling, ALongColumnIsMappedOntoTheBarsUnits) {
    PreviewWindow window;
    CCalyxoDlg& dialog = window.Dialog();
    QScrollBar* bar = Bar(dialog, 1037);
    // Two pixels a unit would still need 35000 units, over the 32767 limit, so each unit stands
    // for three: 70000 / 3 rounded up is 23334, the page step is 154 and position 90 becomes 30.
    dialog.SetScrollRange(bar, 70000, 464);
    EXPECT_EQ(dialog.ScrollBarMaximum(bar), 23334);
    EXPECT_EQ(bar->pageStep(), 464 / 3);
    EXPECT_EQ(dialog.ScaleScrollPos(90), 30);
    // A range of exactly the limit still maps one pixel to one unit.
    dialog.SetScrollRange(bar, 32767, 464);
    EXPECT_EQ(dialog.ScrollBarMaximum(bar), 32767);

    // A 100-page file at the fitted zoom is taller than 32767 pixels: a line step moves 30
    // bar units, about 90 pixels.
    const int id = window.AddFile(previewtest::LetterPages(100));
    window.Show(id);
    CPageBitmapCache& cache = window.Cache(id);
    // Past 65535 pixels, two pixels a unit are no longer enough, which is what the figures below
    // rely on.
    ASSERT_GT(cache.GetExtent().height, 65535);
    dialog.OnVScroll(CCalyxoDlg::kLineDown, 0);
    dialog.OnVScroll(CCalyxoDlg::kLineDown, 0);
    EXPECT_EQ(bar->value(), 60);
    // Sixty units at slightly under three pixels each come to about 178.
    EXPECT_NEAR(cache.scrollY, 178, 2);
    // The position is far past the end and must be held to it. The tolerance of 4 allows for one
    // bar unit covering about three pixels.
    dialog.OnVScroll(CCalyxoDlg::kThumbTrack, 1000000);
    EXPECT_NEAR(cache.scrollY, cache.GetExtent().height - dialog.Preview()->height(), 4)
        << "the thumb at its end shows the column's end";
}

TEST(PreviewScrolling, TheByteCapHoldsOverAWholeFileAt300Dpi) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(12));
    window.Show(id);
    CCalyxoDlg& dialog = window.Dialog();
    // A letter page at 300 dpi is 2550 x 3300 pixels, about 33.7 MB at four bytes a pixel, so all
    // twelve would take some 404 MB.
    dialog.ZoomPreviewTo(300);
    const CBitmapStore& store = dialog.Core()->Rendering().store;
    for (int page = 1; page <= 12; ++page) {
        dialog.GoToPage(page);
        window.Settle();
        // Checked after every page, since a store that went over its cap halfway could be back
        // under it by the last page.
        EXPECT_LE(store.Bytes(), store.Cap()) << "page " << page;
    }
    CPageBitmapCache& cache = window.Cache(id);
    // Shows that the cap really forced something out; with room for all twelve pages the checks
    // above would prove little.
    EXPECT_FALSE(dialog.Core()->Rendering().store.Find(cache.Id(), 1))
        << "the first page was never let go";
    dialog.GoToPage(1);
    // The corner's centre is 2295 pixels from the page's left edge, so the view goes to the far
    // right; the oversized position stands for the end.
    dialog.OnHScroll(CCalyxoDlg::kThumbTrack, 100000);  // the page's right side
    window.Settle();
    EXPECT_TRUE(dialog.Core()->Rendering().store.Find(cache.Id(), 1));
    // Page 1's black corner is drawn again at the top right of the view.
    const QImage shot = window.Grab();
    // The black square fills the last fifth of the width and the top fifth of the height, so 0.9
    // and 0.1 give its centre, with y counted down from the page's top.
    const int x = dialog.PageToView({612 * 0.9f, 792 * 0.1f}, 1).x;
    const int y = dialog.PageToView({612 * 0.9f, 792 * 0.1f}, 1).y;
    ASSERT_TRUE(shot.rect().contains(x, y));
    EXPECT_EQ(shot.pixel(x, y), 0xff000000u);
}

TEST(PreviewScrolling, TheSecondFileShowsWhileABatchConvertsTheFirst) {
    PreviewWindow window;
    window.AddFile(previewtest::LetterPages(1));
    const int second = window.AddFile(previewtest::LetterPages(2));
    CCalyxoDlg& dialog = window.Dialog();
    // Forty pages at 200 ms keep the batch busy for about eight seconds, ample time for the
    // preview to draw in between.
    window.SlowPages().millisecondsPerPage = 200;
    dialog.Core()->Worker().Enqueue({apptest::LongJob(1, 40)});
    // Waiting for the first page makes sure the batch is really converting before the other file
    // is shown.
    ASSERT_TRUE(apptest::WaitForFirstPage(window.SlowPages()));
    window.Show(second);
    window.Settle();
    // Read right after the preview settled: had the drawing waited for the batch, all 40 pages
    // would be converted by now.
    EXPECT_LT(window.SlowPages().converted, 40) << "the batch ended before the preview drew";
    const QImage shot = window.Grab();
    const ViewPoint corner = dialog.PageToView({612 * 0.9f, 792 * 0.1f}, 1);
    EXPECT_EQ(shot.pixel(corner.x, corner.y), 0xff000000u);
    dialog.Core()->Worker().Cancel();
}

}  // namespace

namespace {

// Whether some row of the shot is the ground all across, as the gap between two pages.
bool ShowsAPageGap(const QImage& shot) {
    // Samples every seventh pixel and leaves a row at the first one that is not ground. Pages
    // fitted to the width cover their rows from side to side, so a row of pure ground lies between
    // two pages.
    for (int y = 0; y < shot.height(); ++y) {
        bool ground = true;
        for (int x = 0; x < shot.width() && ground; x += 7)
            ground = shot.pixel(x, y) == previewtest::kGround;
        if (ground) return true;
    }
    return false;
}

TEST(PreviewScrolling, WheelingDownALongFileDrawsThePagesItReaches) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(30));
    window.Show(id);
    window.Settle();
    CCalyxoDlg& dialog = window.Dialog();
    CPageBitmapCache& cache = window.Cache(id);
    // Measured from one page top to the next, so it includes the gap, and the scroll position
    // cancels out. Three steps down is therefore the top of page 4.
    const int pageStep = dialog.PageToView({0, 0}, 2).y - dialog.PageToView({0, 0}, 1).y;
    CPDFPreview* preview = dialog.Preview();
    // Down to where page 3 ends and page 4 begins in the middle of the view.
    while (cache.scrollY + float(preview->height()) / 2 < float(3 * pageStep)) {
        // One notch, 30 pixels down; the loop stops at the first position that reaches the mark,
        // so it overshoots by less than one notch.
        QWheelEvent wheel(QPointF(50, 50), preview->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview, &wheel);
    }
    window.Settle();
    const QImage shot = window.Grab();
    EXPECT_TRUE(ShowsAPageGap(shot)) << "scrollY " << cache.scrollY;
    // The centre of page 4's black corner. That page was out of view at the start, so black here
    // means it was rendered after the scrolling reached it.
    const ViewPoint corner = dialog.PageToView({612 * 0.9f, 792 * 0.1f}, 4);
    ASSERT_TRUE(shot.rect().contains(corner.x, corner.y));
    EXPECT_EQ(shot.pixel(corner.x, corner.y), 0xff000000u) << "page 4 drawn";
}

}  // namespace

namespace {

TEST(PreviewScrolling, AnotherFileStartsAtItsTopWithTheThumbAtTheTop) {
    PreviewWindow window;
    const int longFile = window.AddFile(previewtest::LetterPages(121));
    const int shortFile = window.AddFile(previewtest::LetterPages(1));
    CCalyxoDlg& dialog = window.Dialog();
    window.Show(longFile);
    // Leaves the bar scaled for a very long column and away from its top, the state that must not
    // carry over to the next file.
    dialog.GoToPage(3);
    window.Settle();
    window.Show(shortFile);
    window.Settle();
    QScrollBar* bar = Bar(dialog, 1037);
    ASSERT_TRUE(bar->isVisible()) << "a letter page fitted to the width is taller than the view";
    EXPECT_EQ(window.Cache(shortFile).scrollY, 0);
    EXPECT_EQ(bar->value(), 0);
    // Qt keeps the thumb's position apart from the value, and the two can differ during a drag
    // without tracking, so both are checked.
    EXPECT_EQ(bar->sliderPosition(), 0);
}

}  // namespace
