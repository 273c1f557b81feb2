/*
 * Shows the spreadsheet options as four pairs of radio buttons and a check box, for Excel or CSV.
 * Prepare moves the values from Options into the controls, and done moves them back on OK. The
 * caller sets IsCsv and Options between construction and showing, and calls Prepare again so that
 * they take effect. On OK the table detection method also goes to the user settings, beyond this
 * one file.
 */
#include "app/option_dialogs/excel_option_dlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

#include "app/dialog_units.h"
#include "app/user_settings.h"

namespace {

// Radios that exclude each other only within their own pair.
void Pair(QDialog* dialog, QAbstractButton* first, QAbstractButton* second) {
    // The dialog owns the group. Radio buttons with the same parent otherwise exclude one another,
    // so choosing a sheet option would clear the table method.
    auto* group = new QButtonGroup(dialog);
    group->addButton(first);
    group->addButton(second);
}

}  // namespace

CExcelOptionDlg::CExcelOptionDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CExcelOptionDlg", "Excel Option", DialogSize(269, 249));
    AddDialogLabel(this, QStringLiteral("Table Auto-detection:"), DialogUnits(7, 7, 71, 8));
    QAbstractButton* borders =
        AddRadio(this, "Detect table base on table borders", 1149, DialogUnits(14, 16, 123, 10));
    AddDialogLabel(this,
                   QStringLiteral("Recommeded for table with enough borders for detecting tables"),
                   DialogUnits(33, 25, 206, 8));
    QAbstractButton* structure =
        AddRadio(this, "Detect table base on data structures", 1150, DialogUnits(14, 39, 134, 10));
    AddDialogLabel(this,
                   QStringLiteral("Recommended for table with no borders, or table was not "
                                  "detected by option above"),
                   DialogUnits(33, 48, 216, 17));
    AddDialogLabel(this,
                   QStringLiteral("* If auto detection is not correct, you can also select table "
                                  "areas and edit as you wish manually, tools are available in "
                                  "built-in PDF Reader."),
                   DialogUnits(14, 65, 239, 21));
    AddDialogLabel(this, QStringLiteral("Output:"), DialogUnits(7, 92, 26, 8));
    QAbstractButton* all = AddRadio(this, "Convert all content, including table data and text data",
                                    1151, DialogUnits(14, 102, 190, 10));
    QAbstractButton* tables =
        AddRadio(this, "Convert table areas only", 1152, DialogUnits(14, 116, 95, 10));
    AddDialogLabel(this, QStringLiteral("Sheet:"), DialogUnits(7, 134, 22, 8));
    QAbstractButton* one = AddRadio(this, "Convert the whole document in one sheet", 1052,
                                    DialogUnits(14, 144, 150, 10));
    QAbstractButton* many = AddRadio(this, "Convert multiple pages into different sheets", 1053,
                                     DialogUnits(14, 158, 157, 10));
    AddDialogLabel(this, QStringLiteral("Format:"), DialogUnits(7, 176, 26, 8), 1096);
    QAbstractButton* keep =
        AddRadio(this, "Keep original formatting", 1056, DialogUnits(14, 185, 92, 10));
    QAbstractButton* plain = AddRadio(this, "Keep data without formatting (default)", 1057,
                                      DialogUnits(14, 199, 140, 10));
    AddCheckBox(this, "Apply to all files(Convert to Excel Only)", 1058,
                DialogUnits(7, 218, 141, 10));
    AddOkButton(this, DialogUnits(157, 228, 50, 14), false);
    AddCancelButton(this, DialogUnits(212, 228, 50, 14));
    // Grouped before Prepare runs: it checks one button of each pair in turn, and without the
    // groups each check would clear the one before.
    Pair(this, borders, structure);
    Pair(this, all, tables);
    Pair(this, one, many);
    Pair(this, keep, plain);
    // IsCsv is still 0 here, so the window starts out with its Excel texts.
    Prepare();
}

// Finds a control by the number it was made with; an id that has no button gives null, which the
// callers do not test for.
QAbstractButton* CExcelOptionDlg::Button(int id) const {
    return findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id));
}

void CExcelOptionDlg::Prepare() {
    // CSV has no formatting to keep, so the heading and both radio buttons of that pair are
    // hidden. They still exist and are still set and read, which carries KeepFormatting through a
    // CSV showing.
    if (IsCsv) {
        setWindowTitle(QStringLiteral("CSV Option"));
        Button(1058)->setText(QStringLiteral("Apply to all files(Convert to CSV Only)"));
        findChild<QLabel*>(QStringLiteral("id1096"))->hide();
        Button(1056)->hide();
        Button(1057)->hide();
    }
    // Each showing starts with the copy to every file ticked, whatever was chosen last time.
    Button(1058)->setChecked(true);
    // 1 means table borders and any other value means data structures, so one of the two is
    // checked whatever the value; a 0 comes back from OK as 2.
    Button(Options.TableDetectMethod == 1 ? 1149 : 1150)->setChecked(true);
    Button(Options.TableAreasOnly ? 1152 : 1151)->setChecked(true);
    Button(Options.OneSheet ? 1052 : 1053)->setChecked(true);
    Button(Options.KeepFormatting ? 1056 : 1057)->setChecked(true);
}

void CExcelOptionDlg::done(int result) {
    if (result == QDialog::Accepted) {
        // Reading one button of each pair is enough, since its group keeps exactly one checked
        // once Prepare has run.
        Options.TableDetectMethod = Button(1149)->isChecked() ? 1 : 2;
        Options.TableAreasOnly = Button(1152)->isChecked() ? 1 : 0;
        Options.OneSheet = Button(1052)->isChecked() ? 1 : 0;
        Options.KeepFormatting = Button(1056)->isChecked() ? 1 : 0;
        ApplyToAll = Button(1058)->isChecked() ? 1 : 0;
        // Written on OK alone, and always as 1 or 2, since the line that sets it gives no other
        // value.
        WriteTableDetectMethod(Options.TableDetectMethod);
    }
    // Comes last, so the fields are already filled when the base class hides the dialog and
    // signals its end.
    QDialog::done(result);
}
