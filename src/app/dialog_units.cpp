/*
 * Builds the small dialogs' controls and makes their texts fit the boxes given to them.
 * SetUpDialog sets size and font and installs a TextFitter, which waits for the dialog's first
 * Polish or Show event and then runs FitDialogTexts over the controls present by then. So controls
 * have to be added before the dialog is shown; later ones keep the size and font they were given.
 */
#include "app/dialog_units.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "controls/hyper_link.h"
#include "platform/ui_services.h"

namespace {

constexpr int kSmallestPixelSize = 9;
constexpr int kEdgeMargin = 4;

// A wrapped label fits by its height at the present width. For the rest only the width counts, so
// a box that is too low still passes.
bool Fits(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    }
    return control->sizeHint().width() <= control->width();
}

// Push buttons and labels showing a picture are left out, so their size and font stay as set.
bool HoldsText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty() && label->pixmap().isNull();
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return (qobject_cast<const QCheckBox*>(control) ||
            qobject_cast<const QRadioButton*>(control)) &&
           !button->text().isEmpty();
}

// room: from the control's left side to the dialog's right edge.
void FitText(QWidget* control, int room) {
    if (Fits(control)) return;
    const bool wrapped =
        qobject_cast<QLabel*>(control) && static_cast<QLabel*>(control)->wordWrap();
    // A wrapped label keeps its width and goes straight to the smaller font.
    if (!wrapped) {
        // Width 100, hint 130 and room 120 give 120. With room 80 the control stays at 100, as it
        // is never made narrower.
        control->resize(std::max(control->width(), std::min(control->sizeHint().width(), room)),
                        control->height());
    }
    QFont font = control->font();
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the pixels really used.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Ends at 9 pixels even if the text is still too wide; a font already that small is not
    // changed.
    while (!Fits(control) && pixels > kSmallestPixelSize) {
        font.setPixelSize(--pixels);
        control->setFont(font);
    }
}

// A child of the dialog, so it is deleted along with it.
class TextFitter : public QObject {
public:
    explicit TextFitter(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && !done_ &&
            (event->type() == QEvent::Polish || event->type() == QEvent::Show)) {
            // Set before the fitting, so that events raised by resizing and font changes cannot
            // start it again.
            done_ = true;
            FitDialogTexts(dialog_);
        }
        // False lets the event go on to the dialog.
        return false;
    }

private:
    QWidget* dialog_;
    bool done_ = false;
};

}  // namespace

void PlaceControl(QWidget* control, int id, const QRect& at) {
    if (id > 0) control->setObjectName(QStringLiteral("id%1").arg(id));
    control->setGeometry(at);
}

void SetUpDialog(QDialog* dialog, const char* className, const char* caption, QSize size) {
    dialog->setObjectName(QString::fromLatin1(className));
    dialog->setWindowTitle(QString::fromUtf8(caption));
    dialog->setFixedSize(size);
    // Controls added as children inherit this font, and their texts are measured in it.
    dialog->setFont(DialogFont());
    FitTextsWhenPolished(dialog);
}

void FitDialogTexts(QWidget* dialog) {
    const int rightEdge = dialog->width() - kEdgeMargin;
    // The search goes through all levels, so mapTo turns a nested control's place into dialog
    // coordinates. In a dialog 400 wide the edge is 396, and a control at x = 24 has 372 pixels of
    // room.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // isVisibleTo works before the dialog is on screen; controls hidden on their own are
        // skipped.
        if (!HoldsText(control) || !control->isVisibleTo(dialog)) continue;
        FitText(control, rightEdge - control->mapTo(dialog, QPoint(0, 0)).x());
    }
}

void FitTextsWhenPolished(QWidget* dialog) {
    dialog->installEventFilter(new TextFitter(dialog));
}

QFont DialogFont() {
    // The 8-point dialog font the units are measured in: 11 pixels on a 96-dpi screen.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

QLabel* AddDialogLabel(QWidget* parent, const QString& text, const QRect& at, int id) {
    auto* label = new QLabel(text, parent);
    // Ten units are 10 * 13 / 8 = 16 pixels, so a label of 8 units (13 pixels) stays on one line
    // and one of 20 (32 pixels) wraps.
    label->setWordWrap(at.height() > DialogUnits(0, 0, 0, 10).height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceControl(label, id, at);
    return label;
}

QAbstractButton* AddCheckBox(QWidget* parent, const char* text, int id, const QRect& at) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    PlaceControl(box, id, at);
    return box;
}

QAbstractButton* AddRadio(QWidget* parent, const char* text, int id, const QRect& at) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    PlaceControl(radio, id, at);
    return radio;
}

HyperLink* AddWebLink(QWidget* parent, const QString& text, const QString& address, int id,
                      const QRect& at, UiServices* ui) {
    auto* link = new HyperLink(parent);
    PlaceControl(link, id, at);
    link->SetLinkText(text);
    link->SetUrl(address);
    // The link keeps the bare pointer, so ui must outlive it.
    if (ui) link->SetOpener([ui](const std::string& target) { ui->OpenWebAddress(target); });
    return link;
}

QPushButton* AddOkButton(QDialog* dialog, const QRect& at, bool isDefault) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    PlaceControl(ok, 1, at);
    ok->setDefault(isDefault);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

QPushButton* AddCancelButton(QDialog* dialog, const QRect& at) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    PlaceControl(cancel, 2, at);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}
