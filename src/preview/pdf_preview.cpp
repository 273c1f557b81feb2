/*
 * Paints one of three pages and handles the mouse on it: the locked page wins, then the view
 * bitmap, then the welcome page. Painting the welcome page also rebuilds links_, the click areas,
 * to which a set advert adds its own after the texts. The mouse handlers test against that list,
 * so it matches what was last painted; they ignore links while a view or the locked page shows.
 * SetViewBitmap and ClearView change the state and schedule a repaint.
 */
#include "preview/pdf_preview.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/settings.h"
#include "platform/ui_services.h"
#include "platform/web_host.h"
#include "preview/preview_pictures.h"

namespace {

struct WelcomeFonts {
    QFont regular10;
    QFont bold18;
    QFont bold16;
};

QFont ArialPoints(int points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The welcome lines are measured on a 96-dpi device, as the drawing is.
QImage MeasureDevice() {
    // 3780 dots per metre times 0.0254 is about 96 dpi, so a 10-point font has a size of about
    // 13.3 pixels. One pixel is enough, as only the resolution is used.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return device;
}

bool IsHttps(const std::string& address) {
    return address.rfind("https://", 0) == 0 && address.size() > 8;
}

}  // namespace

LoadedPicture LoadPictureFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    LoadedPicture picture;
    picture.image = reader.read();
    if (picture.image.isNull() || picture.image.width() <= 0) return {};
    picture.pixelSize = picture.image.size();
    return picture;
}

