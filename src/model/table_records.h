#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "model/page_records.h"

namespace nsPDFData {

class CTextBase;
class CLogicTable;

enum BorderSide { kSideLeft = 0, kSideRight = 1, kSideTop = 2, kSideBottom = 3 };

// Colour and line value of one border side.
struct BorderColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double lineValue = 0;
};

// The four borders of a cell, in the order left, right, top, bottom.
struct CellBorders {
    std::array<BorderColor, 4> sides{};
    std::array<int32_t, 4> styles{};  // DashStyle codes
    std::array<float, 4> widths{};
};

void ClearCellBorders(CellBorders& borders);
CellBorders& CopyCellBorders(CellBorders& dest, const CellBorders& src);

// One (possibly merged) cell of a table; rows and columns count from 1, inclusive.
struct LogicTableCell {
    CTextBase* content = nullptr;  // owned
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    CellBorders borders;
    double fillRed = 0;
    double fillGreen = 0;
    double fillBlue = 0;
    double fillValue = 0;

    LogicTableCell() = default;
    // Copies the span, borders and fill; the copy has no content.
    LogicTableCell(const LogicTableCell& src);
    LogicTableCell& operator=(const LogicTableCell&) = delete;
    ~LogicTableCell();
};

enum MarkedAreaKind : int32_t { kAreaTable = 1, kAreaImage = 2 };

// A table or image area marked on a page by the user or by detection.
struct CMarkedArea {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    int32_t page = -1;
    int32_t kind = kAreaTable;
    std::list<PageGraphic*> horizontalLines;  // owned, sorted by y
    std::list<PageGraphic*> verticalLines;    // owned, sorted by x
    std::list<PageGraphic*> nearHorizontal;   // page pieces, not owned
    std::list<PageGraphic*> nearVertical;     // page pieces, not owned
    PageGraphic* leftLine = nullptr;
    PageGraphic* topLine = nullptr;
    PageGraphic* rightLine = nullptr;
    PageGraphic* bottomLine = nullptr;
    CLogicTable* table = nullptr;  // owned

    CMarkedArea() = default;
    CMarkedArea(const CMarkedArea&) = delete;
    CMarkedArea& operator=(const CMarkedArea&) = delete;
    ~CMarkedArea();

    // A copy for the same page: rectangle, page, kind and grid lines; no table.
    static CMarkedArea* CopyFrom(const CMarkedArea& src);
    // A copy for another page, with a copy of the source's table (cells without content).
    static CMarkedArea* CopyToPage(const CMarkedArea& src, int32_t page);
    // Exchanges everything with `other`: an area takes the result of an analysis of its copy.
    void Swap(CMarkedArea& other);

private:
    void CopyGridLines(const CMarkedArea& src);
};

void DeleteMarkedArea(CMarkedArea* area);

}  // namespace nsPDFData
