/*
 * Shows two check boxes whose toggled handlers write each new state straight into the public
 * fields. The constructor connects the handlers before its closing call to Prepare, which carries
 * the field values the other way, into the boxes.
 */
#include "app/option_dialogs/text_option_dlg.h"

#include <QAbstractButton>

#include "app/dialog_units.h"

CTextOptionDlg::CTextOptionDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CTextOptionDlg", "Dialog", DialogSize(171, 80));
    pageNumber_ = AddCheckBox(this, "Show Page Number", 1115, DialogUnits(21, 13, 79, 12));
    applyToAll_ = AddCheckBox(this, "Apply to all files (Convert to text only)", 1116,
                              DialogUnits(21, 34, 139, 10));
    AddOkButton(this, DialogUnits(60, 60, 50, 14));
    AddCancelButton(this, DialogUnits(115, 60, 50, 14));
    connect(pageNumber_, &QAbstractButton::toggled, this,
            [this](bool on) { ShowPageNumber = on ? 1 : 0; });
    connect(applyToAll_, &QAbstractButton::toggled, this,
            [this](bool on) { ApplyToAll = on ? 1 : 0; });
    Prepare();
}

void CTextOptionDlg::Prepare() {
    const int showPageNumber = ShowPageNumber;
    const int applyToAll = ApplyToAll;
    // A changed state also runs the handler, so a field holding 5 becomes 1 when its box was
    // unchecked.
    pageNumber_->setChecked(showPageNumber != 0);
    applyToAll_->setChecked(applyToAll != 0);
}
