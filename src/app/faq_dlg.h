#pragma once

// The frequently asked questions, with "Learn More" links to the maker's site. Shown from the
// Help menu, and once, with a note saying so, after the first converted file is opened.

#include <QDialog>
#include <QFont>

class UiServices;

class CDlgShowFAQ : public QDialog {
public:
    // The links open through ui (nothing opens without it).
    explicit CDlgShowFAQ(UiServices* ui, QWidget* parent = nullptr);

    // 1 (the default) hides the note "This window shows only once, ...".
    void SetHideOnceNote(int hide);
    int HideOnceNote() const { return hideOnceNote_; }

private:
    void AddLink(int id, const QString& label, const QString& target, const QRect& at,
                 UiServices* ui);

    int hideOnceNote_ = 1;
    QFont regular_;
    QFont bold_;
};