CPDFPreview::CPDFPreview(QWidget* parent)
    : QWidget(parent),
      hint_(LockedHintPicture()),
      logo_(MakerLogoPicture()),
      icon_(ProductIconPicture()),
      close_(CloseButtonPicture()) {
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over links.
    setMouseTracking(true);
    // Qt then does not clear the background first; paintEvent must cover the whole widget, which
    // its full-size frame does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPDFPreview::~CPDFPreview() = default;

void CPDFPreview::SetViewBitmap(std::unique_ptr<PageBitmap> bitmap, int width, int height) {
    view_ = std::move(bitmap);
    locked_ = false;
    viewWidth_ = width;
    viewHeight_ = height;
    update();
}

void CPDFPreview::ClearView() {
    view_.reset();
    locked_ = true;
    update();
}

void CPDFPreview::ResetAreaEditing() {
    update();
}

void CPDFPreview::SetAdvertPicture(const LoadedPicture& picture) {
    advert_ = picture;
    if (!advert_.image.isNull()) update();
}

void CPDFPreview::paintEvent(QPaintEvent*) {
    // Composed off screen, then copied in one go.
    QImage frame(size(), QImage::Format_RGB32);
    frame.setDotsPerMeterX(3780);
    frame.setDotsPerMeterY(3780);
    {
        QPainter painter(&frame);
        if (locked_) {
            PaintLocked(painter);
        } else if (view_) {
            PaintPages(painter);
        } else {
            PaintWelcome(painter, frame);
        }
    }
    QPainter window(this);
    window.drawImage(0, 0, frame);
    // Comes after PaintWelcome, which clears links_; the advert's areas would be lost the other
    // way round.
    if (!locked_ && !view_ && !advert_.image.isNull()) PaintAdvert(window);
}

void CPDFPreview::PaintLocked(QPainter& painter) {
    painter.fillRect(rect(), kLockedGround);
    painter.drawImage(int(0.5 * (width() - hint_.width())), int(0.5 * (height() - hint_.height())),
                      hint_);
}

void CPDFPreview::PaintPages(QPainter& painter) {
    painter.fillRect(rect(), Qt::white);
    // The bitmap's rows shown in place, without a copy.
    const QImage page(reinterpret_cast<const uchar*>(view_->pixels.data()), view_->width,
                      view_->height, view_->width * 4, QImage::Format_RGB32);
    // Centred by the view's width: 600 in a widget of 1000 starts at 200, and 1200 starts at -100,
    // cutting both sides alike.
    painter.drawImage(QPoint(int(0.5 * (width() - viewWidth_)), 0), page,
                      QRect(0, 0, viewWidth_, height()));
}

void CPDFPreview::PaintWelcome(QPainter& painter, QPaintDevice& device) {
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(int(0.5 * (width() - logo_.width())), 392, logo_);
    painter.drawImage(int(0.5 * (width() - icon_.width())), 76, icon_);
    // The areas depend on the widget's width, so they are built anew at each painting; keeping
    // them would also pile up duplicates.
    links_.clear();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    const float W = float(width());
    auto widthOf = [&device](const QFont& font, const QString& text) {
        return float(QFontMetricsF(font, &device).horizontalAdvance(text));
    };
    auto lineHeight = [](const QFont& font) {
        QImage measure = MeasureDevice();
        return float(QFontMetricsF(font, &measure).height());
    };
    auto drawAt = [&painter](const QFont& font, const QColor& colour, float x, float y,
                             const QString& text) {
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetricsF metrics(font, painter.device());
        // drawText takes the baseline, so the ascent is added to make y the top of the line.
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
    };
    auto single = [&](int y, const QFont& font, const char* text) {
        const QString line = QString::fromUtf8(text);
        drawAt(font, black, (W - widthOf(font, line)) * 0.5f, float(y), line);
    };
    const QFont regular = ArialPoints(10, false);
    single(10, regular, "Welcome to");
    single(40, ArialPoints(18, true), "Quorvel Paginor");
    single(210, regular, "Convert PDF to Office and more with OCR feature");
    single(242, ArialPoints(16, true), "Online Help");
    single(310, regular,
           "Please do not hesitate to contact support team if you have any questions.");
    const float h = lineHeight(regular);
    {
        const QString first = QStringLiteral("For further information please visit   ");
        const QString second = QStringLiteral("Quorvel Software Support Center.");
        const float w =
            widthOf(regular, QStringLiteral("For further information please visit Quorvel "
                                            "Software Support Center."));
        const float x = (W - w) * 0.5f;
        const float w1 = float(int(widthOf(regular, first)));
        drawAt(regular, black, x, 278, first);
        drawAt(regular, blue, x + w1, 278, second);
        // QRect's two corners both belong to it, hence the - 1: a part from 300 up to 500 covers
        // columns 300 to 499.
        links_.push_back({QRect(QPoint(int(x + w1), 278), QPoint(int(x + w) - 1, int(278 + h) - 1)),
                          WebAddress("/support/faq/"), 0});
    }
    {
        const QString first =
            QStringLiteral("Check out other great products for Mac, Windows or iOS  ");
        const QString second = QStringLiteral("from Quorvel Software.");
        const float w = widthOf(regular, QStringLiteral("Check out other great products for "
                                                        "Mac, Windows or iOS from Quorvel "
                                                        "Software."));
        const float x = (W - w) * 0.5f;
        const float w1 = float(int(widthOf(regular, first)));
        drawAt(regular, blue, x, 342, first);
        drawAt(regular, black, x + w1, 342, second);
        // Here the first part is the link, so the area ends where the black text starts.
        links_.push_back({QRect(QPoint(int(x), 342), QPoint(int(x + w1) - 1, int(342 + h) - 1)),
                          WebAddress("/windows-software/"), 0});
    }
}

void CPDFPreview::PaintAdvert(QPainter& painter) {
    const int pw = advert_.pixelSize.width();
    const int ph = advert_.pixelSize.height();
    const QRect area(int(0.5 * (width() - pw)), height() - ph, pw, ph);
    painter.drawImage(area, advert_.image);
    links_.push_back({area, advertAddress_, 0});
    if (close_.isNull()) return;
    // The button covers the picture's last 20 columns: right() is left plus width minus 1, so a
    // 400-wide picture at 200 has right() 599 and the button starts at 580.
    const QRect button(area.right() + 1 - 20, area.top(), 20, 20);
    painter.drawImage(button.topLeft(), close_);
    links_.push_back({button, std::string(), 1});
}

void CPDFPreview::CloseAdvert() {
    advert_ = {};
    close_ = QImage();  // gone until the program starts again
    WriteRegString(false, L"Show Advertise", L"Hide", -1);
    // repaint paints at once, where update would wait: mousePressEvent reads links_ right after
    // this and must not find the advert's areas.
    repaint();
}

void CPDFPreview::mousePressEvent(QMouseEvent* event) {
    if (onButtonDown) onButtonDown();
    if (event->button() != Qt::LeftButton || view_ || locked_) return;
    const QPoint point = event->position().toPoint();
    for (const PreviewLink& link : links_) {
        if (link.kind == 1 && link.rect.contains(point)) {
            CloseAdvert();
            // CloseAdvert rebuilds links_, so the loop must not go on over it.
            break;
        }
    }
    // The list as it now stands: a closed advert's links are gone.
    const std::vector<PreviewLink> links = links_;
    // The close button lies on the advert, so without the rebuilt list one click would close the
    // advert and open its address as well.
    for (const PreviewLink& link : links) {
        if (link.kind == 0 && link.rect.contains(point) && IsHttps(link.address) && ui_)
            ui_->OpenWebAddress(link.address);
    }
}

void CPDFPreview::mouseMoveEvent(QMouseEvent* event) {
    if (view_ || locked_) return;
    const QPoint point = event->position().toPoint();
    bool overLink = false;
    for (const PreviewLink& link : links_) overLink = overLink || link.rect.contains(point);
    setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CPDFPreview::wheelEvent(QWheelEvent* event) {
    // angleDelta is in eighths of a degree, so a common 15-degree wheel notch gives 120.
    if (onWheel) onWheel(event->angleDelta().y());
    // Accepted, so the wheel does not go on to the parent widget.
    event->accept();
}
