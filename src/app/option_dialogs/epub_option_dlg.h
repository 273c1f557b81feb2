#pragma once

// The EPUB options of one file: blank lines between paragraphs, pictures kept, tables as
// pictures.

#include <QDialog>

#include "app/core/pdf_file_item.h"

class QAbstractButton;

class EPUBOptionDlg : public QDialog {
public:
    explicit EPUBOptionDlg(QWidget* parent = nullptr);

    // Puts Options into the boxes; call after setting them.
    void Prepare();
    void done(int result) override;

    EpubOptions Options;
    int ApplyToAll = 1;

private:
    QAbstractButton* Box(int id) const;
};
