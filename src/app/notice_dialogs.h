#pragma once

// Three small dialogs of the main window: the password prompt, the notice about imported
// password-protected files, and the end-of-batch notice naming files that gave no text. Each
// control is named "id" + its id, so tests can fill it.

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CInputPasswordDlg : public QDialog {
public:
    explicit CInputPasswordDlg(QWidget* parent = nullptr);
    // The typed text, at most 259 characters.
    std::wstring Password() const;

private:
    QLineEdit* edit_;
};

class CEncryptTipDlg : public QDialog {
public:
    explicit CEncryptTipDlg(QWidget* parent = nullptr);
    // 0 after OK with "Do not show this message next time." ticked, else 1.
    int ShowAgain() const;

private:
    QCheckBox* box_;
};

class CConvertFinishedDlg : public QDialog {
public:
    explicit CConvertFinishedDlg(QWidget* parent = nullptr);
    // The paths to name; the window grows by 19 pixels per name after the first, up to the
    // screen's height, beyond which the names scroll.
    void SetScannedFiles(const std::vector<std::string>& files);
    QString NamesText() const;

private:
    std::vector<std::string> scannedFiles_;
    QLabel* names_;
    QString namesText_;
};
