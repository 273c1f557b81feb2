/*
 * Decides when two cell formats count as equal and gives equal ones a shared position.
 * StyleIndexOf grows the pool one distinct format at a time; IndexStylePool then splits it into
 * lists of number formats, fills and borders. Both rest on one linear search that only appends, so
 * positions already handed out stay valid.
 */
#include "writers/xlsx/cell_model.h"

#include <cmath>

#include "layout/cell_borders.h"

namespace nsPDFData {

namespace {

constexpr double kColourTolerance = 1e-10;

// False for NaN, so a fill holding one matches nothing, not even itself, and is appended anew on
// each search.
bool Near(double a, double b) {
    return std::fabs(a - b) < kColourTolerance;
}

FillColour AsColour(const CellSide& side) {
    return {side.red, side.green, side.blue, side.value};
}

template <typename T, typename Same>
int32_t FindOrAppend(std::vector<T>& list, const T& value, Same same) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (same(list[i], value)) return static_cast<int32_t>(i);
    }
    list.push_back(value);
    return static_cast<int32_t>(list.size() - 1);
}

}  // namespace

bool SameFill(const CCellFillAttr& a, const CCellFillAttr& b) {
    return Near(a.red, b.red) && Near(a.green, b.green) && Near(a.blue, b.blue) &&
           Near(a.value, b.value) && a.patternKind == b.patternKind;
}

bool SameBorder(const CCellBorderAttr& a, const CCellBorderAttr& b) {
    const bool leftSame = Near(a.left.red, b.left.red) && Near(a.left.green, b.left.green) &&
                          Near(a.left.blue, b.left.blue) && Near(a.left.value, b.left.value);
    return leftSame && IsSameColor(AsColour(a.right), AsColour(b.right)) &&
           IsSameColor(AsColour(a.top), AsColour(b.top)) &&
           IsSameColor(AsColour(a.bottom), AsColour(b.bottom)) && a.leftStyle == b.leftStyle &&
           a.rightStyle == b.rightStyle && a.topStyle == b.topStyle &&
           a.bottomStyle == b.bottomStyle;
}

// numFmtCode plays no part: formats with different codes stay apart only if their numFmtId differ.
bool SameFormat(const CCellFmt& a, const CCellFmt& b) {
    return SameFill(a.fill, b.fill) && SameBorder(a.border, b.border) &&
           a.alignment.horizontal == b.alignment.horizontal &&
           a.alignment.vertical == b.alignment.vertical &&
           a.alignment.wrapText == b.alignment.wrapText && a.numFmtId == b.numFmtId;
}

// Only the mark of `a` is read, so all pieces in one sort need the same sortByRight for a
// consistent order.
bool SortCellBefore(const CSortCell& a, const CSortCell& b) {
    if (a.sortByRight == 0) return a.item->y + a.item->h < b.item->y + b.item->h;
    return a.item->x + a.item->w < b.item->x + b.item->w;
}

int32_t StyleIndexOf(const CCellFmt& format, StylePool& pool) {
    return FindOrAppend(pool, format, SameFormat) + 2;
}

// Starting from empty `entries`, entry i describes the format that StyleIndexOf numbered i + 2.
// Values already in the three lists keep their positions and are reused.
int32_t IndexStylePool(const StylePool& pool, std::vector<int32_t>& numFmts,
                       std::vector<CCellFillAttr>& fills, std::vector<CCellBorderAttr>& borders,
                       std::vector<StyleEntry>& entries) {
    for (const CCellFmt& format : pool) {
        StyleEntry entry;
        entry.numFmt =
            FindOrAppend(numFmts, format.numFmtId, [](int32_t a, int32_t b) { return a == b; });
        entry.fill = FindOrAppend(fills, format.fill, SameFill);
        entry.border = FindOrAppend(borders, format.border, SameBorder);
        entries.push_back(entry);
    }
    return static_cast<int32_t>(pool.size());
}

}  // namespace nsPDFData
