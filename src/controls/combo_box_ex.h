#pragma once

// A drop-down list whose closed face is a bitmap with the current entry centred on it in the
// box's own font and colour; in its disabled look (which follows the enabled state) it takes
// the disabled bitmap and colour. The open list keeps the system's look.

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QImage>

#include <memory>

class ComboBoxEx : public QComboBox {
public:
    explicit ComboBoxEx(QWidget* parent = nullptr);

    void SetFaces(const QImage& normal, const QImage& disabled);
    void SetTextColours(const QColor& normal, const QColor& disabled);
    void SetTextFont(const QString& face, bool underline, int height);
    void SetDisabledLook(bool disabled);
    bool DisabledLook() const { return disabledLook_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage normalFace_;
    QImage disabledFace_;
    QColor normalText_{0, 0, 0};
    QColor disabledText_{0xB7, 0xB7, 0xB7};
    std::unique_ptr<QFont> font_;
    bool disabledLook_ = false;
};
