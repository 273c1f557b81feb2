#pragma once

// A group frame with its caption cut into the top line, on the dialog's ground. Without a
// visual style (always, here) it draws the classic etched frame: a light rectangle one pixel
// down and right, then the frame colour. A frame drawn before at another size is painted out
// before the new one is drawn.

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QRect>
#include <QSize>

class CXGroupBox : public QGroupBox {
public:
    explicit CXGroupBox(const QString& title = QString(), QWidget* parent = nullptr);

    // Arial of 9 points on the screen; the caption is measured again.
    void SetDefaultFont();
    void SetFrameColour(const QColor& colour) {
        frameColour_ = colour;
        update();
    }
    void SetCaptionColour(const QColor& colour) {
        captionColour_ = colour;
        update();
    }
    QColor FrameColour() const;
    QColor CaptionColour() const { return captionColour_; }
    bool Themed() const { return themed_; }
    QRect LastFrame() const { return lastFrame_; }
    // The frame rectangle for the current size.
    QRect FrameRect() const;

    QColor background{244, 244, 244};
    bool etched = true;
    bool greyWhenDisabled = true;
    bool useTheme = true;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize CaptionSize();

    QFont font_;
    QColor captionColour_;
    QColor frameColour_;  // invalid: the theme's or the system's
    QRect lastFrame_;
    QSize captionSize_;
    bool themed_ = false;
    int captionIndent_ = 8;
    int captionOffset_ = 0;
};
