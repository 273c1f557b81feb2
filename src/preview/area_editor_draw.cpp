// Drawing the marked areas of a page over the page view: outlines and fills, grid lines and
// their ruling segments, the selected area's handles, the rubber band, the guide of the table
// under the mouse and the selected cells; and the context menu's checks and greyed items.

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "model/text_items.h"
#include "preview/area_editor.h"
#include "preview/preview_menu.h"

using nsPDFData::CMarkedArea;

namespace {

// The fourth number is the opacity out of 255. Fills at 25 are about a tenth opaque, so the page
// stays readable beneath them, while outlines at 255 cover it.
const QColor kImagePen(128, 0, 128, 255);
const QColor kTablePen(0, 0, 255, 255);
const QColor kGridPen(0, 0, 204, 51);
const QColor kRingPen(76, 76, 76, 255);
const QColor kGuidePen(0, 76, 128, 255);
const QColor kImageFill(128, 0, 128, 25);
const QColor kTableFill(0, 76, 128, 25);
const QColor kCellsFill(0, 51, 102, 82);
const QColor kDotFill(236, 236, 236, 255);

QPoint ToQ(ViewPoint p) {
    return {p.x, p.y};
}

void Line(QPainter& painter, const QColor& colour, QPoint a, QPoint b) {
    painter.setPen(QPen(colour, 1));
    painter.drawLine(a, b);
}

}  // namespace

