#pragma once

// The main window: the file list, the output options, the preview with its tools, and the
// conversion core it owns. Set up when built; shut down on every way out (the Close button,
// closing the window, a termination signal) by stopping the worker before anything it reads is
// deleted.

#include <QColor>
#include <QFont>
#include <QWidget>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/calyxo_core.h"
#include "app/core/conversion_batch.h"
#include "app/core/file_import.h"
#include "preview/area_services.h"
#include "preview/core/page_bitmap_cache.h"

class BtnEx;
class CAboutDlg;
class CDownloadDlg;
class CListCtrlEx;
class CPDFPreview;
class QDialog;
class QMenu;
class QPainter;
class QScrollBar;
class UiServices;

class CCalyxoDlg : public QWidget, public BatchView, public AreaServices {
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

    // Importing, passwords, removing. Files added or dropped while a file is read wait for
    // their turn after it.
    void OnAddFiles();
    void OnDropFiles(const std::vector<std::string>& paths);
    // Whether a file is being read (for its import or with its password).
    bool Reading() const { return reading_ != ReadKind::kNone; }
    // Ends the read under way, if any; the files waiting after it are read next.
    void CancelRead();
    // Reads a file being imported, on a thread of its own; tests hold or watch reads here.
    std::function<ImportRead(const std::string& path, const StopToken& stop)> readFile =
        ReadImportFile;
    // Called first when the window closes, before any thread is waited for: the program arms
    // its exit guard here.
    std::function<void()> onClosing;
    bool InputPassword(int id);
    void OnRemove();
    void OnClear();
    // A row (-1 none) reported by the list with the clicked column.
    int OnFileSelected(int row, int column);
    void SelectListItem(int row);
    void UpdateControls();

