#pragma once

// The size of JPEG page images, in percent of 96 dpi (50 % to 400 %).

#include <QDialog>

class QAbstractButton;
class QLabel;
class QSlider;

class CImageOptionDlg : public QDialog {
public:
    explicit CImageOptionDlg(QWidget* parent = nullptr);

    // Puts Dpi into the track bar; call after setting it.
    void Prepare();
    void done(int result) override;

    int Dpi = 96;
    int ApplyToAll = 1;

private:
    void ShowPercent();

    QSlider* slider_;
    QLabel* percent_;
    QAbstractButton* applyToAll_;
};
