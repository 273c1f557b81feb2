#pragma once

// The page-range radio pair: two radio buttons painted from four-image bitmaps (0 unchecked,
// 1 checked, 2 disabled unchecked, 3 disabled checked) whose images carry their own text, and
// the group object BtnEx that checks one and unchecks the other. Checking the first button by
// hand runs the group's first-button action (all pages); checking another moves the focus to
// the page-range edit (id1019) of the parent.

#include <QImage>
#include <QPointer>
#include <QRadioButton>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class BtnEx;

class CRadioButton : public QRadioButton {
public:
    explicit CRadioButton(QWidget* parent = nullptr);

    bool LoadStateBitmap(int id);
    bool LoadStateImage(const QImage& strip);
    void SetGroup(BtnEx* group) { group_ = group; }
    bool Hover() const { return hover_; }
    // The image drawn now (0 to 3), or -1 without a bitmap.
    int StateImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& point) const override;

private:
    QImage strip_;
    QSize imageSize_;
    bool hover_ = false;
    BtnEx* group_ = nullptr;
};

class BtnEx {
public:
    struct Description {
        int number = 0;
        int controlId = 0;
        int bitmapId = 0;
        int otherBitmaps[3] = {0, 0, 0};
        QRect rect;  // in the parent's coordinates
    };

    BtnEx() = default;
    ~BtnEx();
    BtnEx(const BtnEx&) = delete;
    BtnEx& operator=(const BtnEx&) = delete;

    void AddButton(int number, int controlId, int bitmapId, int bitmap2, int bitmap3, int bitmap4,
                   const QRect& rect);
    // Makes the buttons in `parent` (taking over a radio of the parent that already has the
    // control's name); the first ends up checked.
    std::vector<CRadioButton*> CreateButtons(QWidget* parent);
    void SetCheckedValue(int controlId);
    void OnButtonClicked(CRadioButton* button);
    // The control id of the first checked button; 0 when none is.
    int GetCheckedValue() const;
    void EnableButtons(bool enable);
    void RedrawButtons();
    int CheckedId() const { return checkedId_; }

    // Checking the first button runs this (the owner's all-pages range).
    std::function<void()> onFirstChecked;
    // Not -1: button i moves down by i x spacing.
    int spacing = -1;

private:
    std::vector<std::unique_ptr<Description>> descriptions_;
    Description* last_ = nullptr;
    std::vector<QPointer<CRadioButton>> buttons_;
    QWidget* parent_ = nullptr;
    int checkedId_ = 0;
};
