/*
 * Lays out two windows of fixed text at positions given in dialog units. The first explains table
 * and image areas, with two links that are handed the caller's ui object; the second is a notice
 * with a check box whose state the caller reads back. The file-local helpers give the texts and
 * links a common look, and the windows own what is created, through Qt's parent and child
 * relation.
 */
#include "app/tips_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialog_units.h"
#include "controls/hyper_link.h"
#include "platform/ui_services.h"
#include "platform/web_host.h"

namespace {

// The text is decoded as UTF-8 because some of it holds curly quotes. Wrapping and top-left
// alignment make long text flow down from the top of its fixed rectangle, which does not grow, so
// a longer text also needs a taller rectangle. Without a name the label gets no object name.
QLabel* Label(QWidget* parent, const char* text, QRect where, const char* name = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(where);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (name) label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A page of the maker's site; it opens through ui, and only as an https address.
HyperLink* Link(QWidget* parent, const char* path, QRect where, int id, UiServices* ui) {
    return AddWebLink(parent, QStringLiteral("Learn More..."),
                      QString::fromStdString(WebAddress(path)), id, where, ui);
}

}  // namespace

CGridTipsDlg::CGridTipsDlg(UiServices* ui, QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CGridTipsDlg", "Tips", DialogSize(325, 176));
    Label(this, "Tips:", DialogUnits(13, 7, 16, 8));
    Label(this, "In the built-in PDF reader, you can draw table or image areas.",
          DialogUnits(23, 16, 200, 8), "id1141");
    Label(this, "Table Areas", DialogUnits(23, 37, 39, 8));
    Label(this,
          "    Click \u2018Show Table\u2019  button, the app will detect table data in current "
          "page automatically. If auto detection is not correct, you can mark the table area "
          "manually, draw lines for columns and rows, merge or split cells as you wish.",
          DialogUnits(34, 48, 284, 26), "id1181");
    Link(this, "/product-tutorials/table-conversion-win.html", DialogUnits(34, 74, 45, 8), 1138,
         ui);
    Label(this, "Image Areas", DialogUnits(23, 90, 42, 8), "id1140");
    // The last sentence here runs on into the next label, "will not be converted" followed by "in
    // PDF to Excel", so the two texts have to be changed together and stay one directly below the
    // other.
    Label(this,
          "    You can mark image areas, selected areas will be captured and preserved as image "
          "in output Word, PowerPoint, RTF and EPUB file. Selected image area will not be "
          "converted",
          DialogUnits(34, 101, 284, 17), "id1153");
    Label(this,
          "in PDF to Excel, CSV and Plain Text conversion. If you activate OCR function, the app "
          "will not perform text recognition for selected image areas.",
          DialogUnits(34, 117, 284, 17), "id1154");
    Link(this, "/knowledge-base/mark-image-areas-for-pdf-conversion-win.html",
         DialogUnits(34, 138, 45, 8), 1139, ui);
    AddOkButton(this, DialogUnits(268, 155, 50, 14));
}

CModifyTipsDlg::CModifyTipsDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CModifyTipsDlg", "Notice", DialogSize(200, 80));
    Label(this,
          "    Please make sure that table area is correct before you edit the table structures. "
          "Once you adjust the table area again, the rows and columns you add will be removed.",
          DialogUnits(7, 7, 184, 26));
    box_ = AddCheckBox(this, "Do not show this again.", 1115, DialogUnits(7, 39, 91, 10));
    AddOkButton(this, DialogUnits(143, 59, 50, 14));
}

// The box is a child of the dialog, so this can be asked after the window has closed, but only
// while the dialog object still exists.
bool CModifyTipsDlg::DoNotShowAgain() const {
    return box_->isChecked();
}
