// The main window's file list: importing by the Add button and by drops, passwords, removing
// rows, and what a row's selection means for the window.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/answering_wait.h"
#include "app/calyxo_dlg.h"
#include "app/core/file_import.h"
#include "app/notice_dialogs.h"
#include "app/user_settings.h"
#include "controls/file_list_ctrl.h"
#include "platform/ui_services.h"
#include "util/text_convert.h"

// Paths from the Add dialog and from drops queue up in waitingFiles_, and one loop reads them and
// turns each accepted file into a list item plus a row. Other handlers can run during a read, so
// reading_, readingRowShown_, readStop_ and importStop_ tell them what is under way and let them
// end it. An item's id is its row index plus one, so rows and items must be added and removed in
// step. ImportRun gathers what one pass over the queue met, and the selection and the message
// boxes follow after the pass.
struct CCalyxoDlg::ImportRun {
    int rowsBefore = 0;
    // The text starts out with the common message, so it cannot show whether a file was refused;
    // `failed` does that.
    std::wstring failures = kRefusedFilesMessage;
    bool failed = false;
    bool locked = false;
};

namespace {

// What the row of the file being read says.
const wchar_t kReadingText[] = L"Reading...";
const wchar_t kCancelText[] = L"Cancelling...";

// A path without a slash comes back whole: "/docs/scan.pdf" and "scan.pdf" both give "scan.pdf".
QString FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

// "SCAN.PDF" is as much a PDF as "scan.pdf": the Add dialog takes both, and so does a drop.
bool EndsInPdf(const std::string& path) {
    static const char kSuffix[] = ".pdf";
    // The size is unsigned, so subtracting 4 from a shorter one would wrap round to a huge index.
    if (path.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const char c = path[path.size() - 4 + i];
        // Capital ASCII letters are lowered before comparing: 'P' - 'A' + 'a' gives 'p'.
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kSuffix[i]) return false;
    }
    return true;
}

}  // namespace

CListCtrlEx* CCalyxoDlg::FileListCtrl() const {
    return static_cast<CListCtrlEx*>(Control(999));
}

void CCalyxoDlg::ConnectFileCommands() {
    FileListHandlers handlers;
    handlers.fileSelected = [this](int row, int column) { OnFileSelected(row, column); };
    handlers.filesDropped = [this](const std::vector<std::string>& paths) { OnDropFiles(paths); };
    handlers.previewWheel = [this](int delta) { OnPreviewWheel(delta); };
    handlers.previewScrollStep = [this](int down) { OnPreviewScrollStep(down); };
    handlers.removeItems = [this] { OnRemove(); };
    handlers.clearItems = [this] { OnClear(); };
    handlers.outputName = [this](int id) {
        std::wstring name;
        // The name is copied out inside the callback, so it stays empty when no item is found for
        // the id.
        core_->FileList().WithItem(id, [&](CPdfFileItem& item) { name = item.OutputName; });
        return name;
    };
    // Control 1032 is the label that OnPageRangeChange shows while the typed page range fails its
    // check.
    handlers.clicksBlocked = [this] { return Control(1032)->isVisible(); };
    FileListCtrl()->SetHandlers(std::move(handlers));

    auto button = [this](int id) { return static_cast<QAbstractButton*>(Control(id)); };
    connect(button(1000), &QAbstractButton::clicked, this, [this] { OnAddFiles(); });
    connect(button(1001), &QAbstractButton::clicked, this, [this] { OnRemove(); });
    connect(button(1002), &QAbstractButton::clicked, this, [this] { OnClear(); });
    connect(button(1003), &QAbstractButton::clicked, this, [this] { OnConvert(); });
    connect(button(1004), &QAbstractButton::clicked, this, [this] { OnCancelConversion(); });
    UpdateControls();
}

void CCalyxoDlg::OnAddFiles() {
    const std::vector<std::string> paths =
        ui_.ChooseOpenFiles(this, L"Open", std::string(), L"PDF Files (*.pdf)");
    waitingFiles_.insert(waitingFiles_.end(), paths.begin(), paths.end());
    // During an import the running loop picks the new paths up by itself, and during a password
    // read ImportWaitingFilesLater does it at the end, so a second loop is not started here.
    if (!Reading()) ImportWaitingFiles();
}

void CCalyxoDlg::OnDropFiles(const std::vector<std::string>& paths) {
    // A drop while a file is read waits for its turn after it, as the drop source was told.
    for (const std::string& path : paths) {
        if (EndsInPdf(path)) waitingFiles_.push_back(path);
    }
    if (!Reading()) ImportWaitingFiles();
}

