#pragma once

// The editing state of the preview and everything the mouse does to marked areas: drawing new
// table and image areas, selecting, moving and resizing them, adding, removing and moving the
// ruling lines of a table area, selecting cells and merging or splitting them. It draws the
// areas of a page over the page view, picks the cursor, prepares the context menu and enables
// the window's table-tool buttons. All geometry goes through AreaServices.

#include <QCursor>
#include <QPoint>

#include <vector>

#include "layout/table_editing.h"
#include "preview/area_services.h"

class QImage;
class QMenu;
class QWidget;

// Points either side of a ruling line within which the mouse is on it.
constexpr float kAreaLineBand = 3.5f;

// A page turned by a quarter: its rows run up the screen.
inline bool TurnedByAQuarter(int rotation) {
    return rotation == 90 || rotation == 270;
}

// The tool buttons of the window.
enum AreaToolButton {
    kButtonDrawTable = 1043,
    kButtonDrawImage = 1133,
    kButtonDeleteGrid = 1132,
    kButtonRecognizeTable = 1128,
    kButtonAddHoriLine = 1144,
    kButtonAddVertLine = 1145,
    kButtonDeleteLine = 1146,
    kButtonMergeCells = 1147,
    kButtonSplitCells = 1148,
    kButtonRotateLeft = 1113,
    kButtonRotateRight = 1114,
};

// The cursor of each hit zone and of the tools, by the index the window's cursor table uses.
enum PreviewCursor {
    kCursorArrow = 0,
    kCursorMove = 5,
    kCursorCross = 10,
    kCursorHand = 11,
    kCursorNoEntry = 12,
    kCursorRemove = 13,
};

class CAreaEditor {
public:
    enum Tool { kDrawTable = 1, kDrawImage = 2, kAddRow = 3, kAddColumn = 4, kDeleteLine = 5 };

    explicit CAreaEditor(AreaServices* services = nullptr) : services_(services) {}
    void SetServices(AreaServices* services) { services_ = services; }

    // Mouse steps in the preview's pixels; each says whether the preview must repaint.
    bool OnLButtonDown(QPoint point);
    bool OnDrag(QPoint point);
    bool OnLButtonUp(QPoint point);
    bool OnHover(QPoint point, QWidget* preview);
    bool OnRButtonDown(QPoint point);
    bool UpdateDragAtCursor(QWidget* preview);

    void MergeSelectedCells(QWidget* preview);
    void SplitSelectedCells(QWidget* preview);
    bool CanSplit() const;
    void UpdateToolButtons(bool showRotate);
    void SetBusy(bool busy);
    void DisableAreaTools();
    // The cell buttons after a mouse step.
    void UpdateCellButtons();

    // Draws the page's areas onto the view image (in place).
    void DrawPageAreas(QImage& view, const std::vector<nsPDFData::CMarkedArea*>& areas, int page,
                       int rotation);
    void PrepareContextMenu(QMenu& menu, bool fileSelected, bool autoDetection);

    nsPDFData::CMarkedArea* HitTestAreas(int page, PreviewPoint point);
    int HitTestZone(const nsPDFData::CMarkedArea& area, PreviewPoint point);

    // Drops the selection and drag state; ForgetArea also when the area is about to go.
    void ResetAreaEditing();
    void DropCellSelection();
    void ForgetArea(const nsPDFData::CMarkedArea* area);

    int tool = kDrawTable;
    int busy = 0;
    int areasEffective = 1;
    int showModifyTips = 1;
    nsPDFData::CMarkedArea* SelectedArea() const { return selected_; }
    nsPDFData::CMarkedArea* TableUnderMouse() const { return tableUnderMouse_; }
    const nsPDFData::CellSelection& Selection() const { return selection_; }
    const nsPDFData::CMarkedArea& RubberBand() const { return newArea_; }
    int Zone() const { return zone_; }
    // The cursor the last hover chose (a PreviewCursor or a zone index 1 to 9).
    int CursorIndex() const { return cursor_; }

private:
    bool LineToolPress(PreviewPoint unit, int page);
    void AfterLineEdit(nsPDFData::CMarkedArea* area);
    void AfterGridEdit();
    void DragArea(PreviewPoint unit);
    bool LineToolHover(PreviewPoint unit, int rotation);
    bool EdgeToolHover(PreviewPoint unit, int rotation);
    bool InAddBand(const nsPDFData::CMarkedArea& area, PreviewPoint unit, int rotation) const;
    void SetCursor(QWidget* preview, int index);
    void DrawArea(class QPainter& painter, const nsPDFData::CMarkedArea& area, int page,
                  bool handles);
    void DrawGuide(QPainter& painter, int page, int rotation);
    void DrawSelection(QPainter& painter, int page);
    QRect ViewRect(float x, float y, float w, float h, int page);

    AreaServices* services_ = nullptr;
    nsPDFData::CMarkedArea newArea_;
    nsPDFData::CMarkedArea* selected_ = nullptr;
    PreviewPoint press_;
    QPoint lineDrag_;
    bool areaDrag_ = false;
    bool dragged_ = false;
    bool drawing_ = false;
    bool movingRowEdge_ = false;
    int rowEdge_ = -1;
    int columnEdge_ = -1;
    nsPDFData::CellSelection selection_;
    int zone_ = 0;
    PreviewPoint grab_;
    PreviewPoint anchor_;
    QPoint hover_;
    nsPDFData::CMarkedArea* tableUnderMouse_ = nullptr;
    bool onLine_ = false;
    int cursor_ = kCursorArrow;
};
