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
#include "preview/core/page_bitmap_cache.h"

class CListCtrlEx;
class CPDFPreview;
class QMenu;
class QScrollBar;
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

    // The preview: the selected file's pages beside the list.
    enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbTrack, kOtherScroll };
    CPDFPreview* Preview() const;
    void PreviewInit();
    void ShowFileInPreview(int id);
    void RenderPreview();
    void UpdateScrollBars(float extentWidth, float extentHeight);
    void SetScrollRange(QScrollBar* bar, int extent, int view);
    int ScaleScrollPos(int position) const;
    void ResetPreviewLayout();
    void OnVScroll(ScrollCode code, int position);
    void OnHScroll(ScrollCode code, int position);
    void OnPreviewWheel(int delta);
    void OnPreviewScrollStep(int down);
    void OnPreviewPageChanged(int page);
    void SetAdvertisePicture(const std::string& path);
    // Services of the preview: 0, (0, 0), false or the empty list when no unlocked file is
    // selected (or the list index names none); pages outside the file are ignored.
    int PageFromPoint(PreviewPoint view);
    int GetPageOffset(int page);
    PreviewPoint ViewToPage(PreviewPoint view, int page);
    ViewPoint PageToView(PreviewPoint point, int page);
    int GetPageRotation(int page, int listIndex = -1);
    const std::vector<nsPDFData::CMarkedArea*>& GetPageAreas(int page, int listIndex = -1);
    bool IsPageAutoDetect(int page, int listIndex = -1);
    int GetSelectedPageCount();
    bool IsSelectedFileOcr();
    void ZoomPreviewBy(float step);
    void ZoomPreviewTo(float dpi);
    // Left: 1 turns the page at the view's centre left, 0 right.
    void RotateCurrentPage(int left);
    // A page, or -2 for the previous and -1 for the next one.
    void GoToPage(int page);
    // The Windows-style maximum of a scroll bar as last set (its extent in bar units).
    int ScrollBarMaximum(const QScrollBar* bar) const;
    QRect PreviewArea() const { return previewArea_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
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

    // Preview helpers.
    int SelectedRow() const;
    CPdfFileItem* PreviewItem(int listIndex = -1);
    CPageBitmapCache* PreviewCache();
    void ConnectPreviewCommands();
    void OnRenderedPage(int64_t cacheId);
    void FitView(bool zoomCommand, float oldZoom, int anchorPage, float anchorScrollX,
                 float anchorOffset, int turnedPage);
    void MoveScrollThumbs(CPageBitmapCache& cache);
    void OnPreviewSize();

    UiServices& ui_;
    std::unique_ptr<CCalyxoCore> core_;
    std::unique_ptr<CConversionBatch> batch_;
    QRect previewArea_;
    QRect viewRect_;
    float hExtent_ = 0;
    float vExtent_ = 0;
    int hBarMaximum_ = 0;
    int vBarMaximum_ = 0;
    const std::vector<nsPDFData::CMarkedArea*> noAreas_;
    QMenu* helpMenu_ = nullptr;
    QFont boldFont16_;
    QFont boldFont14_;
};

// The ground of the window and of its panels.
inline const QColor kDialogGround(244, 244, 244);
