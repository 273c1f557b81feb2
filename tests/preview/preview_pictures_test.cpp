// What the preview shows: pages white on the RGB(86, 86, 86) ground, the locked-file page
// with its hint centred, the welcome page with links that open through UiServices, and an
// advert whose close button hides it for good without opening its address.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <filesystem>
#include <string>

#include "platform/settings.h"
#include "preview/pdf_preview.h"
#include "preview/preview_pictures.h"
#include "preview_window.h"
#include "support/checkout_paths.h"

namespace {

using previewtest::PreviewWindow;

// Sends a left press and no release, straight to the widget and handled before the call returns.
// Whatever a click should do must therefore happen on the press. The point is in the widget's own
// coordinates.
void Click(QWidget* widget, QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Keeps the addresses in the order they were opened and passes over every other kind of recorded
// call, so a test can compare the whole list at once.
std::vector<std::string> OpenedAddresses(const testkit::RecordingUi& ui) {
    std::vector<std::string> addresses;
    for (const testkit::UiCall& call : ui.Calls())
        if (call.kind == UiKind::kOpenWeb) addresses.push_back(call.path);
    return addresses;
}

TEST(PreviewPictures, PagesAreWhiteOnTheGround) {
    PreviewWindow window;
    // The second page is less than half as wide as the first, so ground is left on both sides of
    // it.
    const int id = window.AddFile({{612, 792}, {300, 792}});
    window.Show(id);
    window.Settle();
    CCalyxoDlg& dialog = window.Dialog();
    dialog.GoToPage(2);
    window.Settle();
    const QImage shot = window.Grab();
    // A point in the middle of the 300-point page, clear of its black corner, which covers x from
    // 240 and the top 158 points. Its row is used again for the two ground samples.
    const ViewPoint top = dialog.PageToView({150, 400}, 2);
    EXPECT_EQ(shot.pixel(top.x, top.y), 0xffffffffu);
    EXPECT_EQ(shot.pixel(5, top.y), previewtest::kGround) << "beside the narrow page";
    EXPECT_EQ(shot.pixel(shot.width() - 5, top.y), previewtest::kGround);
}

TEST(PreviewPictures, ALockedFileShowsTheHintCentredOnDarkRed) {
    PreviewWindow window;
    const int id = window.AddLockedFile();
    window.Show(id);
    QApplication::processEvents();
    const QImage shot = window.Grab();
    EXPECT_EQ(QColor(shot.pixel(3, 3)), kLockedGround);
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), kLockedGround);
    const QImage hint = LockedHintPicture();
    // The hint is 306 x 370 pixels. The halves are cut to whole pixels, so a shot 801 wide gives
    // 247.5 and then 247; the painting has to round the same way or each sample is compared with
    // its neighbour.
    const int left = int(0.5 * (shot.width() - 306));
    const int top = int(0.5 * (shot.height() - 370));
    int differing = 0;
    // Every fifth pixel both ways, 74 rows of 62 samples, is enough to notice a shifted or missing
    // hint without reading the whole picture.
    for (int y = 0; y < 370; y += 5)
        for (int x = 0; x < 306; x += 5)
            differing += shot.pixel(left + x, top + y) != hint.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Without this a hint of one plain colour would pass the comparison above.
    EXPECT_NE(hint.pixel(153, 100), hint.pixel(3, 3)) << "the hint shows something";
}

TEST(PreviewPictures, TheWelcomePageIsWhiteAndItsLinksOpenThroughTheDesktop) {
    PreviewWindow window;
    CPDFPreview* preview = window.Dialog().Preview();
    // repaint draws before it returns, so the link areas are read from a page that has been
    // painted.
    preview->repaint();
    const QImage shot = window.Grab();
    EXPECT_EQ(shot.pixel(5, 5), 0xffffffffu);
    EXPECT_EQ(shot.pixel(5, shot.height() - 5), 0xffffffffu);
    ASSERT_EQ(preview->Links().size(), 2u);
    Click(preview, preview->Links()[0].rect.center());
    Click(preview, preview->Links()[1].rect.center());
    // A click on bare page must open nothing, which is why the expected list holds just the two
    // link addresses.
    Click(preview, QPoint(5, 5));
    EXPECT_EQ(OpenedAddresses(window.Ui()),
              (std::vector<std::string>{"https://example.org/support/faq/",
                                        "https://example.org/windows-software/"}));
}

