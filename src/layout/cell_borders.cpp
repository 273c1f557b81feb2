/*
 * Gives a table cell its borders and fill from what is drawn on the page. SetCellBordersFromLines
 * takes the middle of the cell's box, FindSides looks there for a ruling line near each side,
 * PieceAtX or PieceAtY picks the piece of a joined line to use, and the border setters copy its
 * look into the cell. Borders come before the fill, because SetCellFill measures the interior
 * inwards from their widths.
 */
#include "layout/cell_borders.h"

#include <cmath>

#include "layout/table_grid.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// Both ends are excluded: a span from 10 of length 20 holds 29 but neither 10 nor 30.
bool HoldsStrictly(float start, float length, float at) {
    return start < at && at < start + length;
}

bool VerticalSpanHolds(const PageGraphic& line, float y) {
    return HoldsStrictly(line.ruling.y, line.ruling.h, y);
}

bool HorizontalSpanHolds(const PageGraphic& line, float x) {
    return HoldsStrictly(line.ruling.x, line.ruling.w, x);
}

using SpanTest = bool (*)(const PageGraphic&, float);

// The topmost piece of a joined line at a point: wider or later pieces win.
PageGraphic* PieceAt(PageGraphic* line, float at, SpanTest holds) {
    if (line->ruling.pieces.empty()) return line;
    PageGraphic* choice = holds(*line, at) ? line : nullptr;
    for (PageGraphic* piece : line->ruling.pieces) {
        if (!holds(*piece, at)) continue;
        // Each piece is compared with the current choice only, so list order counts: a wider but
        // earlier-drawn piece takes over, and a narrower one drawn after that piece can take over
        // again.
        if (!choice || piece->width > choice->width || piece->stamp > choice->stamp) {
            choice = piece;
        }
    }
    // Falls back to the joined line when no span holds the point, so a line passed in never yields
    // null.
    return choice ? choice : line;
}

void SetSide(const PageGraphic& line, LogicTableCell& cell, float at, SpanTest holds,
             BorderSide side) {
    const PageGraphic* piece = &line;
    for (const PageGraphic* joined : line.ruling.pieces) {
        if (holds(*joined, at)) {
            piece = joined;
            break;
        }
    }
    cell.borders.styles[side] = piece->dashStyle;
    // An unstroked piece still sets style and width, but the side keeps the colour it had.
    if (piece->stroked) {
        cell.borders.sides[side] = {piece->red, piece->green, piece->blue, piece->lineValue};
    }
    cell.borders.widths[side] = piece->width;
}

struct SideLines {
    PageGraphic* first = nullptr;   // left or top
    PageGraphic* second = nullptr;  // right or bottom
};

// The lines on the cell's two sides across `mid`. Written for vertical lines (left and right
// sides at height `mid`); horizontal ones and the cell are transposed.
SideLines FindSides(const LineList& lines, bool horizontal, const RectF& cellBox, float mid) {
    SideLines found;
    const RectF cell = horizontal ? Transposed(cellBox) : cellBox;
    const float left = cell.x, right = cell.x + cell.w;
    for (PageGraphic* line : lines) {
        const RectF box = horizontal ? Transposed(LineBox(*line)) : LineBox(*line);
        if (box.x + box.w < left - 3) continue;
        // Ending the loop here relies on the lines being sorted by left edge, or by top edge for
        // horizontal ones. For a cell from 100 to 200, a line at 203 can still be the right side
        // and one at 204 stops the search.
        if (box.x > right + 3) break;
        if (!(box.y < mid && mid < box.y + box.h)) continue;
        if (std::fabs(box.x - left) <= 3) {
            // The line itself is not transposed, only its box, so a horizontal line is asked for
            // its piece by x.
            found.first = horizontal ? PieceAtX(line, mid) : PieceAtY(line, mid);
        } else if (std::fabs(box.x - right) <= 3) {
            found.second = horizontal ? PieceAtX(line, mid) : PieceAtY(line, mid);
        }
        if (found.first && found.second) break;
    }
    return found;
}

}  // namespace

PageGraphic* PieceAtY(PageGraphic* line, float y) {
    return PieceAt(line, y, VerticalSpanHolds);
}

PageGraphic* PieceAtX(PageGraphic* line, float x) {
    return PieceAt(line, x, HorizontalSpanHolds);
}

void SetLeftBorder(const PageGraphic& line, LogicTableCell& cell, float y) {
    SetSide(line, cell, y, VerticalSpanHolds, kSideLeft);
}

void SetRightBorder(const PageGraphic& line, LogicTableCell& cell, float y) {
    SetSide(line, cell, y, VerticalSpanHolds, kSideRight);
}

void SetTopBorder(const PageGraphic& line, LogicTableCell& cell, float x) {
    SetSide(line, cell, x, HorizontalSpanHolds, kSideTop);
}

void SetBottomBorder(const PageGraphic& line, LogicTableCell& cell, float x) {
    SetSide(line, cell, x, HorizontalSpanHolds, kSideBottom);
}

void SetCellBordersFromLines(const CLogicTable& table, LogicTableCell& cell,
                             const CMarkedArea& area, const GroupList& boxCandidates,
                             const FillBitmap* bitmap, const ColourTable& colours) {
    if (!CellInGrid(table, cell)) return;
    const RectF rect = CellRect(table, cell);
    const float midX = rect.x + rect.w * 0.5f, midY = rect.y + rect.h * 0.5f;
    const SideLines columns = FindSides(area.nearVertical, false, rect, midY);
    // A side with no line found keeps the border the cell already had.
    if (columns.first) SetLeftBorder(*columns.first, cell, midY);
    if (columns.second) SetRightBorder(*columns.second, cell, midY);
    const SideLines rows = FindSides(area.nearHorizontal, true, rect, midX);
    if (rows.first) SetTopBorder(*rows.first, cell, midX);
    if (rows.second) SetBottomBorder(*rows.second, cell, midX);
    if (!bitmap || table.rowEdges.empty() || table.columnEdges.empty()) return;
    // The outermost edges bound the whole table; SetCellFill needs them to leave boxes reaching
    // out of the table as drawings.
    const RectF grid{table.columnEdges.front(), table.rowEdges.front(),
                     table.columnEdges.back() - table.columnEdges.front(),
                     table.rowEdges.back() - table.rowEdges.front()};
    SetCellFill(cell, rect, grid, boxCandidates, *bitmap, colours);
}

}  // namespace nsPDFData
