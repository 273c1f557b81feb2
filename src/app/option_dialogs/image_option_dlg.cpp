/*
 * Offers the size of output images as a percentage, where 100% stands for 96 dpi. Prepare turns
 * Dpi into a slider position and done turns it back on OK; Cancel leaves Dpi and ApplyToAll alone.
 */
#include "app/option_dialogs/image_option_dlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include "app/dialog_units.h"

CImageOptionDlg::CImageOptionDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CImageOptionDlg", "Image Option", DialogSize(214, 84));
    AddDialogLabel(this, QStringLiteral("Image size:"), DialogUnits(7, 15, 38, 8));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("id1097"));
    slider_->setGeometry(DialogUnits(46, 11, 137, 15));
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setRange(50, 400);
    percent_ = AddDialogLabel(this, QStringLiteral("100%"), DialogUnits(187, 16, 20, 8), 1100);
    applyToAll_ = AddCheckBox(this, "Apply to all files(Convert to images only)", 1098,
                              DialogUnits(7, 39, 145, 10));
    AddOkButton(this, DialogUnits(102, 63, 50, 14), false);
    AddCancelButton(this, DialogUnits(157, 63, 50, 14));
    // The label follows the thumb.
    connect(slider_, &QSlider::valueChanged, this, [this] { ShowPercent(); });
    Prepare();
}

void CImageOptionDlg::Prepare() {
    // Same as Dpi / 96 * 100, cut to a whole number: 144 gives 150. The slider holds the value
    // within 50 to 400, which is 48 to 384 dpi.
    slider_->setValue(static_cast<int>(Dpi / 48.0 * 0.5 * 100));
    // Needed because the slider signals changes only: at 48 dpi it already stands at 50 when first
    // prepared, and the label would stay at "100%".
    ShowPercent();
    applyToAll_->setChecked(true);
}

void CImageOptionDlg::ShowPercent() {
    const QString text = QStringLiteral("%1%").arg(slider_->value());
    percent_->setText(text);
    slider_->setToolTip(text);
}

void CImageOptionDlg::done(int result) {
    if (result == QDialog::Accepted) {
        ApplyToAll = applyToAll_->isChecked() ? 1 : 0;
        // Multiplied before dividing to keep precision; the fraction is dropped, so 150 gives 144
        // and 155 gives 148.
        Dpi = slider_->value() * 96 / 100;
    }
    QDialog::done(result);
}
