#pragma once

// A check box drawn by the program: a state icon (active when checked, inactive when not, one
// of two disabled icons when disabled), then its caption in its own font, on colours its owner
// sets for the hover-or-pressed, normal and focused looks. A double click toggles it twice.

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

class CButtonST : public QCheckBox {
public:
    struct Colours {
        QColor background;
        QColor text;
    };
    enum Icon { kIconActive = 0, kIconInactive, kIconDisabledUnchecked, kIconDisabledChecked };

    explicit CButtonST(QWidget* parent = nullptr);

    // Icons 227 (active), 226 (inactive), 229 (disabled unchecked), 228 (disabled checked).
    void LoadStateIcons();
    // Without an active icon no icon is drawn.
    void SetIcons(const QImage& active, const QImage& inactive, const QImage& disabledUnchecked,
                  const QImage& disabledChecked);
    void SetTextFont(const QString& face, int height, bool underline, bool italic);
    // The icon drawn now, or -1.
    int IconShown() const;
    bool Hover() const { return hover_; }

    // Drawn instead of the window text when not empty.
    QString caption;
    Colours hoverColours;
    Colours normalColours;
    Colours focusColours;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& point) const override;

private:
    void ResetColours();
    void EndHover();
    void MoveFocusOn();

    QImage icons_[4];
    std::unique_ptr<QFont> font_;
    bool hover_ = false;
};
