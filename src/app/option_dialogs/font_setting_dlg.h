#pragma once

// A font for the output, chosen from a list of names with a bold preview of the chosen one.
// With an empty list there is nothing to choose: the preview stays empty and nothing is
// chosen.

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;

class CFontSettingDlg : public QDialog {
public:
    CFontSettingDlg(const std::vector<std::wstring>& fontNames, QWidget* parent = nullptr);

    // Index into the names; -1 while the list is empty.
    int SelectedFont = 0;

private:
    void ShowPreview(int index);

    const std::vector<std::wstring>& fontNames_;
    QComboBox* names_;
    QLabel* preview_;
};
