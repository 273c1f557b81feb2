// Dialog texts laid out in boxes measured for another font: a text that does not fit widens to
// the dialog's edge, then shrinks, and a text that fits is left alone.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QRadioButton>

#include "app/dialog_units.h"

namespace {

TEST(DialogTexts, TextsThatDoNotFitWidenThenShrinkAndTheOthersStay) {
    QDialog dialog;
    SetUpDialog(&dialog, "CTestDlg", "Test", DialogSize(200, 100));
    QAbstractButton* radio =
        AddRadio(&dialog, "Detect table base on table borders", 1001, DialogUnits(7, 7, 60, 10));
    QAbstractButton* shortRadio = AddRadio(&dialog, "All", 1002, DialogUnits(7, 20, 60, 10));
    QLabel* line = AddDialogLabel(
        &dialog,
        QStringLiteral("A single line much longer than the whole dialog is wide, so that no "
                       "widening can hold it in the dialog's own font"),
        DialogUnits(7, 35, 100, 8), 1003);
    QLabel* wrapped = AddDialogLabel(
        &dialog,
        QStringLiteral(
            "A paragraph that takes three lines at this size but two at a smaller size, as here"),
        DialogUnits(7, 50, 110, 18), 1004);
    const QRect shortBox = shortRadio->geometry();
    const int lineFont = line->fontInfo().pixelSize();

    dialog.grab();  // polishes it, as showing does

    EXPECT_LE(radio->sizeHint().width(), radio->width());
    EXPECT_LE(radio->geometry().right(), dialog.width());
    EXPECT_EQ(shortRadio->geometry(), shortBox);
    EXPECT_EQ(shortRadio->fontInfo().pixelSize(), DialogFont().pixelSize());
    EXPECT_LE(line->geometry().right(), dialog.width());
    EXPECT_LT(line->fontInfo().pixelSize(), lineFont) << "too wide for the dialog: it shrinks";
    EXPECT_GE(line->fontInfo().pixelSize(), 9);
    EXPECT_LE(wrapped->heightForWidth(wrapped->width()), wrapped->height());
    EXPECT_LT(wrapped->fontInfo().pixelSize(), DialogFont().pixelSize());
}

}  // namespace
