// The area editor's mouse steps: pressing, dragging and releasing on areas, their edges and
// cells, the right press, merging and splitting cells, and the window's tool buttons.

#include "preview/area_editor.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

#include "model/text_items.h"

using nsPDFData::CMarkedArea;

namespace {

PreviewPoint ToPoint(QPoint point) {
    return {float(point.x()), float(point.y())};
}

// Integer rectangle test, half-open.
bool InBox(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x < right && top <= y && y < bottom;
}

// The buttons that SetBusy and DisableAreaTools switch as one group.
constexpr int kAreaTools[] = {kButtonDeleteGrid,  kButtonRecognizeTable, kButtonRotateLeft,
                              kButtonRotateRight, kButtonDrawTable,      kButtonAddHoriLine,
                              kButtonAddVertLine, kButtonDeleteLine,     kButtonDrawImage,
                              kButtonMergeCells,  kButtonSplitCells};

}  // namespace

// Returns the first area in the services' order whose rectangle, grown by 4 units on each side,
// holds the point, so where areas overlap the earlier one wins. An area at x 100 with width 50 is
// hit from 96 to 153. The margin lets the corner boxes of HitTestZone be reached from outside the
// rectangle.
CMarkedArea* CAreaEditor::HitTestAreas(int page, PreviewPoint point) {
    if (!services_) return nullptr;
    const int px = int(point.x);
    const int py = int(point.y);
    for (CMarkedArea* area : services_->GetPageAreas(page)) {
        const int x = int(area->x);
        const int y = int(area->y);
        if (InBox(px, py, x - 4, y - 4, x + int(area->w) + 4, y + int(area->h) + 4)) return area;
    }
    return nullptr;
}

// Zones count down the columns in page coordinates: 1 to 3 are the left corner, edge and corner, 4
// to 6 the top edge, the inside and the bottom edge, 7 to 9 the right side, and 0 is a miss.
// Besides returning the zone it overwrites grab_ and anchor_, which DragArea reads, so a caller
// that only wants the zone must save and restore both.
int CAreaEditor::HitTestZone(const CMarkedArea& area, PreviewPoint point) {
    const int px = int(point.x);
    const int py = int(point.y);
    const int l = int(area.x);
    const int t = int(area.y);
    const int r = int(area.x + area.w);
    const int b = int(area.y + area.h);
    grab_ = {0, 0};
    auto corner = [&](int cx, int cy) { return InBox(px, py, cx - 4, cy - 4, cx + 4, cy + 4); };
    // The anchor is the corner that stays put while resizing. The grab is the distance from the
    // mouse to the edge, so the edge doesn't jump to the pointer: with an edge at 100 and a press
    // at 102 it is -2, and a drag to 112 puts the edge at 110.
    auto at = [&](float ax, float ay, float gx, float gy, int zone) {
        anchor_ = {ax, ay};
        grab_ = {gx, gy};
        return zone;
    };
    const float fx = point.x;
    const float fy = point.y;
    // Corners come before edges because their boxes overlap the edge strips; tested later, a press
    // on a corner would resize one side only.
    if (corner(l, t)) return at(r, b, l - fx, t - fy, 1);
    if (corner(l, b)) return at(r, t, l - fx, b - fy, 3);
    if (corner(r, t)) return at(l, b, r - fx, t - fy, 7);
    if (corner(r, b)) return at(l, t, r - fx, b - fy, 9);
    if (InBox(px, py, l - 3, t, l + 3, b)) return at(r, b, l - fx, 0, 2);
    if (InBox(px, py, l, t - 3, r, t + 3)) return at(r, b, 0, t - fy, 4);
    if (InBox(px, py, r - 3, t, r + 3, b)) return at(l, t, r - fx, 0, 8);
    if (InBox(px, py, l, b - 3, r, b + 3)) return at(l, t, 0, b - fy, 6);
    if (InBox(px, py, l, t, r, b)) return at(l, t, 0, 0, 5);
    return 0;
}

