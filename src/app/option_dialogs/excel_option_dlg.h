#pragma once

// The spreadsheet options of one file, for Excel workbooks or, with IsCsv set before it is
// shown, for CSV files: how tables are found, what is converted, one sheet or several, and
// (Excel only) whether the formatting is kept. OK stores the values and the table method
// setting.

#include <QDialog>

#include "app/core/pdf_file_item.h"

class QAbstractButton;

class CExcelOptionDlg : public QDialog {
public:
    explicit CExcelOptionDlg(QWidget* parent = nullptr);

    // Puts the values into the controls; call after setting IsCsv and Options.
    void Prepare();
    void done(int result) override;

    int IsCsv = 0;
    int ApplyToAll = 1;
    SheetOptions Options;

private:
    QAbstractButton* Button(int id) const;
};
