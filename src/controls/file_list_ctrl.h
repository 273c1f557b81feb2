#pragma once

// The list of imported PDF files: five columns ("No.", "Input File", "File Size", "Pages",
// "Output File"), a painted header, output names shown as links, a lock icon with its tooltip,
// its own arrow-key navigation, a context menu, and the wheel and arrow keys handed to the
// preview while the pointer is elsewhere. It holds no file data: the owner writes the rows and
// hears of everything the user does through FileListHandlers.

#include <QFont>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class CSkinHeaderCtrl;

enum FileListColumn { kColNumber, kColInput, kColSize, kColPages, kColOutput };

// Small-image indices of column 0.
enum FileListImage { kImageNormal = 0, kImageUnlocked = 1, kImageLocked = 2 };

struct FileListHandlers {
    // A row (-1 none) and the clicked column 0 to 4; 3 for a change by keys or the program,
    // 2 or -1 when the context menu opens.
    std::function<void(int row, int column)> fileSelected;
    std::function<void(int down)> previewScrollStep;  // 1 down, 0 up
    std::function<void(int delta)> previewWheel;
    // Called once the drop has been answered, from the event loop.
    std::function<void(const std::vector<std::string>& paths)> filesDropped;
    std::function<void()> removeItems;
    std::function<void()> clearItems;
    // The output name of the file with that id, for the tooltip; empty when there is none.
    std::function<std::wstring(int id)> outputName;
    // True while clicks on the list must only move the focus to it.
    std::function<bool()> clicksBlocked;
};

// The tooltip of a lock icon.
extern const QString kLockToolTip;

class CListCtrlEx : public QTreeWidget {
public:
    explicit CListCtrlEx(QWidget* parent = nullptr);

    void SetHandlers(FileListHandlers handlers) { handlers_ = std::move(handlers); }
    // Column widths as shares of the list's width.
    void SetColumnWidthsFor(int width);

    // Appends a row numbered count + 1 with that image.
    int AppendRow(int image);
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    int ImageIndex(int row) const;
    void SetImageIndex(int row, int image);
    int RowCount() const { return topLevelItemCount(); }
    void RemoveRow(int row);

    // The first selected row, or -1.
    int FirstSelectedRow() const;
    int SelectedCount() const;
    // The row of the selection mark (the current row), or -1.
    int SelectionMark() const;
    // Makes the row the only selected one and the selection mark, scrolled into view.
    void SelectOnly(int row);

    // Whether column 4 shows this text as a link (an output name, not a fixed word).
    static bool IsLinkText(const QString& text);
    // Whether column 4 shows a failed conversion with its reason ("Failed: ...").
    static bool IsFailureText(const QString& text);
    // Tooltip of a cell; empty for none. Longer than 79 characters: first 66, "...", last 10;
    // a failed row's reason is shown whole.
    QString ToolTipText(int row, int column) const;
    // The context menu as it would open now ("Operation"); the caller owns it.
    QMenu* MakeContextMenu();
    // While a batch runs, Remove and Clear are greyed.
    void SetBatchRunning(bool running) { batchRunning_ = running; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Row under a viewport point when it is in column 0, 1 or 4 (-1 otherwise), and its column.
    int CellHitTest(const QPoint& point, int& column) const;
    bool PointerInside() const;
    void Report(int row, int column);
    // A click that found no row leaves the marked row selected.
    void KeepMarkedRowSelected();
    bool ClicksBlocked();

    FileListHandlers handlers_;
    CSkinHeaderCtrl* header_;
    QFont linkFont_;
    bool batchRunning_ = false;
};
