/*
 * Lets the user pick a font name from a combo box and previews it in bold. SelectedFont follows
 * each choice at once, not just on OK, so a caller must check the dialog's result to tell a
 * cancelled choice.
 */
#include "app/option_dialogs/font_setting_dlg.h"

#include <QComboBox>
#include <QLabel>

#include "app/dialog_units.h"

// The names are held by reference: the caller's vector must outlive the dialog and stay unchanged,
// since each preview reads it again.
CFontSettingDlg::CFontSettingDlg(const std::vector<std::wstring>& fontNames, QWidget* parent)
    : QDialog(parent), fontNames_(fontNames) {
    SetUpDialog(this, "CFontSettingDlg", "Font Setting", DialogSize(230, 106));
    AddDialogLabel(this, QStringLiteral("Preview:"), DialogUnits(20, 12, 28, 8));
    preview_ = AddDialogLabel(this, QStringLiteral("Static"), DialogUnits(63, 9, 160, 16), 1159);
    AddDialogLabel(this, QStringLiteral("Font Name:"), DialogUnits(20, 30, 37, 8));
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("id1158"));
    names_->setGeometry(DialogUnits(63, 29, 140, 14));
    for (const std::wstring& name : fontNames_) names_->addItem(QString::fromStdWString(name));
    AddOkButton(this, DialogUnits(51, 85, 50, 14));
    AddCancelButton(this, DialogUnits(111, 85, 50, 14));
    // Connected after the names are added, because the first one added already changes the current
    // index. The starting choice and its preview are therefore set by hand below.
    connect(names_, &QComboBox::currentIndexChanged, this, [this](int index) {
        SelectedFont = index;
        ShowPreview(index);
    });
    SelectedFont = fontNames_.empty() ? -1 : 0;
    ShowPreview(SelectedFont);
}

void CFontSettingDlg::ShowPreview(int index) {
    // Covers the -1 of an empty list or of a combo box with no choice.
    if (index < 0 || static_cast<size_t>(index) >= fontNames_.size()) {
        preview_->clear();
        return;
    }
    // The label owns its font: replaced at each choice, released with the dialog.
    QFont font(QString::fromStdWString(fontNames_[static_cast<size_t>(index)]));
    font.setPixelSize(16);
    font.setBold(true);
    preview_->setFont(font);
    preview_->setText(font.family());
}
