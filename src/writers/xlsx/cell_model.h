#pragma once

// The cell model of the structure-mode spreadsheet writer: a grid of slots, the visible cells
// that own them, the pieces being clustered, and the cell formats pooled per job.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace nsPDFData {

// Colour components are fractions 0..1 here.
class CCellFillAttr {
public:
    double red = 0;
    double green = 0;
    double blue = 0;
    double value = 1.0;
    int32_t patternKind = 0;  // 0 none, 1 gray125, 2 solid

    virtual ~CCellFillAttr() = default;
};

struct CellSide {
    double red = 0;
    double green = 0;
    double blue = 0;
    double value = 1.0;
};

class CCellBorderAttr {
public:
    CellSide left;
    CellSide right;
    CellSide top;
    CellSide bottom;
    int32_t leftStyle = 0;  // -1 writes a side without a line
    int32_t rightStyle = 0;
    int32_t topStyle = 0;
    int32_t bottomStyle = 0;

    virtual ~CCellBorderAttr() = default;
};

class CCellAlignment {
public:
    int32_t horizontal = 0;  // 0 left, 1 center, 2 right
    int32_t vertical = 0;    // 0 top, 1 center, 2 bottom
    bool wrapText = false;

    virtual ~CCellAlignment() = default;
};

class CCellFmt {
public:
    FontAttr font;  // carried, not compared
    CCellFillAttr fill;
    CCellBorderAttr border;
    CCellAlignment alignment;
    int32_t numFmtId = 0;     // 0: the value is text
    std::wstring numFmtCode;  // the custom number format numFmtId names, if any

    virtual ~CCellFmt() = default;
};

bool SameFill(const CCellFillAttr& a, const CCellFillAttr& b);
bool SameBorder(const CCellBorderAttr& a, const CCellBorderAttr& b);
bool SameFormat(const CCellFmt& a, const CCellFmt& b);

class CCellNum {
public:
    int32_t row = 0;  // from 1
    int32_t column = 0;

    virtual ~CCellNum() = default;
};

class CShowCell {
public:
    CTextLine* item = nullptr;  // borrowed
    CCellNum start;
    CCellNum end;
    CCellFmt format;
    int32_t spareIndex = -1;
    std::wstring spareText;

    virtual ~CShowCell() = default;
};

enum SlotIndex : int32_t { kSlotEmpty = -1, kSlotCovered = -2 };

class CExcelCell {
public:
    int32_t showCellIndex = kSlotEmpty;  // 1-based into showCells, or a SlotIndex
    bool skip = false;

    virtual ~CExcelCell() = default;
};

class CSortCell {
public:
    CTextLine* item = nullptr;  // borrowed
    int32_t row = 0;
    int32_t column = 0;
    int32_t sortByRight = 0;
    int32_t alone = 1;

    virtual ~CSortCell() = default;
};

// By item bottom, or by item right once the piece is marked so.
bool SortCellBefore(const CSortCell& a, const CSortCell& b);

class CTable {
public:
    std::vector<float> rowEdges;
    std::vector<float> columnEdges;
    std::vector<std::unique_ptr<CShowCell>> showCells;
    std::vector<std::vector<CExcelCell>> grid;

    virtual ~CTable() = default;

    int32_t RowCount() const { return static_cast<int32_t>(grid.size()); }
    int32_t ColumnCount() const { return grid.empty() ? 0 : static_cast<int32_t>(grid[0].size()); }
};

using StylePool = std::vector<CCellFmt>;

// Pool position of the first equal format plus 2, appending the format when absent.
int32_t StyleIndexOf(const CCellFmt& format, StylePool& pool);

struct StyleEntry {
    int32_t numFmt = 0;  // positions in the lists below
    int32_t fill = 0;
    int32_t border = 0;
};

// One entry per pool format, finding or adding its number format, fill and border in the
// lists. Returns the pool's size.
int32_t IndexStylePool(const StylePool& pool, std::vector<int32_t>& numFmts,
                       std::vector<CCellFillAttr>& fills, std::vector<CCellBorderAttr>& borders,
                       std::vector<StyleEntry>& entries);

}  // namespace nsPDFData
