#include "app/dialog_units.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

void Place(QWidget* control, int id, const QRect& at) {
    if (id != 0) control->setObjectName(QStringLiteral("id%1").arg(id));
    control->setGeometry(at);
}

}  // namespace

void SetUpDialog(QDialog* dialog, const char* className, const char* caption, QSize size) {
    dialog->setObjectName(QString::fromLatin1(className));
    dialog->setWindowTitle(QString::fromUtf8(caption));
    dialog->setFixedSize(size);
    dialog->setFont(DialogFont());
}

QFont DialogFont() {
    // The 8-point dialog font the units are measured in: 11 pixels on a 96-dpi screen.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

QLabel* AddDialogLabel(QWidget* parent, const QString& text, const QRect& at, int id) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(at.height() > DialogUnits(0, 0, 0, 10).height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, id, at);
    return label;
}

QAbstractButton* AddCheckBox(QWidget* parent, const char* text, int id, const QRect& at) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    Place(box, id, at);
    return box;
}

QAbstractButton* AddRadio(QWidget* parent, const char* text, int id, const QRect& at) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    Place(radio, id, at);
    return radio;
}

QPushButton* AddOkButton(QDialog* dialog, const QRect& at, bool isDefault) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    Place(ok, 1, at);
    ok->setDefault(isDefault);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

QPushButton* AddCancelButton(QDialog* dialog, const QRect& at) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    Place(cancel, 2, at);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}
