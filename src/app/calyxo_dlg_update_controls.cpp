// Which of the main window's controls are shown and enabled, worked out again after every
// change: no files, a batch running, or idle with none, one or several rows selected.

#include <QComboBox>
#include <QTreeWidget>

#include <set>

#include "app/calyxo_dlg.h"
#include "app/format_choice.h"
#include "controls/file_list_ctrl.h"

namespace {

constexpr int kPageTools[] = {1025, 1026, 1028, 1029, 1027};
constexpr int kRangeControls[] = {1017, 1018, 1019};

// Whether the Option button serves a format: the spreadsheets, text, EPUB and page images.
bool FormatHasOptions(int format) {
    return format == kFormatXlsx || format == kFormatCsv || format == kFormatText ||
           format == kFormatEpub || format == kFormatPageImages;
}

}  // namespace

void CCalyxoDlg::UpdateControls() {
    CListCtrlEx* list = FileListCtrl();
    // The row of a file being read is no file yet.
    const bool hasFiles = core_->FileList().Count() > 0;
    for (int id : {1128, 1043, 1133, 1132, 1144, 1145, 1146, 1147, 1148}) {
        Control(id)->setVisible(hasFiles);
    }
    const bool idle = !Converting;
    auto enable = [this](int id, bool on) { Control(id)->setEnabled(on); };
    auto enableAll = [&](const auto& ids, bool on) {
        for (int id : ids) enable(id, on);
    };

    std::vector<int> selectedRows;
    bool readingSelected = false;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->topLevelItem(row)->isSelected()) continue;
        if (IsReadingRow(row)) {
            readingSelected = true;
        } else {
            selectedRows.push_back(row);
        }
    }
    const bool rowSelected = !selectedRows.empty();
    // Rows keep their places while a file of the list is read again; a batch starts once
    // every file read is in.
    const bool rowsFixed = reading_ == ReadKind::kInPlace;

    enable(1000, idle);
    enable(1001, idle && !rowsFixed && (rowSelected || readingSelected));
    enable(1002, idle && !rowsFixed && (hasFiles || readingRowShown_));
    // While a file is read, Cancel stands in Convert's place and ends the read.
    Control(1003)->setVisible(idle && !Reading());
    enable(1003, idle && hasFiles && !NothingToConvert && !Reading());
    Control(1004)->setVisible(Converting || Reading());
    enable(1004, Converting || Reading());
    if (Converting || hasFiles) {
        enable(1020, idle);
        enable(1022, idle);
    }
    auto* combo = static_cast<QComboBox*>(Control(1011));
    combo->setEnabled(idle && hasFiles && rowSelected);
    if (hasFiles && !rowSelected) combo->setCurrentIndex(-1);
    Control(1005)->setVisible(Converting);
    Control(1006)->setVisible(Converting);
    list->SetBatchRunning(Converting);

    if (!hasFiles || !rowSelected) {
        enable(1063, false);
        enable(1016, false);
        enableAll(kPageTools, false);
        enableAll(kRangeControls, false);
        if (!hasFiles) {
            Control(1032)->hide();
            Control(1113)->hide();
            Control(1114)->hide();
        }
        UpdateAreaTools();
        return;
    }

    std::set<int> formats;
    bool firstLocked = false;
    for (int row : selectedRows) {
        core_->FileList().WithItem(row + 1, [&](CPdfFileItem& item) {
            formats.insert(item.Format);
            if (row == selectedRows.front()) firstLocked = item.IsLocked();
        });
    }
    const bool oneFormat = formats.size() == 1;
    const int format = oneFormat ? *formats.begin() : 0;
    // The OCR choice of a format that takes OCR; options where the format has any.
    enable(1063, idle && oneFormat && FormatTakesOcr(format) && !firstLocked);
    enable(1016, idle && oneFormat && FormatHasOptions(format) && !firstLocked);
    enableAll(kRangeControls, idle && selectedRows.size() == 1 && !firstLocked);
    enableAll(kPageTools, !firstLocked);
    UpdateAreaTools();
}
