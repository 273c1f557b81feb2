/*
 * Draws radio buttons from four-image strips and lets a group object decide which one is checked.
 * The group first collects descriptions, then CreateButtons turns them into child widgets, so
 * descriptions added later have no button until it runs again. From then on entry i of buttons_
 * belongs to entry i of descriptions_, and the lookups depend on that order. A click goes from
 * nextCheckState to OnButtonClicked and on to SetCheckedValue.
 */
#include "controls/radio_button_ex.h"

#include <QPainter>

#include "controls/skin_pictures.h"

CRadioButton::CRadioButton(QWidget* parent) : QRadioButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

bool CRadioButton::LoadStateBitmap(int id) {
    return LoadStateImage(SkinBitmap(id));
}

bool CRadioButton::LoadStateImage(const QImage& strip) {
    strip_ = strip;
    imageSize_ = strip.isNull() ? QSize() : QSize(strip.width() / 4, strip.height());
    if (!imageSize_.isEmpty()) resize(imageSize_);
    update();
    return !imageSize_.isEmpty();
}

int CRadioButton::StateImage() const {
    if (imageSize_.isEmpty()) return -1;
    // Images 0 and 1 are enabled, 2 and 3 disabled, with the checked one second in each pair;
    // hovering has no image.
    if (isEnabled()) return isChecked() ? 1 : 0;
    return isChecked() ? 3 : 2;
}

void CRadioButton::paintEvent(QPaintEvent* event) {
    const int image = StateImage();
    if (image < 0) {
        QRadioButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect source(image * imageSize_.width(), 0, imageSize_.width(), imageSize_.height());
    painter.drawImage(rect(), strip_, source);
}

void CRadioButton::nextCheckState() {
    // A click goes to the group, which checks this button and unchecks the other.
    if (group_) {
        group_->OnButtonClicked(this);
    } else {
        QRadioButton::nextCheckState();
    }
}

void CRadioButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    QRadioButton::enterEvent(event);
}

void CRadioButton::leaveEvent(QEvent* event) {
    hover_ = false;
    QRadioButton::leaveEvent(event);
}

bool CRadioButton::hitButton(const QPoint& point) const {
    // The whole image is the button, its text included.
    return rect().contains(point);
}

// The buttons may outlive the group, so their pointers back to it are cleared; a later click then
// takes Qt's normal path.
BtnEx::~BtnEx() {
    for (CRadioButton* button : buttons_) {
        if (button) button->SetGroup(nullptr);
    }
}

void BtnEx::AddButton(int number, int controlId, int bitmapId, int bitmap2, int bitmap3,
                      int bitmap4, const QRect& rect) {
    auto description = std::make_unique<Description>();
    description->number = number;
    description->controlId = controlId;
    description->bitmapId = bitmapId;
    description->otherBitmaps[0] = bitmap2;
    description->otherBitmaps[1] = bitmap3;
    description->otherBitmaps[2] = bitmap4;
    description->rect = rect;
    last_ = description.get();
    descriptions_.push_back(std::move(description));
}

std::vector<CRadioButton*> BtnEx::CreateButtons(QWidget* parent) {
    parent_ = parent;
    buttons_.clear();
    for (size_t i = 0; i < descriptions_.size(); ++i) {
        const Description& description = *descriptions_[i];
        QRect rect = description.rect;
        // With a spacing of 30 the third button (i = 2) moves 60 pixels down from its own
        // rectangle; -1 leaves the rectangles as described.
        if (spacing != -1) rect.translate(0, int(i) * spacing);
        const QString name = QStringLiteral("id%1").arg(description.controlId);
        // The object name identifies a button, so a second call finds and reuses the existing
        // child instead of stacking another on it.
        auto* button = parent->findChild<CRadioButton*>(name, Qt::FindDirectChildrenOnly);
        if (!button) {
            button = new CRadioButton(parent);
            button->setObjectName(name);
        }
        button->setGeometry(rect);
        // Loading comes after setGeometry because it resizes the button to one image; the
        // rectangle then decides only the position. With id 0 the button gets neither picture nor
        // group.
        if (description.bitmapId != 0) {
            button->LoadStateBitmap(description.bitmapId);
            button->SetGroup(this);
        }
        button->show();
        buttons_.push_back(button);
    }
    // Checks the button directly, so onFirstChecked does not run at creation.
    if (!buttons_.empty()) buttons_.front()->setChecked(true);
    return std::vector<CRadioButton*>(buttons_.begin(), buttons_.end());
}

// Visits every button, so an id that matches none clears all checks. The first button triggers
// onFirstChecked, any other moves the focus to the child named "id1019" if there is one.
void BtnEx::SetCheckedValue(int controlId) {
    checkedId_ = controlId;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        CRadioButton* button = buttons_[i];
        if (!button) continue;
        if (descriptions_[i]->controlId == controlId) {
            button->setChecked(true);
            if (i == 0) {
                if (onFirstChecked) onFirstChecked();
            } else if (parent_) {
                if (QWidget* edit = parent_->findChild<QWidget*>(QStringLiteral("id1019"),
                                                                 Qt::FindDirectChildrenOnly)) {
                    edit->setFocus(Qt::OtherFocusReason);
                }
            }
        } else if (button->isChecked()) {
            // An exclusive radio does not let go of its check by itself.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        button->repaint();
    }
}

void BtnEx::OnButtonClicked(CRadioButton* button) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] == button) SetCheckedValue(descriptions_[i]->controlId);
    }
}

// Asks the buttons themselves, not checkedId_, so it also sees the check made in CreateButtons; 0
// means none is checked.
int BtnEx::GetCheckedValue() const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] && buttons_[i]->isChecked()) return descriptions_[i]->controlId;
    }
    return 0;
}

void BtnEx::EnableButtons(bool enable) {
    for (CRadioButton* button : buttons_) {
        if (!button) continue;
        button->setEnabled(enable);
        button->update();
    }
}

void BtnEx::RedrawButtons() {
    for (CRadioButton* button : buttons_) {
        if (button) button->repaint();
    }
}