// Settles what the following drag will do, in this order: a line tool acts at once, a ruling line
// inside a table is picked up, an area is moved or resized, or a new area is begun. dragged_ is
// cleared first, so OnLButtonUp can tell a plain click from a drag.
bool CAreaEditor::OnLButtonDown(QPoint point) {
    dragged_ = false;
    if (!services_ || busy) return false;
    const int page = services_->PageFromPoint(ToPoint(point));
    if (page < 1) return false;
    const PreviewPoint unit = services_->ViewToPage(ToPoint(point), page);
    press_ = unit;
    areaDrag_ = false;
    zone_ = 0;
    if (CMarkedArea* hit = HitTestAreas(page, unit)) {
        selected_ = hit;
        tableUnderMouse_ = hit->kind == nsPDFData::kAreaTable ? hit : nullptr;
    } else {
        DropCellSelection();
        tableUnderMouse_ = nullptr;
        selected_ = nullptr;
    }
    // The line tools finish their work on the press; OnDrag and OnLButtonUp turn away at once for
    // them. The result is true even if no line changed, because the selection above may have.
    if (tool >= kAddRow) {
        LineToolPress(unit, page);
        return true;
    }
    onLine_ = false;
    // Only the inside of a table offers lines and cells. Near the border the zone is not 5, and
    // resizing takes over.
    if (tableUnderMouse_ && HitTestZone(*tableUnderMouse_, unit) == 5) {
        const bool turned = TurnedByAQuarter(services_->GetPageRotation(page));
        const int column = services_->HitTestColumnLine(tableUnderMouse_, unit.x, unit.y);
        const int row = services_->HitTestRowLine(tableUnderMouse_, unit.x, unit.y);
        // Where a row and a column line cross, the one that is vertical on the screen wins. With
        // row 2 and column 3 both hit, an upright page moves column 3 and a turned page moves row
        // 2.
        const bool takeRow = row > 0 && (turned || column <= 0);
        if (takeRow || column > 0) {
            // zone_ and areaDrag_ are still clear here, so the drag that follows moves the line
            // and neither resizes the area nor extends a cell selection.
            onLine_ = true;
            movingRowEdge_ = takeRow;
            rowEdge_ = row;
            columnEdge_ = column;
            return true;
        }
        // A new selection starts as a rectangle of no size at the press; SelectAreaCells turns it
        // into cells, and OnDrag then moves its second corner.
        selection_ = {};
        selection_.x1 = selection_.x2 = unit.x;
        selection_.y1 = selection_.y2 = unit.y;
        selection_.area = tableUnderMouse_;
        services_->SelectAreaCells(tableUnderMouse_, selection_);
    }
    // A press inside a table reaches this point with its cell selection already begun. It also
    // counts as an area drag in zone 5, but DragArea moves only images, so the table stays where
    // it is.
    if (selected_) {
        zone_ = HitTestZone(*selected_, unit);
        if (zone_ != 0) {
            areaDrag_ = true;
            drawing_ = false;
            return true;
        }
    }
    // This is also reached after hitting an area, since the hit margin is 4 units but the edge
    // strips are 3 wide. With a left edge at 100, a press at 96 halfway down the side finds the
    // area but no zone, and starts a new area.
    selected_ = nullptr;
    drawing_ = true;
    newArea_.x = unit.x;
    newArea_.y = unit.y;
    newArea_.w = 0;
    newArea_.h = 0;
    newArea_.page = page;
    // The tool number is stored as the area's kind, so kDrawTable and kDrawImage must keep the
    // same values as the matching area kinds.
    newArea_.kind = tool;
    cursor_ = kCursorCross;
    return true;
}

bool CAreaEditor::OnDrag(QPoint point) {
    if (!services_ || busy || tool >= kAddRow) return false;
    // Set before the page is looked up, so a drag that has left the pages still counts as one on
    // release.
    dragged_ = true;
    const int page = services_->PageFromPoint(ToPoint(point));
    if (page < 1) return false;
    const PreviewPoint unit = services_->ViewToPage(ToPoint(point), page);
    bool repaint = false;
    if (CMarkedArea* table = tableUnderMouse_) {
        if (onLine_) {
            // Only the pixel position is kept, for DrawGuide to show; the line itself moves in
            // OnLButtonUp.
            lineDrag_ = point;
            repaint = true;
        } else if (zone_ == 5 && selection_.area == table && unit.x >= table->x &&
                   unit.x <= table->x + table->w && unit.y >= table->y &&
                   unit.y <= table->y + table->h) {
            // The selection grows only while the pointer is inside the table. Outside it the last
            // corner stays.
            selection_.x2 = unit.x;
            selection_.y2 = unit.y;
            services_->SelectAreaCells(table, selection_);
            repaint = true;
        }
    }
    // The press point is the fixed corner, and the minimum and absolute values let the mouse go
    // any way: from (100, 100) to (60, 130) gives x 60, y 100, width 40 and height 30. Over
    // another page the band stays as it was, because the coordinates belong to the page of the
    // press.
    if (drawing_ && page == newArea_.page) {
        newArea_.x = std::min(press_.x, unit.x);
        newArea_.y = std::min(press_.y, unit.y);
        newArea_.w = std::fabs(unit.x - press_.x);
        newArea_.h = std::fabs(unit.y - press_.y);
        repaint = true;
    }
    if (areaDrag_ && selected_ && selected_->page == page) {
        DragArea(unit);
        repaint = true;
    }
    return repaint;
}

