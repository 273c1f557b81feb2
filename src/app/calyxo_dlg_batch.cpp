// The main window's side of a conversion batch: the Convert and Cancel commands, the worker's
// status handed to the batch, and what the batch shows.

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include "app/calyxo_dlg.h"
#include "app/notice_dialogs.h"
#include "controls/file_list_ctrl.h"
#include "platform/ui_services.h"

void CCalyxoDlg::OnConvert() {
    // The batch takes the rows as they are once every file read is in.
    if (Reading()) return;
    const std::string folder = static_cast<QLineEdit*>(Control(1020))->text().toStdString();
    if (!FolderExists(folder)) {
        ui_.MessageBox(this, L"Output folder does not exist, please select a valid output folder.",
                       L"ERROR", UiButtons::kOk, UiIcon::kNone);
        return;
    }
    ConfirmIgnoredAreas();
    Converting = true;
    batch_->Start(folder);
    Converting = batch_->Converting();
    CurrentId = batch_->CurrentId();
    UpdateControls();
}

void CCalyxoDlg::OnCancelConversion() {
    // In the Convert button's place while a file is read, Cancel ends that read.
    if (!Converting && Reading()) {
        CancelRead();
        return;
    }
    batch_->Cancel();
}

void CCalyxoDlg::OnConvertStatus(const ConvertStatus& status) {
    if (!batch_) return;
    batch_->OnStatus(status);
    Converting = batch_->Converting();
    CurrentId = batch_->CurrentId();
}

void CCalyxoDlg::ShowRowStatus(int row, const std::wstring& text) {
    FileListCtrl()->SetCellText(row, kColOutput, QString::fromStdWString(text));
}

void CCalyxoDlg::SelectRow(int row) {
    SelectListItem(row);
}

void CCalyxoDlg::SetProgress(int percent) {
    auto* bar = static_cast<QProgressBar*>(Control(1005));
    bar->setValue(percent);
    bar->repaint();
}

void CCalyxoDlg::BatchEnded(const std::vector<std::string>& scannedFiles) {
    Converting = false;
    if (!scannedFiles.empty()) {
        CConvertFinishedDlg notice(this);
        notice.SetScannedFiles(scannedFiles);
        ui_.RunModal(notice);
    }
    UpdateControls();
}

void CCalyxoDlg::BatchCancelled() {
    Converting = false;
    UpdateControls();
}