    // The options panel and the Help menu.
    void OnFormatChanged();
    void OnPageRangeRadio(int id);
    void OnPageRangeChange();
    void OnPageRangeKillFocus();
    void SetAllPagesRange();
    void OnOption();
    void OnOcrOption();
    void OnFontSetting();
    void OnOpenOutputFolder();
    void OnBrowseOutputFolder();
    void OnHelpMenu();
    void OnTechnicalSupport();
    void OnVisitProductPage();
    void OnShowFaq();
    void OnAbout();
    CAboutDlg* AboutDialog() const { return aboutDlg_; }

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
    // The scroll bars' codes, as the system's scroll messages carry them (4, the thumb's end
    // position, moves nothing here).
    enum ScrollCode {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kOtherScroll = 4,
        kThumbTrack = 5
    };
    CPDFPreview* Preview() const;
    void PreviewInit();
    void ShowFileInPreview(int id);
    // The page count beside the page box, in a smaller face where the count would not fit.
    void ShowPageTotal(int pageCount);
    // Neither a page number nor a count: the list is empty.
    void ClearPageTexts();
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
    // The update check from the Help menu; the update dialog, kept for the window's life.
    void OnCheckForUpdate();
    CDownloadDlg* UpdateDialog() const { return downloadDlg_; }
    // Services of the preview: 0, (0, 0), false or the empty list when no unlocked file is
    // selected (or the list index names none); pages outside the file are ignored.
    int PageFromPoint(PreviewPoint view) override;
    int GetPageOffset(int page);
    PreviewPoint ViewToPage(PreviewPoint view, int page) override;
    ViewPoint PageToView(PreviewPoint point, int page) override;
    int GetPageRotation(int page, int listIndex = -1) override;
    const std::vector<nsPDFData::CMarkedArea*>& GetPageAreas(int page, int listIndex = -1) override;
    bool IsPageAutoDetect(int page, int listIndex = -1);
    int GetSelectedPageCount() override;
    bool IsSelectedFileOcr();
    void ZoomPreviewBy(float step);
    void ZoomPreviewTo(float dpi);
    // Left: 1 turns the page at the view's centre left, 0 right.
    void RotateCurrentPage(int left);
    // A page, or -2 for the previous and -1 for the next one.
    void GoToPage(int page);
    // Area services of the preview's editor, on the selected, unlocked file.
    nsPDFData::CMarkedArea* NewMarkedArea() override;
    void AddMarkedArea(nsPDFData::CMarkedArea* area) override;
    void RemoveMarkedArea(nsPDFData::CMarkedArea* area);
    void ClearMarkedAreas();
    void AddTableLine(nsPDFData::CMarkedArea* area, float x, float y, float width,
                      float height) override;
    int HitTestRowLine(nsPDFData::CMarkedArea* area, float x, float y) override;
    int HitTestColumnLine(nsPDFData::CMarkedArea* area, float x, float y) override;
    void RemoveRowLine(nsPDFData::CMarkedArea* area, int edge) override;
    void RemoveColumnLine(nsPDFData::CMarkedArea* area, int edge) override;
    void MoveRowLine(nsPDFData::CMarkedArea* area, int edge, float y) override;
    void MoveColumnLine(nsPDFData::CMarkedArea* area, int edge, float x) override;
    void SelectAreaCells(nsPDFData::CMarkedArea* area,
                         nsPDFData::CellSelection& selection) override;
    void MergeAreaCells(nsPDFData::CMarkedArea* area,
                        const nsPDFData::CellSelection& selection) override;
    void SplitAreaCells(nsPDFData::CMarkedArea* area,
                        const nsPDFData::CellSelection& selection) override;
    void AnalyzeTableArea(nsPDFData::CMarkedArea* area, bool structureFlag,
                          bool individualFlag) override;
    void RebuildAreaTable(nsPDFData::CMarkedArea* area) override;
    void ShowModifyTips() override;
    void ConfirmBorderDetection() override;
    void EnableToolButton(int id, bool enabled) override;
    void ShowToolButton(int id, bool shown) override;
    // Commands of the preview and its tool buttons.
    void CheckDrawTableTool();
    void CheckDrawImageTool();
    void CheckAddHorizontalLineTool();
    void CheckAddVerticalLineTool();
    void CheckDeleteLineTool();
    void AnalyzeSelectedAreaByBorder();
    void AnalyzeSelectedAreaByStructure();
    void AnalyzeSelectedAreaByData();
    void AnalyzeAllAreasByBorder();
    void AnalyzeAllAreasByStructure();
    void AnalyzeAllAreasByData();
    void DetectAllPages();
    void ApplyLayoutToAllPages();
    void OnRecognizeTable();
    void OnDeleteGrid();
    void OnPreviewCommand(int command);
    // The area tools follow Converting: locked while a batch runs, so that the running job
    // reads the areas it was given.
    void UpdateAreaTools();
    // Whether the selected file's marked table areas take effect (spreadsheets only with
    // border detection).
    void UpdateAreasEffective();
    // Runs the detection window over the selected file (pages, or its table areas).
    void RunTableDetection(bool detectPages, bool structureFlag, bool individualFlag);
    // Called with the detection window before it runs modally (tests drive it from here).
    std::function<void(QDialog&)> onDetectionDialog;
    // The Windows-style maximum of a scroll bar as last set (its extent in bar units).
    int ScrollBarMaximum(const QScrollBar* bar) const;
    QRect PreviewArea() const { return previewArea_; }