// Rebuilds the rectangle between the fixed anchor_ and a moving corner. An edge zone takes the
// other coordinate from the area itself, so that dimension keeps its size. An edge may cross its
// opposite: with sides at 100 and 200, pulling the left one to 230 gives x 200 and width 30.
void CAreaEditor::DragArea(PreviewPoint unit) {
    CMarkedArea& area = *selected_;
    PreviewPoint corner{};
    switch (zone_) {
        case 5:
            // Only image areas move, and in whole units.
            if (area.kind == nsPDFData::kAreaImage) {
                area.x += float(int(unit.x - press_.x));
                area.y += float(int(unit.y - press_.y));
                // The next step must measure from here, or it would add the whole distance since
                // the press again.
                press_ = unit;
            }
            // Leaves before the rebuild below, since corner is still zero for this zone.
            return;
        case 2:
            corner = {unit.x + grab_.x, area.y};
            break;
        case 8:
            corner = {unit.x + grab_.x, area.y + area.h};
            break;
        case 4:
            corner = {area.x, unit.y + grab_.y};
            break;
        case 6:
            corner = {area.x + area.w, unit.y + grab_.y};
            break;
        case 1:
        case 3:
        case 7:
        case 9:
            corner = {unit.x + grab_.x, unit.y + grab_.y};
            break;
        default:
            return;
    }
    area.x = std::min(corner.x, anchor_.x);
    area.y = std::min(corner.y, anchor_.y);
    area.w = std::fabs(corner.x - anchor_.x);
    area.h = std::fabs(corner.y - anchor_.y);
}

// Finishes what OnLButtonDown began and OnDrag followed. Without a drag it does nothing and asks
// for no repaint.
bool CAreaEditor::OnLButtonUp(QPoint point) {
    if (!services_ || busy || tool >= kAddRow || !dragged_) return false;
    if (onLine_ && tableUnderMouse_) {
        const int page = services_->PageFromPoint(ToPoint(point));
        if (page < 1) return false;
        const PreviewPoint unit = services_->ViewToPage(ToPoint(point), page);
        CMarkedArea* table = tableUnderMouse_;
        if (movingRowEdge_) {
            services_->MoveRowLine(table, rowEdge_, unit.y);
        } else {
            services_->MoveColumnLine(table, columnEdge_, unit.x);
        }
        // Every change of lines or cells in this class is followed by a rebuild, so that the
        // table's edges match before anything reads them again.
        services_->RebuildAreaTable(table);
        onLine_ = false;
        dragged_ = false;
        // The selected cells and their row and column numbers belong to the grid as it was before
        // the move.
        if (selection_.area == table) DropCellSelection();
        AfterGridEdit();
        return true;
    }
    dragged_ = false;
    if (!drawing_) {
        // Resizing a table changes what lies inside it, so it is analyzed again. A drag that began
        // inside the table leaves its rectangle alone and needs no analysis.
        if (areaDrag_ && zone_ != 0 && zone_ != 5 && selected_ &&
            selected_->kind == nsPDFData::kAreaTable) {
            services_->AnalyzeTableArea(selected_, false, false);
            if (selection_.area == selected_) DropCellSelection();
            if (!areasEffective) services_->ConfirmBorderDetection();
        }
        areaDrag_ = false;
        cursor_ = kCursorArrow;
        return true;
    }
    drawing_ = false;
    // Both sides must reach 10 units, so a band of 40 by 8 is dropped. The result is still true,
    // because the repaint takes the band off the view.
    if (newArea_.w < 10 || newArea_.h < 10) return true;
    CMarkedArea* area = services_->NewMarkedArea();
    if (!area) return true;
    area->x = newArea_.x;
    area->y = newArea_.y;
    area->w = newArea_.w;
    area->h = newArea_.h;
    area->page = newArea_.page;
    area->kind = newArea_.kind;
    // The area is filled in completely before it is handed over, and analysis follows only once it
    // has been added.
    services_->AddMarkedArea(area);
    if (area->kind == nsPDFData::kAreaTable) {
        services_->AnalyzeTableArea(area, false, false);
        if (!areasEffective) services_->ConfirmBorderDetection();
        tableUnderMouse_ = area;
    }
    selected_ = area;
    return true;
}