// Maps two opposite corners and sorts them, because on a rotated page the mapped corners can
// change places. A QRect built from two points includes both, so corners at 10 and 50 give a width
// of 41; the callers allow for that extra pixel.
QRect CAreaEditor::ViewRect(float x, float y, float w, float h, int page) {
    const ViewPoint a = services_->PageToView({x, y}, page);
    const ViewPoint b = services_->PageToView({x + w, y + h}, page);
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// Paints in layers: the areas, the rubber band, the guide, and last the cell selection, so later
// ones lie on top. It works from the state the mouse steps left behind and changes none of it.
void CAreaEditor::DrawPageAreas(QImage& view, const std::vector<CMarkedArea*>& areas, int page,
                                int rotation) {
    if (!services_ || view.isNull()) return;
    QPainter painter(&view);
    for (const CMarkedArea* area : areas) DrawArea(painter, *area, page, area == selected_);
    // Before the first drag step the new area has no size, so a plain press shows no band.
    if (drawing_ && dragged_ && newArea_.page == page) DrawArea(painter, newArea_, page, false);
    // DrawGuide uses tableUnderMouse_ without testing it, so this check must come first.
    if (tableUnderMouse_ && tableUnderMouse_->page == page) DrawGuide(painter, page, rotation);
    DrawSelection(painter, page);
}

// Draws the outline and fill, then for a table its grid, then the handles if asked. The rubber
// band comes through here as well, without handles.
void CAreaEditor::DrawArea(QPainter& painter, const CMarkedArea& area, int page, bool handles) {
    const QRect r = ViewRect(area.x, area.y, area.w, area.h, page);
    const int left = r.left();
    const int top = r.top();
    // The last pixel inside the rectangle: a left of 10 and a width of 41 give 50.
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    const bool image = area.kind == nsPDFData::kAreaImage;
    const QColor& pen = image ? kImagePen : kTablePen;
    Line(painter, pen, {left, top}, {right, top});
    Line(painter, pen, {right, top}, {right, bottom});
    Line(painter, pen, {right, bottom}, {left, bottom});
    Line(painter, pen, {left, bottom}, {left, top});
    painter.fillRect(QRect(left, top, right - left, bottom - top), image ? kImageFill : kTableFill);
    // An area without a table yet shows only its outline and fill.
    if (!image && area.table) {
        const auto& rows = area.table->rowEdges;
        // The first and last edges are the border, already drawn above. Four edges draw numbers 1
        // and 2. Writing the test as i + 1 keeps an empty list from wrapping below zero.
        for (size_t i = 1; i + 1 < rows.size(); ++i) {
            const float y = rows[i];
            // A pale line crosses the whole area at each edge; the loop below draws over it in
            // full colour where the page has a ruling line.
            Line(painter, kGridPen, ToQ(services_->PageToView({area.x, y}, page)),
                 ToQ(services_->PageToView({area.x + area.w, y}, page)));
            // The list must be sorted by y, since the loop stops at the first line past the band.
            // For an edge at 200, lines from 196.5 to 203.5 count. Each is drawn at the edge's
            // height and not its own, so pieces that differ slightly still line up.
            for (const nsPDFData::PageGraphic* line : area.horizontalLines) {
                if (line->y < y - kAreaLineBand) continue;
                if (line->y > y + kAreaLineBand) break;
                Line(painter, kTablePen, ToQ(services_->PageToView({line->x, y}, page)),
                     ToQ(services_->PageToView({line->x + line->w, y}, page)));
            }
        }
        const auto& columns = area.table->columnEdges;
        for (size_t i = 1; i + 1 < columns.size(); ++i) {
            const float x = columns[i];
            Line(painter, kGridPen, ToQ(services_->PageToView({x, area.y}, page)),
                 ToQ(services_->PageToView({x, area.y + area.h}, page)));
            // The same for columns, so this list must be sorted by x.
            for (const nsPDFData::PageGraphic* line : area.verticalLines) {
                if (line->x < x - kAreaLineBand) continue;
                if (line->x > x + kAreaLineBand) break;
                Line(painter, kTablePen, ToQ(services_->PageToView({x, line->y}, page)),
                     ToQ(services_->PageToView({x, line->y + line->h}, page)));
            }
        }
    }
    if (!handles) return;
    const int cx = left + (right - left) / 2;
    const int cy = top + (bottom - top) / 2;
    // One ring for each resize zone of HitTestZone: the four corners, then the middles of the four
    // sides. Each is given by its top left pixel, which is why the offsets are about half the
    // ring's size of 6.
    const QPoint rings[] = {{left - 3, top - 3},     {left - 3, bottom - 4}, {right - 4, top - 3},
                            {right - 4, bottom - 4}, {left - 3, cy - 4},     {cx - 3, top - 3},
                            {right - 4, cy - 3},     {cx - 3, bottom - 4}};
    for (const QPoint& ring : rings) {
        painter.setPen(QPen(kRingPen, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRect(ring, QSize(6, 6)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kDotFill);
        // The dot is 4 pixels wide and sits one pixel inside the ring, which puts both on the same
        // centre.
        painter.drawEllipse(QRect(ring + QPoint(1, 1), QSize(4, 4)));
    }
    // The painter is shared with whatever is drawn next, so the dot's brush must not stay set.
    painter.setBrush(Qt::NoBrush);
}

// Draws one of two guides: a dashed line where an add tool would put a new line, or a solid one
// that follows a line being dragged. Both are worked out in page coordinates and mapped back to
// the view.
void CAreaEditor::DrawGuide(QPainter& painter, int page, int rotation) {
    const CMarkedArea& area = *tableUnderMouse_;
    const bool turned = rotation == 90 || rotation == 270;
    // Over an existing line the add tools remove it, so no guide for a new line is shown there.
    if ((tool == kAddRow || tool == kAddColumn) && !onLine_) {
        const PreviewPoint unit =
            services_->ViewToPage({float(hover_.x()), float(hover_.y())}, page);
        // LineToolPress applies the same band test, so the guide appears only where a press would
        // add a line.
        if (services_->PageFromPoint({float(hover_.x()), float(hover_.y())}) != page ||
            !InAddBand(area, unit, rotation))
            return;
        const bool screenHorizontal = tool == kAddRow;
        // On a turned page the axes swap. The row tool at 90 degrees gives false here, so the
        // guide runs along the page's height, which lies across the screen.
        const bool pageRows = screenHorizontal != turned;
        QPoint a = pageRows ? ToQ(services_->PageToView({area.x, unit.y}, page))
                            : ToQ(services_->PageToView({unit.x, area.y}, page));
        QPoint b = pageRows ? ToQ(services_->PageToView({area.x + area.w, unit.y}, page))
                            : ToQ(services_->PageToView({unit.x, area.y + area.h}, page));
        // Going to page units and back can round to a neighbouring pixel, so the guide is set to
        // the mouse's own row or column.
        if (screenHorizontal) {
            a.setY(hover_.y());
            b.setY(hover_.y());
        } else {
            a.setX(hover_.x());
            b.setX(hover_.x());
        }
        QPen pen(kGuidePen, 1);
        // Dashes are measured in pen widths; with a pen of 1 that is 3 pixels drawn and 2 left
        // out.
        pen.setDashPattern({3, 2});
        painter.setPen(pen);
        painter.drawLine(a, b);
        return;
    }
    // lineDrag_ holds a position of this drag only after OnDrag has run, hence the test of
    // dragged_.
    if ((tool == kDrawTable || tool == kDrawImage) && onLine_ && dragged_) {
        const PreviewPoint unit =
            services_->ViewToPage({float(lineDrag_.x()), float(lineDrag_.y())}, page);
        QPoint a;
        QPoint b;
        if (movingRowEdge_) {
            // Outside the table the guide disappears, though the drag goes on.
            if (unit.y < area.y || unit.y > area.y + area.h) return;
            a = ToQ(services_->PageToView({area.x, unit.y}, page));
            b = ToQ(services_->PageToView({area.x + area.w, unit.y}, page));
        } else {
            if (unit.x < area.x || unit.x > area.x + area.w) return;
            a = ToQ(services_->PageToView({unit.x, area.y}, page));
            b = ToQ(services_->PageToView({unit.x, area.y + area.h}, page));
        }
        Line(painter, kTablePen, a, b);
    }
}

void CAreaEditor::DrawSelection(QPainter& painter, int page) {
    const CMarkedArea* area = selection_.area;
    if (!area || area->page != page || !area->table) return;
    const auto& rows = area->table->rowEdges;
    const auto& columns = area->table->columnEdges;
    const int fr = selection_.firstRow;
    const int fc = selection_.firstColumn;
    const int lr = selection_.lastRow;
    const int lc = selection_.lastColumn;
    // Rows and columns count from 1 and serve as edge indexes below, so a range that is empty or
    // no longer fits the grid is left undrawn.
    if (fr < 1 || fc < 1 || lr < fr || lc < fc || size_t(lr) >= rows.size() ||
        size_t(lc) >= columns.size())
        return;
    // Columns 2 to 3 reach from edge 1 to edge 3: the edge before the first column and the edge
    // after the last.
    const float x0 = float(int(columns[size_t(fc - 1)]));
    const float y0 = float(int(rows[size_t(fr - 1)]));
    const float x1 = float(int(columns[size_t(lc)]));
    const float y1 = float(int(rows[size_t(lr)]));
    const QRect r = ViewRect(x0, y0, x1 - x0, y1 - y0, page);
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), kCellsFill);
}

// Mostly takes things away: checks are only cleared, so the menu must arrive with them set, and
// apart from splitting and merging, items are only disabled. Commands that the menu lacks are
// skipped.
void CAreaEditor::PrepareContextMenu(QMenu& menu, bool fileSelected, bool autoDetection) {
    auto action = [&menu](int id) { return FindMenuCommand(menu, id); };
    auto enable = [&](int id, bool on) {
        if (QAction* a = action(id)) a->setEnabled(on);
    };
    auto uncheck = [&](int id) {
        if (QAction* a = action(id)) a->setChecked(false);
    };
    enable(kCmdSplitCell, CanSplit());
    enable(kCmdMergeCells, selection_.area && selection_.cells.size() >= 2);
    // Clears one of the two opposite items and leaves the other's check. With no file selected,
    // the enabling item keeps it.
    if (!fileSelected || autoDetection) {
        uncheck(kCmdDisableAutoDetection);
    } else {
        uncheck(kCmdEnableAutoDetection);
    }
    if (!selected_) {
        for (int id : {kCmdRemoveSelectedArea, kCmdAnalyzeSelectedByBorder,
                       kCmdAnalyzeSelectedByStructure, kCmdAnalyzeSelectedByData})
            enable(id, false);
    }
    // The order must follow the Tool values, since entry i belongs to tool i + 1: entry 0 is
    // kDrawTable and entry 4 is kDeleteLine.
    const int tools[] = {kCmdEditTableArea, kCmdMarkImageArea, kCmdAddHorizontalLine,
                         kCmdAddVerticalLine, kCmdRemoveTableLine};
    for (int i = 0; i < 5; ++i) {
        if (tool != i + 1) uncheck(tools[i]);
    }
    // A running batch reads the areas, rotations and detection switches: none may change.
    if (busy) {
        // Comes last so that it overrules the enabling of split and merge above. Each action
        // carries its command number as data.
        for (QAction* a : AllMenuCommands(menu)) {
            if (ChangesAreas(a->data().toInt())) a->setEnabled(false);
        }
    }
}