// One pass empties the queue, selects the first new row, shows the boxes and then calls itself for
// paths queued meanwhile; an empty queue ends the chain.
void CCalyxoDlg::ImportWaitingFiles() {
    if (waitingFiles_.empty()) return;
    ImportRun run;
    run.rowsBefore = core_->FileList().Count();
    if (!ImportFiles(run)) return;
    // With 3 rows before the pass and 2 files added, the new rows are 3 and 4, and row 3 is
    // selected. A pass that adds no row leaves the selection alone.
    if (FileListCtrl()->RowCount() > run.rowsBefore) SelectListItem(run.rowsBefore);
    ShowImportFailures(run);
    if (run.locked) ShowEncryptedNotice();
    FileListCtrl()->setFocus();
    // Files that came while a box was up.
    ImportWaitingFiles();
}

// InputPassword calls this while OnFileSelected still has flags to set for its row. Queuing the
// import lets that finish before another row is selected.
void CCalyxoDlg::ImportWaitingFilesLater() {
    if (waitingFiles_.empty()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Another read may have begun before this queued call runs; the end of that read then
            // takes care of the queue.
            if (!Reading()) ImportWaitingFiles();
        },
        Qt::QueuedConnection);
}

// False means importStop_ was set, and the caller must then leave the selection, the boxes and the
// focus alone.
bool CCalyxoDlg::ImportFiles(ImportRun& run) {
    if (importStop_) return false;
    reading_ = ReadKind::kImport;
    // Kept before the loop, so that every file name is put in front of the plain title and not of
    // the previous file's.
    const QString title = windowTitle();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The queue is tested anew in each round, because drops during a read append to it.
    while (!waitingFiles_.empty() && !importStop_) {
        const std::string path = waitingFiles_.front();
        waitingFiles_.pop_front();
        setWindowTitle(QStringLiteral("Reading %1 - %2").arg(FileNameOf(path), title));
        ImportFile(path, run);
    }
    QApplication::restoreOverrideCursor();
    setWindowTitle(title);
    reading_ = ReadKind::kNone;
    if (importStop_) return false;
    UpdateControls();
    return true;
}

void CCalyxoDlg::ImportFile(const std::string& path, ImportRun& run) {
    // Cleared for each file, so cancelling one read does not cancel the files queued behind it.
    readStop_ = false;
    readingPath_ = path;
    ShowReadingRow();
    UpdateControls();
    ImportRead read;
    RunWhileAnswering([&] { read = readFile(path, StopToken(&readStop_)); });
    // The placeholder has to go before AddFileRow appends the real row; otherwise the row index
    // would no longer match the item's id.
    DropReadingRow();
    readingPath_.clear();
    // An unreadable file and a cancelled read both end without a message, and a result that
    // arrives after the cancel is thrown away.
    if (read.probe.kind == ImportKind::kUnreadable || readStop_) return;
    if (read.probe.kind == ImportKind::kRefused) {
        AppendRefusedFile(run.failures, path);
        run.failed = true;
        return;
    }
    auto item = MakeImportedItem(path, read.probe, ReadTableDetectMethod());
    const bool encrypted = item->Encrypted != 0;
    if (encrypted) run.locked = true;
    // A locked file gets its page cache in InputPassword, once the password has opened it.
    if (!encrypted) item->CreatePageCache(core_->Rendering(), std::move(read.preview));
    CPdfFileList& list = core_->FileList();
    // Taken before the append: with 2 items in the list the new one gets id 3, which belongs to
    // row 2.
    item->Id = list.Count() + 1;
    // Copied out first, since the item is moved into the list on the next step and can no longer
    // be read through this pointer.
    const std::wstring statusText = item->StatusText;
    list.Append(std::move(item));
    AddFileRow(encrypted, read.probe.bytes, read.probe.pageCount, statusText, path);
}

// This row has no item behind it, so while it is shown the list has one row more than the core has
// files. It must stay the last row, as the functions that drop, recognise or relabel it look
// there.
void CCalyxoDlg::ShowReadingRow() {
    CListCtrlEx* list = FileListCtrl();
    const int row = list->AppendRow(kImageNormal);
    list->SetCellText(row, kColNumber, QString::number(row + 1));
    list->SetCellText(row, kColInput, FileNameOf(readingPath_));
    list->SetCellText(row, kColOutput, QString::fromStdWString(kReadingText));
    readingRowShown_ = true;
}