// Selects the area under the mouse ahead of the context menu and reports true only when selected_
// changes. On a hit the cell selection is kept, so PrepareContextMenu can still offer merging and
// splitting.
bool CAreaEditor::OnRButtonDown(QPoint point) {
    dragged_ = false;
    if (!services_ || busy) return false;
    const int page = services_->PageFromPoint(ToPoint(point));
    if (page < 1) return false;
    press_ = services_->ViewToPage(ToPoint(point), page);
    CMarkedArea* hit = HitTestAreas(page, press_);
    if (!hit) {
        DropCellSelection();
        tableUnderMouse_ = nullptr;
        const bool had = selected_ != nullptr;
        selected_ = nullptr;
        return had;
    }
    if (hit == selected_) return false;
    selected_ = hit;
    if (hit->kind == nsPDFData::kAreaTable) tableUnderMouse_ = hit;
    return true;
}

// Runs a drag step from the global cursor position, mapped to the widget's pixels, so no mouse
// event is needed. It sets dragged_ just as a real move does.
bool CAreaEditor::UpdateDragAtCursor(QWidget* preview) {
    if (!preview) return false;
    return OnDrag(preview->mapFromGlobal(QCursor::pos()));
}

// True when at least one selected cell covers more than one row or column, for instance rows 2 to
// 3. Null entries are passed over.
bool CAreaEditor::CanSplit() const {
    if (!selection_.area) return false;
    return std::any_of(selection_.cells.begin(), selection_.cells.end(), [](const auto* cell) {
        return cell && (cell->lastRow > cell->firstRow || cell->lastColumn > cell->firstColumn);
    });
}

void CAreaEditor::MergeSelectedCells(QWidget* preview) {
    CMarkedArea* area = selection_.area;
    if (!services_ || busy || !area) return;
    // A range of one row and one column has nothing to merge; row 2 with columns 3 to 4 goes on.
    if (selection_.firstRow >= selection_.lastRow &&
        selection_.firstColumn >= selection_.lastColumn)
        return;
    services_->MergeAreaCells(area, selection_);
    services_->RebuildAreaTable(area);
    // Selects again with the same rectangle after the rebuild, so that CanSplit below looks at the
    // merged cell and not at the cells it replaced.
    services_->SelectAreaCells(area, selection_);
    if (preview) preview->update();
    services_->EnableToolButton(kButtonSplitCells, CanSplit());
    services_->EnableToolButton(kButtonMergeCells, false);
    AfterGridEdit();
}

void CAreaEditor::SplitSelectedCells(QWidget* preview) {
    CMarkedArea* area = selection_.area;
    if (!services_ || busy || !area || !area->table) return;
    const nsPDFData::CLogicTable& old = *area->table;
    const int fr = selection_.firstRow;
    const int fc = selection_.firstColumn;
    const int lr = selection_.lastRow;
    const int lc = selection_.lastColumn;
    // Rows and columns count from 1, and row n lies between edges n - 1 and n. Four row edges make
    // three rows, so a last row of 3 passes and 4 is refused.
    if (fr < 1 || fc < 1 || size_t(lr) >= old.rowEdges.size() ||
        size_t(lc) >= old.columnEdges.size())
        return;
    // The range's outer edges, read before the split adds edges inside it.
    const float left = old.columnEdges[size_t(fc - 1)];
    const float top = old.rowEdges[size_t(fr - 1)];
    const float right = old.columnEdges[size_t(lc)];
    const float bottom = old.rowEdges[size_t(lr)];
    services_->SplitAreaCells(area, selection_);
    services_->RebuildAreaTable(area);
    // The selection is pulled in by slightly more than the 3.5 unit line band, so its corners stay
    // clear of the outer lines. Edges at 100 and 200 give 103.6 to 196.4.
    selection_.x1 = left + 3.5f + 0.1f;
    selection_.y1 = top + 3.5f + 0.1f;
    selection_.x2 = right - 3.5f - 0.1f;
    selection_.y2 = bottom - 3.5f - 0.1f;
    services_->SelectAreaCells(area, selection_);
    if (preview) preview->update();
    services_->EnableToolButton(kButtonMergeCells, selection_.cells.size() >= 2);
    services_->EnableToolButton(kButtonSplitCells, false);
    AfterGridEdit();
}

