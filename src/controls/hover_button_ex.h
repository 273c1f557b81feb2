#pragma once

// A push button painted from one bitmap holding four state images side by side: 0 normal,
// 1 pressed, 2 hover, 3 disabled. It shows the hand cursor and, when given, a tooltip; an
// owner can keep it highlighted (a checked button is too), which shows the hover image. A
// button whose bitmap failed to load is drawn as an ordinary push button.

#include <QImage>
#include <QPushButton>
#include <QString>

class CHoverButtonEx : public QPushButton {
public:
    explicit CHoverButtonEx(QWidget* parent = nullptr);

    // Bitmap `id` of the skin; the button takes the size of one image, keeping its place.
    bool LoadStateBitmap(int id);
    // The same with an image at hand; a null image leaves the button without a bitmap.
    bool LoadStateImage(const QImage& strip);
    void SetToolTipText(const QString& text, bool activate);
    void EnableButton(bool enable);
    void SetHighlighted(bool highlighted);
    bool Highlighted() const { return highlighted_; }
    bool Hover() const { return hover_; }
    QSize ImageSize() const { return imageSize_; }

    // The state image drawn now (0 to 3), or -1 without a bitmap.
    int StateImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage strip_;
    QSize imageSize_;
    bool hover_ = false;
    bool highlighted_ = false;
};