class PreviewAdvert : public ::testing::Test {
protected:
    void SetUp() override {
        // One picture a test: ctest runs the tests of this fixture side by side, and one's
        // TearDown must not take the picture from under the other's load.
        picture_ = std::filesystem::temp_directory_path() /
                   (std::string("preview_advert_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        // One flat colour lets a single pixel tell whether the advert is there. The positions in
        // the tests below are worked out from this 200 x 60 size, so they change with it.
        QImage advert(200, 60, QImage::Format_RGB32);
        advert.fill(QColor(0, 160, 0));
        ASSERT_TRUE(advert.save(QString::fromStdString(picture_.string())));
        preview_ = window_.Dialog().Preview();
        preview_->SetAdvertAddress("https://example.org/offer");
        window_.Dialog().SetAdvertisePicture(picture_.string());
        preview_->repaint();
    }
    void TearDown() override { std::filesystem::remove(picture_); }

    PreviewWindow window_;
    std::filesystem::path picture_;
    // Belongs to the dialog inside window_ and is valid only as long as that is.
    CPDFPreview* preview_ = nullptr;
};

TEST_F(PreviewAdvert, ShowsAtTheBottomAndOpensItsAddress) {
    ASSERT_TRUE(preview_->HasAdvert());
    const QImage shot = window_.Grab();
    // Ten pixels up from the bottom is inside the 60-pixel advert, while 70 up is ten above its
    // top edge, where the welcome page's white must still show.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() - 10)), QColor(0, 160, 0));
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 70), 0xffffffffu);
    // Fifty pixels left of the middle is still on the picture and well away from the close button
    // at its right end.
    Click(preview_, QPoint(shot.width() / 2 - 50, shot.height() - 10));
    EXPECT_EQ(OpenedAddresses(window_.Ui()),
              (std::vector<std::string>{"https://example.org/offer"}));
}

TEST_F(PreviewAdvert, ItsCloseButtonStoresHideWithoutOpeningTheAdvert) {
    // The advert is centred on the bottom edge: a preview 800 wide puts it from 300 to 500, and
    // the click lands at 490, ten pixels in from its top right corner.
    const int right = int(0.5 * (preview_->width() - 200)) + 200;
    const int top = preview_->height() - 60;
    Click(preview_, QPoint(right - 10, top + 10));
    EXPECT_FALSE(preview_->HasAdvert());
    EXPECT_EQ(ReadRegString(L"Show Advertise", false), L"Hide");
    // The button lies on top of the advert, so its click must not count as a click on the advert
    // too.
    EXPECT_TRUE(OpenedAddresses(window_.Ui()).empty());
    const QImage shot = window_.Grab();
    // The same pixel is green while the advert shows; white proves the welcome page was drawn over
    // it.
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 10), 0xffffffffu);
}

TEST(PreviewPictures, APictureThatCannotBeReadGivesNoAdvert) {
    PreviewWindow window;
    window.Dialog().SetAdvertisePicture("/nonexistent/advert.png");
    EXPECT_FALSE(window.Dialog().Preview()->HasAdvert());
    // Asks the loader directly: content that is no picture comes back as a null image.
    const LoadedPicture picture =
        LoadPictureFile(std::string(PAGINOR_TEST_DATA) + "/converter_not_a_pdf.pdf");
    EXPECT_TRUE(picture.image.isNull());
}

}  // namespace
