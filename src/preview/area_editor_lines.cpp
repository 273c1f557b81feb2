// The line tools of the area editor and the hover step with its cursors. On a page turned by
// 90 or 270 degrees a screen-horizontal line is page-vertical, so the tools swap their axes.

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "preview/area_editor.h"

using nsPDFData::CMarkedArea;

namespace {

// The four borders of an area: its border lines where it has them, else its rectangle.
float TopOf(const CMarkedArea& a) {
    return a.topLine ? a.topLine->y : a.y;
}
float BottomOf(const CMarkedArea& a) {
    return a.bottomLine ? a.bottomLine->y : a.y + a.h;
}
float LeftOf(const CMarkedArea& a) {
    return a.leftLine ? a.leftLine->x : a.x;
}
float RightOf(const CMarkedArea& a) {
    return a.rightLine ? a.rightLine->x : a.x + a.w;
}

// The zone cursors of a turned page.
constexpr int kTurnedZone[10] = {0, 3, 4, 1, 2, 5, 8, 9, 6, 7};

// A black cross with its hot spot in the middle, for removing a line.
QCursor RemoveCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is made into a cursor. The strokes
        // run from 9 to 21, so they cross at 15, the hot spot.
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(9, 9, 21, 21);
        painter.drawLine(21, 9, 9, 21);
    }
    return QCursor(pixmap, 15, 15);
}

}  // namespace

bool CAreaEditor::InAddBand(const CMarkedArea& area, PreviewPoint unit, int rotation) const {
    const bool rows = (tool == kAddRow) != TurnedByAQuarter(rotation);
    if (rows)
        return TopOf(area) + kAreaLineBand <= unit.y && unit.y <= BottomOf(area) - kAreaLineBand;
    return LeftOf(area) + kAreaLineBand <= unit.x && unit.x <= RightOf(area) - kAreaLineBand;
}

// Works on the table that OnLButtonDown has just stored and returns whether a line changed. The
// add tools act as a switch: on an existing line they remove it, elsewhere in the band they add
// one.
bool CAreaEditor::LineToolPress(PreviewPoint unit, int page) {
    CMarkedArea* area = tableUnderMouse_;
    if (!area) return false;
    const int rotation = services_->GetPageRotation(page);
    const bool turned = TurnedByAQuarter(rotation);
    bool changed = false;
    if (tool == kDeleteLine) {
        const int row = services_->HitTestRowLine(area, unit.x, unit.y);
        const int column = services_->HitTestColumnLine(area, unit.x, unit.y);
        // At a crossing only one line goes, the one that is vertical on the screen. With row 2 and
        // column 3 both hit, an upright page loses column 3 and a turned page row 2.
        if (turned && row > 0) {
            services_->RemoveRowLine(area, row);
        } else if (column > 0) {
            services_->RemoveColumnLine(area, column);
        } else if (row > 0) {
            services_->RemoveRowLine(area, row);
        }
        changed = row > 0 || column > 0;
    } else if ((tool == kAddRow) != turned) {
        // Page rows are edited by the row tool on an upright page and by the column tool on a
        // turned one.
        const int row = services_->HitTestRowLine(area, unit.x, unit.y);
        if (row > 0) {
            services_->RemoveRowLine(area, row);
            changed = true;
        } else if (InAddBand(*area, unit, rotation)) {
            // The line is passed as a rectangle 1 unit high across the whole width of the area; a
            // column line below is 1 unit wide and as high as the area.
            services_->AddTableLine(area, area->x, unit.y, area->w, 1);
            changed = true;
        }
    } else {
        const int column = services_->HitTestColumnLine(area, unit.x, unit.y);
        if (column > 0) {
            services_->RemoveColumnLine(area, column);
            changed = true;
        } else if (InAddBand(*area, unit, rotation)) {
            services_->AddTableLine(area, unit.x, area->y, 1, area->h);
            changed = true;
        }
    }
    if (changed) AfterLineEdit(area);
    return changed;
}

void CAreaEditor::AfterLineEdit(CMarkedArea* area) {
    // The grid is rebuilt first, then the selection is dropped because its numbers belong to the
    // old grid, and only then may a message appear.
    services_->RebuildAreaTable(area);
    DropCellSelection();
    AfterGridEdit();
}

