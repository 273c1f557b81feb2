/*
 * Shows the EPUB options of a file as check boxes. Prepare copies Options into the boxes, and done
 * copies them back when the dialog is accepted. After Cancel, Options and ApplyToAll keep their
 * former values.
 */
#include "app/option_dialogs/epub_option_dlg.h"

#include <QAbstractButton>

#include "app/dialog_units.h"

EPUBOptionDlg::EPUBOptionDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "EPUBOptionDlg", "Dialog", DialogSize(292, 149));
    AddCheckBox(this, "Add blank line between paragraphs", 1178, DialogUnits(31, 20, 127, 10));
    AddCheckBox(this, "Keep images in EPUB", 1179, DialogUnits(31, 40, 83, 10));
    AddDialogLabel(
        this,
        QStringLiteral("*This option is useful if your PDF has background image in every page"),
        DialogUnits(42, 51, 243, 8));
    AddCheckBox(this, "Convert table as image", 1180, DialogUnits(31, 70, 88, 10));
    AddDialogLabel(this,
                   QStringLiteral("*Table in PDF can be detected, if it is too complex for EPUB "
                                  "format, \r\nyou can keep it as image."),
                   DialogUnits(42, 81, 239, 21));
    AddCheckBox(this, "Apply to all files(Convert to EPUB Only)", 1058,
                DialogUnits(31, 109, 141, 10));
    AddOkButton(this, DialogUnits(171, 128, 50, 14));
    AddCancelButton(this, DialogUnits(236, 128, 50, 14));
    // Needs all the boxes to exist. It shows the default Options here, so a caller that sets its
    // own must call Prepare again.
    Prepare();
}

// Gives null for an id without a button, and the callers do not check, so ids here and in the
// constructor must match.
QAbstractButton* EPUBOptionDlg::Box(int id) const {
    return findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id));
}

void EPUBOptionDlg::Prepare() {
    // Ticked at each Prepare, whatever ApplyToAll holds.
    Box(1058)->setChecked(true);
    Box(1178)->setChecked(Options.BlankLineBetweenParagraphs != 0);
    Box(1179)->setChecked(Options.KeepImages != 0);
    Box(1180)->setChecked(Options.TableAsImage != 0);
}

// accept() and reject() both end here. The values are stored before the base call, which signals
// the end, so whoever handles that signal finds them up to date.
void EPUBOptionDlg::done(int result) {
    if (result == QDialog::Accepted) {
        ApplyToAll = Box(1058)->isChecked() ? 1 : 0;
        Options.BlankLineBetweenParagraphs = Box(1178)->isChecked() ? 1 : 0;
        Options.KeepImages = Box(1179)->isChecked() ? 1 : 0;
        Options.TableAsImage = Box(1180)->isChecked() ? 1 : 0;
    }
    QDialog::done(result);
}
