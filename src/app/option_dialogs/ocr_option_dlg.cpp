/*
 * Builds the OCR settings window and keeps three public fields in step with its controls. The
 * constructor lays out the controls, connects their change signals to handlers that store into the
 * fields, then runs Prepare to show the defaults. A caller that assigns the fields later has to
 * run Prepare again. The fields change at each click, not at OK, and nothing here puts the old
 * values back on Cancel.
 */
#include "app/option_dialogs/ocr_option_dlg.h"

#include <QAbstractButton>
#include <QComboBox>

#include "app/dialog_units.h"
#include "controls/hyper_link.h"
#include "platform/ui_services.h"
#include "platform/web_host.h"

// LanguageIndex and the row in the list are both positions in this table, so 1 means English;
// reordering the names changes what a kept index means.
const char* const kOcrLanguageNames[10] = {"Dutch",  "English",    "French",  "German",  "Italian",
                                           "Polish", "Portuguese", "Russian", "Spanish", "Swedish"};

OCROptionDlg::OCROptionDlg(UiServices* ui, QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "OCROptionDlg", "OCR Option", DialogSize(306, 183));
    perform_ = AddCheckBox(this, "Perform OCR", 1101, DialogUnits(7, 6, 58, 10));
    AddDialogLabel(this, QStringLiteral("Language:"), DialogUnits(18, 22, 35, 8), 1104);
    languages_ = new QComboBox(this);
    languages_->setObjectName(QStringLiteral("id1103"));
    languages_->setGeometry(DialogUnits(55, 20, 57, 14));
    for (int i = 0; i < 10; ++i)
        languages_->insertItem(i, QString::fromLatin1(kOcrLanguageNames[i]));
    applyToAll_ =
        AddCheckBox(this, "Apply to all imported files.", 1102, DialogUnits(7, 40, 99, 10));
    AddDialogLabel(this, QStringLiteral("Tips"), DialogUnits(7, 68, 14, 8), 1105);
    AddDialogLabel(this, QStringLiteral("Please be patient, OCR may take a longer time to process"),
                   DialogUnits(13, 79, 186, 8), 1106);
    AddDialogLabel(this,
                   QStringLiteral("Improve accuracy by increasing scanning resolution up to 300 "
                                  "dpi or higher"),
                   DialogUnits(13, 93, 240, 8), 1107);
    AddDialogLabel(this,
                   QStringLiteral("Select picture areas (hold left click and drag an area) before "
                                  "conversion to improve result"),
                   DialogUnits(13, 107, 286, 8), 1108);
    AddDialogLabel(this,
                   QStringLiteral("Rotate pages to the correct orientation can also improve "
                                  "output quality"),
                   DialogUnits(13, 121, 229, 8), 1109);
    link_ = AddWebLink(
        this, QStringLiteral("Learn More..."),
        QString::fromStdString(WebAddress("/knowledge-base/improve-ocr-accuracy-for-windows.html")),
        1110, DialogUnits(13, 136, 45, 8), ui);
    AddOkButton(this, DialogUnits(193, 162, 50, 14));
    AddCancelButton(this, DialogUnits(249, 162, 50, 14));

    connect(perform_, &QAbstractButton::toggled, this, [this](bool on) {
        PerformOcr = on ? 1 : 0;
        languages_->setEnabled(on);
    });
    connect(applyToAll_, &QAbstractButton::toggled, this,
            [this](bool on) { ApplyToAll = on ? 1 : 0; });
    // Connected only after the rows are in: Qt selects row 0 when the first item enters an empty
    // box, and a handler already in place would overwrite the default LanguageIndex of 1 with 0.
    connect(languages_, &QComboBox::currentIndexChanged, this,
            [this](int index) { LanguageIndex = index; });
    Prepare();
}

void OCROptionDlg::Prepare() {
    const int perform = PerformOcr;
    const int applyToAll = ApplyToAll;
    // The copy is needed because setCurrentIndex runs the handler that writes LanguageIndex. With
    // 12, the list is set to -1, the handler may store -1, and the last line puts 12 back.
    const int language = LanguageIndex;
    perform_->setChecked(perform != 0);
    // Set directly as well, since toggled fires only on a change: a box that is already unchecked
    // would leave the list enabled.
    languages_->setEnabled(perform != 0);
    applyToAll_->setChecked(applyToAll != 0);
    // A language outside the list keeps no choice rather than pointing past its end.
    languages_->setCurrentIndex(language >= 0 && language < languages_->count() ? language : -1);
    LanguageIndex = language;
}