void CCalyxoDlg::DropReadingRow() {
    if (!readingRowShown_) return;
    readingRowShown_ = false;
    CListCtrlEx* list = FileListCtrl();
    list->RemoveRow(list->RowCount() - 1);
}

bool CCalyxoDlg::IsReadingRow(int row) const {
    return readingRowShown_ && row == FileListCtrl()->RowCount() - 1;
}

// This merely asks for the end. The row stays, relabelled, until the read returns and ImportFile
// drops it; a password read has no such row and just gets the flag.
void CCalyxoDlg::CancelRead() {
    if (!Reading()) return;
    readStop_ = true;
    if (readingRowShown_) {
        CListCtrlEx* list = FileListCtrl();
        list->SetCellText(list->RowCount() - 1, kColOutput, QString::fromStdWString(kCancelText));
    }
}

int CCalyxoDlg::AddFileRow(bool encrypted, int64_t bytes, int pageCount,
                           const std::wstring& statusText, const std::string& path) {
    CListCtrlEx* list = FileListCtrl();
    const int row = list->AppendRow(encrypted ? kImageLocked : kImageNormal);
    list->SetCellText(row, kColInput, FileNameOf(path));
    list->SetCellText(row, kColSize, QString::fromStdWString(FormatSizeText(bytes)));
    list->SetCellText(row, kColPages,
                      pageCount < 0 ? QStringLiteral("Unknown") : QString::number(pageCount));
    list->SetCellText(row, kColOutput, QString::fromStdWString(statusText));
    NoFiles = false;
    // A locked file cannot be converted yet, so it leaves the flag as it was.
    if (!encrypted) NothingToConvert = false;
    UpdateControls();
    return row;
}

void CCalyxoDlg::ShowImportFailures(const ImportRun& run) {
    if (!run.failed) return;
    ui_.MessageBox(this, run.failures, L"Error", UiButtons::kOk, UiIcon::kNone);
}

void CCalyxoDlg::ShowEncryptedNotice() {
    if (!ReadShowEncryptedTip()) return;
    CEncryptTipDlg notice(this);
    ui_.RunModal(notice);
    if (notice.ShowAgain() == 0) WriteShowEncryptedTipOff();
}

// Returns true when the password opened the file and its page cache was made; a dismissed prompt,
// a cancelled read and a wrong password all return false.
bool CCalyxoDlg::InputPassword(int id) {
    // One read at a time; the click can be made again once the file being read is in.
    if (Reading()) return false;
    std::string path;
    if (!core_->FileList().WithItem(id, [&](CPdfFileItem& item) { path = item.InputPath; }))
        return false;
    CInputPasswordDlg prompt(this);
    if (ui_.RunModal(prompt) != QDialog::Accepted) return false;
    const std::string password = WideToUtf8(prompt.Password());
    // Rows are neither removed nor cleared meanwhile (see OnRemove): `id` stays the file's.
    reading_ = ReadKind::kInPlace;
    readStop_ = false;
    UpdateControls();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    OpenedPreview opened;
    RunWhileAnswering([&] { opened = ReadWithPassword(path, password, StopToken(&readStop_)); });
    QApplication::restoreOverrideCursor();
    reading_ = ReadKind::kNone;
    // The window is left untouched once the import is being stopped, so this comes before any
    // control is updated.
    if (importStop_) return false;
    UpdateControls();
    const bool stopped = readStop_;
    const int32_t pages = opened.pageCount;
    bool taken = false;
    // A page count above zero is the sign that the password fitted.
    if (!stopped && pages > 0) {
        core_->FileList().SetPasswords(id, password, password, pages);
        if (CPdfFileItem* item = core_->FileList().FindById(id)) {
            item->CreatePageCache(core_->Rendering(), std::move(opened));
            taken = true;
        }
    }
    // A read the user cancelled says nothing about the password, so it brings no error box.
    if (!taken && !stopped) {
        // Without a word the user could not tell a typing slip from a dead click.
        ui_.MessageBox(this, L"The password is not correct, please try again.", L"Error",
                       UiButtons::kOk, UiIcon::kNone);
    }
    if (taken) {
        CListCtrlEx* list = FileListCtrl();
        // Rows count from 0 and ids from 1, so the file with id 3 is on row 2.
        list->SetImageIndex(id - 1, kImageUnlocked);
        list->SetCellText(id - 1, kColNumber, QString::number(id));
        list->SetCellText(id - 1, kColPages, QString::number(pages));
        ShowFileInPreview(id);
        list->setFocus();
    }
    ImportWaitingFilesLater();
    return taken;
}

