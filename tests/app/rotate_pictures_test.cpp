// The rotate buttons (shown for OCR files): the arrow each one's picture draws turns the way
// its click turns the page in the preview.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>

#include <array>
#include <cmath>

#include "preview/core/page_bitmap.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

constexpr int kClockwise = 1;
constexpr int kCounterClockwise = -1;

// The turn of the three-quarter arrow drawn in the picture, 0 when none is found. Ink is what
// differs from the corner's ground. Around the picture's centre the arrow leaves one quarter
// open; its head, the most ink, sits at the end of the arc next to the opening and points into
// it.
int TurnOfArrow(const QImage& picture) {
    const QColor ground = picture.pixelColor(0, 0);
    const double cx = picture.width() / 2.0;
    const double cy = picture.height() / 2.0;
    // Ten-degree sectors clockwise from three o'clock (rows grow downwards).
    std::array<int, 36> ink{};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int difference = std::abs(c.red() - ground.red()) +
                                   std::abs(c.green() - ground.green()) +
                                   std::abs(c.blue() - ground.blue());
            if (difference < 90) continue;
            double angle = std::atan2(y + 0.5 - cy, x + 0.5 - cx) * 180 / M_PI;
            if (angle < 0) angle += 360;
            ++ink[size_t(angle / 10) % 36];
        }
    }
    // The opening: the longest run of empty sectors round the circle.
    int start = -1;
    int length = 0;
    for (int s = 0; s < 36; ++s) {
        int run = 0;
        while (run < 36 && ink[size_t((s + run) % 36)] == 0) ++run;
        if (run > length) start = s, length = run;
    }
    if (length < 4 || length > 12) return 0;
    int before = 0;
    int after = 0;
    for (int k = 1; k <= 4; ++k) {
        before += ink[size_t((start - k + 36) % 36)];
        after += ink[size_t((start + length - 1 + k) % 36)];
    }
    if (before == after) return 0;
    return before > after ? kClockwise : kCounterClockwise;
}

// The turn of the preview's page for a change of its rotation: where the right end of the
// page's top edge goes when the preview turns it.
int TurnOfRotation(int from, int to) {
    const int angle = ((to - from) % 360 + 360) % 360;
    if (angle != 90 && angle != 270) return 0;
    PageBitmap page(2, 1, kWhitePixel);
    page.pixels[1] = 0xff000000u;
    const PageBitmap turned = RotateBitmap(page, angle);
    return turned.Pixel(0, 0) == 0xff000000u ? kCounterClockwise : kClockwise;
}

using RotatePictures = WindowFixture;

TEST_F(RotatePictures, EachButtonsArrowTurnsTheWayItsClickTurnsThePage) {
    Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    CPdfFileItem* item = dialog_->Core()->FileList().FindById(1);
    ASSERT_TRUE(item && item->PageCache);
    item->OcrEnabled = 1;
    dialog_->UpdateAreaTools();
    QApplication::processEvents();
    const struct {
        int id;
        const char* tip;
        int turn;
    } buttons[] = {{1113, "Rotate page left", kCounterClockwise},
                   {1114, "Rotate page right", kClockwise}};
    for (const auto& b : buttons) {
        auto* button = static_cast<QAbstractButton*>(dialog_->Control(b.id));
        ASSERT_TRUE(button->isVisible()) << b.id;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tip));
        const int arrow = TurnOfArrow(button->grab().toImage());
        EXPECT_EQ(arrow, b.turn) << b.tip << ": the picture";
        const int before = dialog_->GetPageRotation(1);
        button->click();
        EXPECT_EQ(TurnOfRotation(before, dialog_->GetPageRotation(1)), arrow)
            << b.tip << ": the click";
    }
}

}  // namespace
