#pragma once

// OCR for one file or for every file: on or off, and the language the pages are read in.

#include <QDialog>

class HyperLink;
class QAbstractButton;
class QComboBox;
class UiServices;

class OCROptionDlg : public QDialog {
public:
    // The "Learn More..." link opens through ui (nothing opens without it).
    explicit OCROptionDlg(UiServices* ui, QWidget* parent = nullptr);

    // Puts the values into the controls; call after setting them.
    void Prepare();

    // Stored at each click or choice.
    int PerformOcr = 0;
    int ApplyToAll = 1;
    int LanguageIndex = 1;

private:
    QAbstractButton* perform_;
    QAbstractButton* applyToAll_;
    QComboBox* languages_;
    HyperLink* link_;
};

// "Dutch" ... "Swedish", in the order of the OCR language codes.
extern const char* const kOcrLanguageNames[10];
