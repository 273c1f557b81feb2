#pragma once

// Dialog units of the program's 8-point dialog font in pixels (x 1.5, y 1.625), and the small
// helpers every dialog of the window builds its controls with: each control named "id" + its id.

#include <QRect>
#include <QSize>
#include <QString>

class HyperLink;
class QAbstractButton;
class QFont;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;
class UiServices;

inline QRect DialogUnits(int x, int y, int width, int height) {
    return QRect(x * 3 / 2, y * 13 / 8, width * 3 / 2, height * 13 / 8);
}

inline QSize DialogSize(int width, int height) {
    return DialogUnits(0, 0, width, height).size();
}

// The dialogs' font, the one their units stand for.
QFont DialogFont();
// Object name, caption, fixed size and font of a dialog; its texts are fitted when it is first
// polished (FitDialogTexts).
void SetUpDialog(QDialog* dialog, const char* className, const char* caption, QSize size);
// The boxes were measured in another font than the one this system has: a label, check box or
// radio button whose text does not fit widens up to the dialog's right edge, then its font
// loses a pixel at a time, down to 9.
void FitDialogTexts(QWidget* dialog);
// Runs FitDialogTexts once, when the dialog is first polished (shown or grabbed).
void FitTextsWhenPolished(QWidget* dialog);
// Names a control "id" + id (0 leaves it unnamed) and puts it at its place.
void PlaceControl(QWidget* control, int id, const QRect& at);
// A label; id 0 leaves it unnamed.
QLabel* AddDialogLabel(QWidget* parent, const QString& text, const QRect& at, int id = 0);
QAbstractButton* AddCheckBox(QWidget* parent, const char* text, int id, const QRect& at);
QAbstractButton* AddRadio(QWidget* parent, const char* text, int id, const QRect& at);
// A link to an address (a page of the maker's site, or mail) that opens through ui; without ui
// it opens nothing.
HyperLink* AddWebLink(QWidget* parent, const QString& text, const QString& address, int id,
                      const QRect& at, UiServices* ui);
// OK (id 1) accepts, Cancel (id 2) rejects.
QPushButton* AddOkButton(QDialog* dialog, const QRect& at, bool isDefault = true);
QPushButton* AddCancelButton(QDialog* dialog, const QRect& at);