// Shows at most one of the two: the tips come first, and the border confirmation is called only
// when they are off and areasEffective is 0.
void CAreaEditor::AfterGridEdit() {
    if (showModifyTips) {
        services_->ShowModifyTips();
    } else if (!areasEffective) {
        services_->ConfirmBorderDetection();
    }
}

void CAreaEditor::UpdateToolButtons(bool showRotate) {
    if (!services_) return;
    services_->ShowToolButton(kButtonRotateLeft, showRotate);
    services_->ShowToolButton(kButtonRotateRight, showRotate);
    // The rotate buttons are shown or hidden even during a batch, but enabling must wait, or it
    // would undo what SetBusy turned off.
    if (busy) return;
    services_->EnableToolButton(kButtonDeleteGrid, selected_ != nullptr);
    services_->EnableToolButton(kButtonMergeCells, selection_.cells.size() >= 2);
    services_->EnableToolButton(kButtonSplitCells, CanSplit());
}

void CAreaEditor::UpdateCellButtons() {
    if (!services_ || busy) return;
    services_->EnableToolButton(kButtonMergeCells, selection_.area && selection_.cells.size() >= 2);
    services_->EnableToolButton(kButtonSplitCells, CanSplit());
    services_->EnableToolButton(kButtonDeleteGrid, selected_ != nullptr);
}

// Going busy disables the tools and drops the selection and each running drag, so no half-finished
// step goes on afterwards. The flag is set even without services, as the mouse steps test it
// themselves.
void CAreaEditor::SetBusy(bool value) {
    busy = value ? 1 : 0;
    if (!services_) return;
    if (value) {
        DisableAreaTools();
        selected_ = nullptr;
        zone_ = 0;
        areaDrag_ = false;
        drawing_ = false;
        onLine_ = false;
        DropCellSelection();
        return;
    }
    for (int id : kAreaTools) {
        // Deleting needs a selected area, so that button is left to UpdateToolButtons and
        // UpdateCellButtons.
        if (id != kButtonDeleteGrid) services_->EnableToolButton(id, true);
    }
    // The loop has just enabled these two, but they depend on a cell selection, which going busy
    // cleared.
    services_->EnableToolButton(kButtonMergeCells, false);
    services_->EnableToolButton(kButtonSplitCells, false);
}

void CAreaEditor::DisableAreaTools() {
    if (!services_) return;
    for (int id : kAreaTools) services_->EnableToolButton(id, false);
}

void CAreaEditor::DropCellSelection() {
    selection_ = {};
}

// Clears the area pointers and the drag flags together, so no flag outlives the area it speaks of.
// The tool, the busy state and the public switches stay as they are.
void CAreaEditor::ResetAreaEditing() {
    DropCellSelection();
    selected_ = nullptr;
    dragged_ = false;
    tableUnderMouse_ = nullptr;
    areaDrag_ = false;
    zone_ = 0;
    onLine_ = false;
    drawing_ = false;
}

// Compares addresses without reading the area. The three pointers are tested one by one because
// they can differ: a right press on an image selects it while tableUnderMouse_ stays on a table.
// Flags that only make sense with a pointer are cleared along with it.
void CAreaEditor::ForgetArea(const CMarkedArea* area) {
    if (!area) return;
    if (selected_ == area) {
        selected_ = nullptr;
        areaDrag_ = false;
        zone_ = 0;
    }
    if (tableUnderMouse_ == area) {
        tableUnderMouse_ = nullptr;
        onLine_ = false;
    }
    if (selection_.area == area) DropCellSelection();
}
