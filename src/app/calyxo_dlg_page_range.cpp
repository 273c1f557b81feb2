// The page range of the selected files: the "All" and "Page Range" radios, the range edit
// checked as it is typed and stored when it is left, and the "Invalid" label.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/calyxo_dlg.h"
#include "app/core/file_words.h"
#include "controls/file_list_ctrl.h"
#include "platform/ui_services.h"
#include "worker/job_builder.h"

namespace {

const wchar_t kInvalidRangeMessage[] =
    L"Page range is invalid, please try again (e.g. 1,3-5,\r\n19 comma between numbers, no "
    L"space),\r\nor click cancel to set for all pages";

}  // namespace

void CCalyxoDlg::OnPageRangeRadio(int id) {
    static_cast<QAbstractButton*>(Control(id))->setChecked(true);
    if (id == 1017) {
        SetAllPagesRange();
    } else {
        Control(1019)->setFocus(Qt::OtherFocusReason);
    }
}

void CCalyxoDlg::OnPageRangeChange() {
    const QString text = static_cast<QLineEdit*>(Control(1019))->text();
    if (text.isEmpty()) return;
    if (static_cast<QAbstractButton*>(Control(1017))->isChecked()) {
        static_cast<QAbstractButton*>(Control(1018))->setChecked(true);
    }
    const int pageCount = CurrentItem ? CurrentItem->PageCount : 0;
    Control(1032)->setVisible(!ValidatePageRange(text.toStdString(), pageCount));
}

void CCalyxoDlg::OnPageRangeKillFocus() {
    // The box below takes the focus too; one question at a time.
    if (Converting || checkingRange_) return;
    CPdfFileItem* item = CurrentItem;
    auto* edit = static_cast<QLineEdit*>(Control(1019));
    const std::string text = edit->text().toStdString();
    if (text.empty()) {
        ResetPageRange();
        return;
    }
    if (!item) return;
    if (ValidatePageRange(text, item->PageCount)) {
        item->PageRange = text;
        FileListCtrl()->SetCellText(item->Id - 1, kColPages, QString::fromStdWString(kRangePart));
        return;
    }
    checkingRange_ = true;
    const int answer =
        ui_.MessageBox(this, kInvalidRangeMessage, L"Error", UiButtons::kOkCancel, UiIcon::kNone);
    checkingRange_ = false;
    if (answer == kUiOk) {
        // Back into the edit once the focus change that left it is over.
        QMetaObject::invokeMethod(
            edit, [edit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    ResetPageRange();
}

void CCalyxoDlg::ResetPageRange() {
    if (CurrentItem) CurrentItem->PageRange = kRangeAllPages;
    static_cast<QLineEdit*>(Control(1019))->clear();
    static_cast<QAbstractButton*>(Control(1017))->setChecked(true);
    SetAllPagesRange();
    Control(1032)->hide();
}

void CCalyxoDlg::SetAllPagesRange() {
    static_cast<QLineEdit*>(Control(1019))->clear();
    CListCtrlEx* list = FileListCtrl();
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->topLevelItem(row)->isSelected()) continue;
        int pageCount = -1;
        core_->FileList().WithItem(row + 1, [&](CPdfFileItem& item) {
            item.PageRange = kRangeAllPages;
            // A locked file has no pages to show yet.
            if (!item.IsLocked()) pageCount = item.PageCount;
        });
        if (pageCount >= 0) list->SetCellText(row, kColPages, QString::number(pageCount));
    }
}
