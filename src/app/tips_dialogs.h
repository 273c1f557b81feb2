#pragma once

// The tips about table and image areas (the preview's Help) and the notice shown before a
// table's structure is edited.

#include <QDialog>

class QAbstractButton;
class UiServices;

class CGridTipsDlg : public QDialog {
public:
    // The "Learn More..." links open through ui (nothing opens without it).
    explicit CGridTipsDlg(UiServices* ui, QWidget* parent = nullptr);
};

class CModifyTipsDlg : public QDialog {
public:
    explicit CModifyTipsDlg(QWidget* parent = nullptr);
    // The state of "Do not show this again." however the window closed.
    bool DoNotShowAgain() const;

private:
    QAbstractButton* box_ = nullptr;
};
