/*
 * Builds three small dialogs from fixed rectangles in dialog units. The password prompt and the
 * import notice keep their answer in their controls, to be read once the dialog has closed. The
 * end-of-batch notice works the other way round: it is given its file names first and then
 * stretches its name list and itself to fit them.
 */
#include "app/notice_dialogs.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

#include "app/dialog_units.h"

namespace {

// Counted in UTF-16 units, as QString does, so a character outside the basic plane uses two of the
// 259.
constexpr int kPasswordMax = 259;

QLabel* AddLabel(QDialog* dialog, const char* text, const QRect& at, int id = 0) {
    return AddDialogLabel(dialog, QString::fromUtf8(text), at, id);
}

// The dialog owns the button as its parent; connecting it is left to the caller.
QPushButton* AddButton(QDialog* dialog, const char* text, int id, const QRect& at) {
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    PlaceControl(button, id, at);
    return button;
}

// These dialogs are known by their template's id.
void SetUp(QDialog* dialog, int templateId, const char* caption, QSize size) {
    SetUpDialog(dialog, "", caption, size);
    // Set after SetUpDialog so that this name is the one that stays: template 144 becomes "id144".
    dialog->setObjectName(QStringLiteral("id%1").arg(templateId));
}

}  // namespace

CInputPasswordDlg::CInputPasswordDlg(QWidget* parent) : QDialog(parent) {
    SetUp(this, 144, "Input Password", DialogSize(143, 66));
    AddLabel(this, "Password:", DialogUnits(7, 9, 34, 8));
    edit_ = new QLineEdit(this);
    PlaceControl(edit_, 1031, DialogUnits(41, 7, 95, 14));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMaxLength(kPasswordMax);
    QPushButton* ok = AddButton(this, "OK", 1, DialogUnits(7, 38, 50, 14));
    ok->setDefault(true);
    // Both buttons just end the dialog. The typed text stays in the field, so the caller must
    // check the result before using Password().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(this, "Cancel", 2, DialogUnits(86, 38, 50, 14)), &QPushButton::clicked, this,
            &QDialog::reject);
}

std::wstring CInputPasswordDlg::Password() const {
    // The field stops at the same limit; the cut keeps the promised length here even if the
    // field's limit is changed.
    return edit_->text().left(kPasswordMax).toStdWString();
}

CEncryptTipDlg::CEncryptTipDlg(QWidget* parent) : QDialog(parent) {
    SetUp(this, 130, "Notice", DialogSize(223, 108));
    AddLabel(this, "You have imported open-password restricted PDF files,",
             DialogUnits(25, 7, 184, 11));
    AddLabel(this, "please click the lock icon and enter the correct password ",
             DialogUnits(20, 20, 184, 11));
    AddLabel(this, "to continue.", DialogUnits(20, 33, 184, 11));
    box_ = new QCheckBox(QStringLiteral("Do not show this message next time."), this);
    PlaceControl(box_, 1030, DialogUnits(20, 67, 134, 10));
    QPushButton* ok = AddButton(this, "OK", 1, DialogUnits(166, 86, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Meant to be read after closing: the result is Rejected until OK is pressed, so an earlier call
// gives 1.
int CEncryptTipDlg::ShowAgain() const {
    // Escape or the close box leave the notice on, whatever the box says.
    return result() == QDialog::Accepted && box_->isChecked() ? 0 : 1;
}

// Laid out for a single name; SetScannedFiles works out the taller layouts from these same
// rectangles, so a change to one here must be made there too.
CConvertFinishedDlg::CConvertFinishedDlg(QWidget* parent) : QDialog(parent) {
    SetUp(this, 249, "Conversion finished", DialogSize(303, 89));
    AddLabel(this, "Notice:", DialogUnits(7, 4, 24, 8));
    AddLabel(this, "Following files probably contain scanned pages, which will be converted",
             DialogUnits(16, 15, 229, 8));
    AddLabel(this, "into image instead of editable content in output document.",
             DialogUnits(10, 26, 188, 8));
    AddLabel(this, "Please activate OCR in 'OCR Option' and try again.",
             DialogUnits(25, 37, 276, 8), 1120);
    auto* area = new QScrollArea(this);
    PlaceControl(area, 0, DialogUnits(25, 49, 251, 8));
    // Replaces the name given for id 0, so that SetScannedFiles can find the area; the plain
    // "id1124" belongs to the label inside it.
    area->setObjectName(QStringLiteral("id1124area"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the label fill the area and take the height its text needs, which brings up scrolling
    // once the names are taller than the area.
    area->setWidgetResizable(true);
    names_ = new QLabel(area);
    names_->setObjectName(QStringLiteral("id1124"));
    names_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(names_);
    QPushButton* ok = AddButton(this, "OK", 1075, DialogUnits(133, 68, 55, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Each call starts again from the one-name layout, so repeated calls do not add up. An empty list
// clears the names and keeps the base size.
void CConvertFinishedDlg::SetScannedFiles(const std::vector<std::string>& files) {
    scannedFiles_ = files;
    QString text;
    for (const std::string& path : scannedFiles_) {
        // Just the file name is shown: "/a/b.pdf" gives "b.pdf", and a path without a slash is
        // used whole.
        const size_t slash = path.find_last_of('/');
        text += QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
        text += QLatin1Char('\n');
    }
    // NamesText returns this form, with a line break after every name, while the label gets the
    // text without the last one.
    namesText_ = text;
    // The last line break would make the list one line taller than its names.
    names_->setText(text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text);

    // Tested before subtracting because size() is unsigned. Three files give 2 extra names: the
    // window grows by 38 pixels and the name area by 26.
    const int extra = files.size() > 1 ? static_cast<int>(files.size()) - 1 : 0;
    const QSize base = DialogSize(303, 89);
    int grow = 19 * extra;
    int namesHeight = DialogUnits(0, 0, 0, 8).height() + 13 * extra;
    // Never taller than the screen: the names scroll instead.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const int room = std::max(0, screen->availableGeometry().height() - base.height());
        if (grow > room) {
            // The name area gives up exactly what the window cannot grow. With 11 files grow is
            // 190; if room is 100, the area loses 90 of its 130 extra pixels and the window grows
            // by 100.
            namesHeight -= grow - room;
            grow = room;
        }
    }
    setFixedSize(base.width(), base.height() + grow);
    QWidget* area = findChild<QWidget*>(QStringLiteral("id1124area"));
    QRect areaRect = DialogUnits(25, 49, 251, 8);
    // On a low screen the subtraction can go below one line: with no room at all, 11 files would
    // leave the area 60 pixels short of it. One line is the least it gets.
    areaRect.setHeight(std::max(namesHeight, DialogUnits(0, 0, 0, 8).height()));
    area->setGeometry(areaRect);
    QWidget* ok = findChild<QWidget*>(QStringLiteral("id1075"));
    // Moved from its original place by the capped growth, which keeps its distance to the bottom
    // edge.
    ok->move(DialogUnits(133, 68, 55, 14).topLeft() + QPoint(0, grow));
}

QString CConvertFinishedDlg::NamesText() const {
    return namesText_;
}
