#pragma once

// The main window: the file list, the output options, the preview with its tools, and the
// conversion core it owns. Set up when built; shut down on every way out (the Close button,
// closing the window, a termination signal) by stopping the worker before anything it reads is
// deleted.

#include <QColor>
#include <QFont>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/core/calyxo_core.h"
#include "app/core/conversion_batch.h"

class CListCtrlEx;
class QMenu;
class UiServices;

class CCalyxoDlg : public QWidget, public BatchView {
public:
    // A null core gets the worker with this build's writers.
    explicit CCalyxoDlg(UiServices& ui, std::unique_ptr<CCalyxoCore> core = nullptr,
                        QWidget* parent = nullptr);
    ~CCalyxoDlg() override;

    CCalyxoDlg(const CCalyxoDlg&) = delete;
    CCalyxoDlg& operator=(const CCalyxoDlg&) = delete;

    // Stops the worker; the window stays. Safe to call more than once.
    void Shutdown();

    // The control with that id ("id" + id), or null.
    QWidget* Control(int id) const;
    CCalyxoCore* Core() { return core_.get(); }
    QMenu* HelpMenu() const { return helpMenu_; }

    // The file list (id999).
    CListCtrlEx* FileListCtrl() const;

    // Importing, passwords, removing.
    void OnAddFiles();
    void OnDropFiles(const std::vector<std::string>& paths);
    bool InputPassword(int id);
    void OnRemove();
    void OnClear();
    // A row (-1 none) reported by the list with the clicked column.
    int OnFileSelected(int row, int column);
    void SelectListItem(int row);
    void UpdateControls();

    // The conversion batch.
    void OnConvert();
    void OnCancelConversion();

    int ReadTableDetectMethod() const;
    void WriteTableDetectMethod(int method) const;
    bool ReadShowModifyTips() const;

    // State the commands share.
    bool RegistryView64 = false;
    bool NoFiles = true;
    bool FileSelected = false;
    bool NothingToConvert = false;
    bool SelectedLocked = false;
    bool Converting = false;
    int ShowFaqOnOpen = 0;
    int CurrentId = 1;
    CPdfFileItem* CurrentItem = nullptr;  // not owned
    int ApplyOcrToAll = 1;
    bool ModifyTipsOn = true;  // the area editor's show-modify-tips flag
    std::vector<std::wstring> FontNames;
    std::string WebHost;  // the maker's https origin; empty: no update check, no web links

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();
    void StartupInit();
    void SetUpFormatCombo();
    void OnConvertStatus(const ConvertStatus& status);

    // Importing.
    struct ImportRun;
    void ImportFile(const std::string& path, ImportRun& run);
    int AddFileRow(bool encrypted, int64_t bytes, int pageCount, const std::wstring& statusText,
                   const std::string& path);
    void ShowEncryptedNotice();
    void ShowImportFailures(const ImportRun& run);
    void ConnectFileCommands();
    void ResetPageRangeControls();

    // What the batch shows.
    void ShowRowStatus(int row, const std::wstring& text) override;
    void SelectRow(int row) override;
    void SetProgress(int percent) override;
    void BatchEnded(const std::vector<std::string>& scannedFiles) override;
    void BatchCancelled() override;

    UiServices& ui_;
    std::unique_ptr<CCalyxoCore> core_;
    std::unique_ptr<CConversionBatch> batch_;
    QMenu* helpMenu_ = nullptr;
    QFont boldFont16_;
    QFont boldFont14_;
};

// The ground of the window and of its panels.
inline const QColor kDialogGround(244, 244, 244);
