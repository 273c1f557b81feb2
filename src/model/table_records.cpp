/*
 * Copies, swaps and frees the records of a page's marked areas, their grid lines and table cells.
 * An area owns the lines in its horizontal and vertical lists and its table, while its four frame
 * pointers refer to lines in those lists. Copying therefore makes new lines and points the frame
 * at them, so that source and copy can be destroyed independently.
 */
#include "model/table_records.h"

#include <utility>

#include "model/text_items.h"

namespace nsPDFData {

void ClearCellBorders(CellBorders& borders) {
    borders = CellBorders{};
}

CellBorders& CopyCellBorders(CellBorders& dest, const CellBorders& src) {
    for (size_t side = 0; side < 4; ++side) {
        dest.sides[side] = src.sides[side];
        dest.styles[side] = src.styles[side];
        dest.widths[side] = src.widths[side];
    }
    return dest;
}

// The content is left out of the copy: the destructor deletes it, so two cells holding one pointer
// would free it twice.
LogicTableCell::LogicTableCell(const LogicTableCell& src)
    : firstRow(src.firstRow),
      firstColumn(src.firstColumn),
      lastRow(src.lastRow),
      lastColumn(src.lastColumn),
      fillRed(src.fillRed),
      fillGreen(src.fillGreen),
      fillBlue(src.fillBlue),
      fillValue(src.fillValue) {
    CopyCellBorders(borders, src.borders);
}

LogicTableCell::~LogicTableCell() {
    delete content;
}

namespace {

// A grid line keeps only what the grid needs: its ruling and its look.
PageGraphic* CopyGridLine(const PageGraphic& src) {
    auto* line = new PageGraphic;
    line->stroked = src.stroked;
    line->ruling = src.ruling;
    line->red = src.red;
    line->green = src.green;
    line->blue = src.blue;
    line->lineValue = src.lineValue;
    line->width = src.width;
    return line;
}

// Appends copies in source order and notes which copy stands for each frame line. From lines A, B,
// C with A and C as frame, the new list holds A', B', C', and the outputs become A' and C'. An
// output whose frame line is not met in the list keeps its value.
void CopyLines(const std::list<PageGraphic*>& from, std::list<PageGraphic*>& to,
               const PageGraphic* firstFrame, PageGraphic*& firstCopy,
               const PageGraphic* secondFrame, PageGraphic*& secondCopy) {
    for (const PageGraphic* piece : from) {
        PageGraphic* line = CopyGridLine(*piece);
        to.push_back(line);
        if (piece == firstFrame) {
            firstCopy = line;
        } else if (piece == secondFrame) {
            secondCopy = line;
        }
    }
}

}  // namespace

void CMarkedArea::CopyGridLines(const CMarkedArea& src) {
    // Without horizontal lines there is no grid to copy, whatever the vertical list holds.
    if (src.horizontalLines.empty()) return;
    CopyLines(src.horizontalLines, horizontalLines, src.topLine, topLine, src.bottomLine,
              bottomLine);
    CopyLines(src.verticalLines, verticalLines, src.leftLine, leftLine, src.rightLine, rightLine);
}

// The table and the near lists are not taken over; CopyToPage adds the table.
CMarkedArea* CMarkedArea::CopyFrom(const CMarkedArea& src) {
    auto* area = new CMarkedArea;
    area->x = src.x;
    area->y = src.y;
    area->w = src.w;
    area->h = src.h;
    area->page = src.page;
    area->kind = src.kind;
    area->CopyGridLines(src);
    return area;
}

CMarkedArea* CMarkedArea::CopyToPage(const CMarkedArea& src, int32_t page) {
    CMarkedArea* area = CopyFrom(src);
    area->page = page;
    if (src.table) area->table = new CLogicTable(*src.table);
    return area;
}

void CMarkedArea::Swap(CMarkedArea& other) {
    std::swap(x, other.x);
    std::swap(y, other.y);
    std::swap(w, other.w);
    std::swap(h, other.h);
    std::swap(page, other.page);
    std::swap(kind, other.kind);
    // Swapping lists moves no elements, so the frame pointers swapped below still point into the
    // list their area now owns.
    horizontalLines.swap(other.horizontalLines);
    verticalLines.swap(other.verticalLines);
    nearHorizontal.swap(other.nearHorizontal);
    nearVertical.swap(other.nearVertical);
    std::swap(leftLine, other.leftLine);
    std::swap(topLine, other.topLine);
    std::swap(rightLine, other.rightLine);
    std::swap(bottomLine, other.bottomLine);
    std::swap(table, other.table);
}

// The frame pointers are not deleted, since their lines go with the lists.
CMarkedArea::~CMarkedArea() {
    for (PageGraphic* line : horizontalLines) delete line;
    for (PageGraphic* line : verticalLines) delete line;
    delete table;
}

void DeleteMarkedArea(CMarkedArea* area) {
    delete area;
}

}  // namespace nsPDFData