    // The frame: the window's own shape, borders, bands and size grip, the window buttons,
    // and the places of the controls that follow the window's size.
    // The first size, or the screen's free area where that is smaller (the window then starts
    // in it); also the smallest size the window takes.
    void SetStartSize();
    void SetWindowShape(int width, int height);
    void DrawFrame(QPainter& painter, bool withOptionsPanel);
    void OnSize(int width, int height);
    void OnMinimize();
    void OnMaximize();
    void OnRestore();
    bool Maximized() const { return maximized_; }
    // The window menu (right click on the top band, Alt+Space); the caller shows it, it deletes
    // itself when closed.
    QMenu* CreateSystemMenu();
    void ShowSystemMenu(const QPoint& global);
    // The window menu's own commands: 16 shows the About box, modal.
    void OnSysCommand(int id);
    // The page-range radio pair (1017, 1018).
    BtnEx* PageRangeButtons() const { return pageRange_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();
    // A page of the maker's site, opened through the UI services; nothing without the site.
    void OpenMakersPage(const char* path);
    void StartupInit();
    void StartUpdateCheck();
    void SetUpFormatCombo();
    // The skinned look: bitmaps and places of the buttons, the list's bars, the controls'
    // pictures, fonts and colours.
    void SetUpToolButtons();
    void SetUpFileList();
    void SetUpSkinnedControls();
    void OnCtlColor();
    void ConnectWindowButtons();
    void ConnectSystemMenu();
    void PlaceSizedControls(int width);
    bool InSizeGrip(const QPoint& point) const;
    void OnConvertStatus(const ConvertStatus& status);

    // Importing.
    struct ImportRun;
    // kInPlace: a file of the list read again (its password, table detection); rows stay put.
    enum class ReadKind { kNone, kImport, kInPlace };
    void ImportFile(const std::string& path, ImportRun& run);
    // Imports the waiting files while the window goes on answering, the file being read shown
    // in a row of its own; then selects the first new row and tells what was refused.
    void ImportWaitingFiles();
    // The same from the window's events, once the command that read a file of the list ended.
    void ImportWaitingFilesLater();
    // False when the window ended meanwhile (nothing more is shown then).
    bool ImportFiles(ImportRun& run);
    // The row of the file being read, last in the list: it has no item.
    void ShowReadingRow();
    void DropReadingRow();
    bool IsReadingRow(int row) const;
    int AddFileRow(bool encrypted, int64_t bytes, int pageCount, const std::wstring& statusText,
                   const std::string& path);
    void ShowEncryptedNotice();
    void ShowImportFailures(const ImportRun& run);
    void ConnectFileCommands();
    void ResetPageRangeControls();

    // Commands of the options panel and the Help menu.
    void ConnectCommands();
    // Keys and clicks the window takes before its controls do.
    bool PreTranslateMessage(QObject* receiver, QEvent* event);
    // Whether a click on the target is held back while the page range is wrong.
    bool HoldClick(QWidget* target);
    void ResetPageRange();
    // Opens a converted output; the first time, the FAQ follows a moment later.
    void OpenConvertedOutput(const std::string& path);
    void ShowFaqOnce();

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
    void ConnectAreaTools();
    void SelectTool(int button, int tool);
    bool AreaCommandsLocked() const { return Converting; }
    // The notice that marked table areas go unused under data-structure detection; whether the
    // user chose border detection.
    bool AskBorderDetection();
    // Before a batch: the notice, once, when files of it would leave marked table areas unused;
    // the choice applies to each of them.
    void ConfirmIgnoredAreas();
    // Opens the item's detection converter; one message when the file cannot be opened.
    bool OpenDetection(CPdfFileItem& item);
    // Tells the user that detection or analysis ended at `page` for `reason`: that page, and
    // the pages after it in a run over `laterPages`, keep their areas.
    void TellDetectionFailed(int page, const std::string& reason, bool laterPages);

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
    CDownloadDlg* downloadDlg_ = nullptr;  // a child
    CAboutDlg* aboutDlg_ = nullptr;        // a child, modeless
    QObject* messageFilter_ = nullptr;     // sees the application's events first
    bool checkingRange_ = false;
    QFont boldFont16_;
    QFont boldFont14_;
    std::unique_ptr<BtnEx> pageRange_;
    QSize minimumSize_;
    QRect normalGeometry_;
    bool maximized_ = false;
    bool resizing_ = false;
    bool moving_ = false;  // dragged by the top band where the platform cannot move it
    QPoint lastMouse_;
    // Raised by the window's end: a file still being read stops, and nothing more is read.
    std::atomic<bool> importStop_{false};
    // Raised by the window's end or a cancel: the file being read stops.
    std::atomic<bool> readStop_{false};
    ReadKind reading_ = ReadKind::kNone;
    std::string readingPath_;
    bool readingRowShown_ = false;
    std::deque<std::string> waitingFiles_;
};

// The ground of the window and of its panels.
inline const QColor kDialogGround(244, 244, 244);