void CCalyxoDlg::OnRemove() {
    // The worker may be converting any of the rows; a file of the list being read keeps its id.
    if (Converting || reading_ == ReadKind::kInPlace) return;
    CListCtrlEx* list = FileListCtrl();
    CPdfFileList& files = core_->FileList();
    // The pointer refers to an item that may be destroyed below, so it is dropped first.
    CurrentItem = nullptr;
    // The row of the file being read is removed by ending its read.
    if (readingRowShown_ && list->topLevelItem(list->RowCount() - 1)->isSelected()) {
        // Deselected so that the loop below passes it by: it has no item, and its row is still
        // needed by the read.
        list->topLevelItem(list->RowCount() - 1)->setSelected(false);
        CancelRead();
    }
    // The first selected row is looked up again after each removal because the rows below move up.
    // With rows 1 and 2 selected, row 1 goes, the old row 2 becomes row 1 and goes next.
    for (int row = list->FirstSelectedRow(); row >= 0; row = list->FirstSelectedRow()) {
        list->RemoveRow(row);
        files.RemoveAt(row + 1);
    }
    for (int row = 0; row < list->RowCount(); ++row) {
        list->SetCellText(row, kColNumber, QString::number(row + 1));
    }
    if (files.Count() == 0 && readingRowShown_) {
        // Only the file being read is left.
        FileSelected = false;
        NoFiles = true;
        ResetPageRangeControls();
        ResetPreviewLayout();
        ClearPageTexts();
        UpdateControls();
        return;
    }
    // Ids have to match the rows again before the loop below and SelectListItem look items up by
    // them.
    files.Renumber();
    FileSelected = false;
    NoFiles = list->RowCount() == 0;
    // One unlocked file turns this false. With no files it stays true, and ResetPageRangeControls
    // then sets NothingToConvert back to false.
    bool allLocked = true;
    for (int id = 1; id <= files.Count(); ++id) {
        files.WithItem(id, [&](CPdfFileItem& item) { allLocked = allLocked && item.IsLocked(); });
    }
    NothingToConvert = allLocked;
    if (NoFiles) {
        ResetPageRangeControls();
        ResetPreviewLayout();
        ClearPageTexts();
        UpdateControls();
        return;
    }
    SelectListItem(0);
}

void CCalyxoDlg::OnClear() {
    if (Converting || reading_ == ReadKind::kInPlace) return;
    CurrentItem = nullptr;
    // This takes the row of the file being read as well, which is why that row is built again
    // afterwards, now as row 0 with number 1.
    FileListCtrl()->clear();
    core_->FileList().Clear();
    // The file being read stays: its read goes on.
    if (readingRowShown_) ShowReadingRow();
    ResetPageRangeControls();
    ResetPreviewLayout();
    ClearPageTexts();
    UpdateControls();
}

void CCalyxoDlg::ResetPageRangeControls() {
    NoFiles = true;
    FileSelected = false;
    NothingToConvert = false;
    SelectedLocked = false;
    static_cast<QLineEdit*>(Control(1019))->clear();
    static_cast<QRadioButton*>(Control(1017))->setChecked(true);
}

int CCalyxoDlg::OnFileSelected(int row, int column) {
    // The row of a file still being read has no item to show, so it counts as no selection.
    if (row < 0 || IsReadingRow(row)) {
        FileSelected = false;
        UpdateControls();
        return 0;
    }
    FileSelected = true;
    const int id = row + 1;
    CurrentItem = core_->FileList().FindById(id);
    ShowFileInPreview(id);
    int status = 0;
    bool locked = false;
    std::string output;
    core_->FileList().WithItem(id, [&](CPdfFileItem& item) {
        status = item.Status;
        locked = item.IsLocked();
        output = item.OutputPath;
    });
    SelectedLocked = locked || Converting;
    CListCtrlEx* list = FileListCtrl();
    if (column == kColOutput && status == kFileConverted) OpenConvertedOutput(output);
    // InputPassword stands last in the condition, so the prompt comes up just for a locked row
    // clicked in its number column.
    if (column == kColNumber && list->SelectionMark() >= 0 &&
        list->ImageIndex(row) == kImageLocked && InputPassword(id)) {
        NothingToConvert = false;
        SelectedLocked = false;
    }
    UpdateControls();
    return 0;
}

// The selection handler is called directly, so CurrentItem, the preview and the flags are up to
// date when this returns.
void CCalyxoDlg::SelectListItem(int row) {
    CListCtrlEx* list = FileListCtrl();
    list->SelectOnly(row);
    OnFileSelected(row, 3);
    list->setFocus();
}
