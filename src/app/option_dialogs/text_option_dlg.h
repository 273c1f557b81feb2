#pragma once

// The plain-text option: whether each page's number is written.

#include <QDialog>

class QAbstractButton;

class CTextOptionDlg : public QDialog {
public:
    explicit CTextOptionDlg(QWidget* parent = nullptr);

    // Puts the two values into the boxes; call after setting them.
    void Prepare();

    // Each click on a box stores its state at once.
    int ShowPageNumber = 0;
    int ApplyToAll = 1;

private:
    QAbstractButton* pageNumber_;
    QAbstractButton* applyToAll_;
};