// Updates the table under the mouse, the guide's position and the cursor. It must not run during a
// line drag, because it clears onLine_, which OnDrag and OnLButtonUp need to go on moving the
// line.
bool CAreaEditor::OnHover(QPoint point, QWidget* preview) {
    if (!services_) return false;
    const PreviewPoint view{float(point.x()), float(point.y())};
    const int page = services_->PageFromPoint(view);
    if (page < 1) return false;
    const PreviewPoint unit = services_->ViewToPage(view, page);
    hover_ = point;
    onLine_ = false;
    CMarkedArea* hit = HitTestAreas(page, unit);
    CMarkedArea* table = hit && hit->kind == nsPDFData::kAreaTable ? hit : nullptr;
    bool repaint = table != tableUnderMouse_;
    tableUnderMouse_ = table;
    const int rotation = services_->GetPageRotation(page);
    int cursor = kCursorArrow;
    if (tool == kAddRow || tool == kAddColumn) {
        repaint = true;  // the guide follows the mouse
        // Assumes that no line can be added, and the tests below change the cursor to removing or
        // adding where the tool would work.
        cursor = kCursorNoEntry;
        if (table) {
            const bool rows = (tool == kAddRow) != TurnedByAQuarter(rotation);
            const int edge = rows ? services_->HitTestRowLine(table, unit.x, unit.y)
                                  : services_->HitTestColumnLine(table, unit.x, unit.y);
            if (edge > 0) {
                cursor = kCursorRemove;
                // Also tells DrawGuide to leave out the dashed line.
                onLine_ = true;
            } else if (InAddBand(*table, unit, rotation)) {
                cursor = kCursorHand;
            }
        }
    } else if (tool == kDeleteLine) {
        if (table && (services_->HitTestColumnLine(table, unit.x, unit.y) > 0 ||
                      services_->HitTestRowLine(table, unit.x, unit.y) > 0)) {
            cursor = kCursorRemove;
            onLine_ = true;
            repaint = true;
        }
    } else if (hit) {
        const PreviewPoint grab = grab_;
        const PreviewPoint anchor = anchor_;
        const int zone = HitTestZone(*hit, unit);
        grab_ = grab;  // a hover changes no drag
        anchor_ = anchor;
        const bool turned = TurnedByAQuarter(rotation);
        // Zone numbers double as cursor indexes. On a turned page the left edge, zone 2, lies
        // along the top or bottom of the screen, so the table gives 4, the up and down cursor.
        if (zone != 0 && zone != 5) {
            cursor = turned ? kTurnedZone[zone] : zone;
        } else if (zone == 5 && table) {
            const int column = services_->HitTestColumnLine(table, unit.x, unit.y);
            const int row = services_->HitTestRowLine(table, unit.x, unit.y);
            // Follows the choice OnLButtonDown makes at a crossing: the screen-vertical line wins
            // and shows the sideways cursor 2. A screen-horizontal line alone shows 4.
            if (!turned && column > 0) {
                cursor = 2;
            } else if (turned && row > 0) {
                cursor = 2;
            } else if (column > 0 || row > 0) {
                cursor = 4;
            }
            onLine_ = column > 0 || row > 0;
        } else if (zone == 5) {
            cursor = kCursorMove;
        }
    } else {
        // Over a free part of the page, where a press would start a new area.
        cursor = kCursorCross;
    }
    SetCursor(preview, cursor);
    return repaint;
}

void CAreaEditor::SetCursor(QWidget* preview, int index) {
    // Recorded before the widget is tested, so CursorIndex is right even without one.
    cursor_ = index;
    if (!preview) return;
    // Indexed by the cursor number, so the order must follow PreviewCursor and the zones: entry 2
    // sizes sideways, entry 4 up and down, and entry 12 is the last.
    static const Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,  Qt::SizeAllCursor,   Qt::SizeVerCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,  Qt::SizeFDiagCursor, Qt::CrossCursor,   Qt::PointingHandCursor,
        Qt::ForbiddenCursor};
    if (index == kCursorRemove) {
        // Built on first use and then kept, since a QPixmap needs the running application and the
        // cross need be painted only once.
        static const QCursor remove = RemoveCursor();
        preview->setCursor(remove);
    } else if (index >= 0 && index <= kCursorNoEntry) {
        preview->setCursor(kShapes[index]);
    }
}
