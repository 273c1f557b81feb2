// Cell fills: a map of the page's painted boxes and the one colour under a cell.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "layout/cell_borders.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// Far beyond any real page (8192 x 8192 points), small enough to allocate.
constexpr double kMaxMapPoints = 8192.0 * 8192.0;

// The smallest int not below the value, held inside the int range.
int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

struct Span {
    int begin = 0;
    int end = 0;  // exclusive
    bool Empty() const { return end <= begin; }
};

// Integer points from the integer part of (start + int(border) + 4) to below
// (end - int(border) - 4).
Span InteriorSpan(float start, float startBorder, float end, float endBorder) {
    Span span;
    span.begin = TruncateToInt(start + TruncateToInt(startBorder) + 4.0);
    span.end = CeilToInt(static_cast<double>(end) - TruncateToInt(endBorder) - 4.0);
    return span;
}

// The colour painted under a cell's interior: its index (0 for none) and whether it covers all
// of it.
struct Interior {
    int colour = 0;
    bool whole = false;
};

// The colour index painted over most of the interior. A mark inside the cell (an icon, a sort
// mark) does not take away the fill it stands on.
Interior InteriorColour(const FillBitmap& bitmap, const Span& rows, const Span& columns) {
    // Points off the page were never painted.
    if (rows.begin < 0 || columns.begin < 0 || rows.end > bitmap.height ||
        columns.end > bitmap.width) {
        return {};
    }
    // Counted by runs of one colour along each row: a cell is mostly one or two colours.
    std::unordered_map<uint16_t, int64_t> counts;
    for (int y = rows.begin; y < rows.end; ++y) {
        int x = columns.begin;
        while (x < columns.end) {
            const uint16_t colour = bitmap.At(x, y);
            const int start = x;
            while (x < columns.end && bitmap.At(x, y) == colour) ++x;
            counts[colour] += x - start;
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second || (a.second == b.second && a.first > b.first);
        });
    const int64_t area =
        static_cast<int64_t>(rows.end - rows.begin) * (columns.end - columns.begin);
    if (most->first == 0 || most->first == FillBitmap::kUnknownColour) return {};
    if (2 * most->second <= area) return {};
    return {most->first, most->second == area};
}

// A box of the cell's colour that lies within the table (a cell's fill may reach under half of
// the table's outer rule): the cell's shade paints it again. A box of another colour, or one
// reaching out of the table (a header row of fills above a ruled body, whose lower edge lies
// under the body's top rule), stays a drawing: nothing else would paint it.
bool ShadeStandsFor(const PageGraphicGroup& box, const RectF& table, const FillColour& shade) {
    if (!IsSameColor({box.red, box.green, box.blue, box.lineValue}, shade)) return false;
    constexpr float kReach = 2;
    return box.x >= table.x - kReach && box.y >= table.y - kReach &&
           box.x + box.w <= table.x + table.w + kReach &&
           box.y + box.h <= table.y + table.h + kReach;
}

void MarkBoxesUnder(const RectF& rect, const RectF& table, const FillColour& shade,
                    const GroupList& boxCandidates) {
    for (PageGraphicGroup* group : boxCandidates) {
        if (group->y + group->h < rect.y) continue;
        if (group->y > rect.y + rect.h) break;
        const RectF overlap = RectIntersection(RectOf(*group), rect);
        if (overlap.w > 0 && overlap.h > 0 && ShadeStandsFor(*group, table, shade)) {
            group->decoration = true;
        }
    }
}

void PaintBox(FillBitmap& bitmap, const PageGraphicGroup& group, uint16_t index) {
    const int x0 = std::clamp(TruncateToInt(group.x), 0, bitmap.width);
    const int y0 = std::clamp(TruncateToInt(group.y), 0, bitmap.height);
    const int length = std::min(TruncateToInt(group.w), bitmap.width - x0);
    const int rows = std::min(TruncateToInt(group.h), bitmap.height - y0);
    for (int y = y0; y < y0 + rows; ++y) {
        auto row = bitmap.cells.begin() + static_cast<ptrdiff_t>(y) * bitmap.width;
        std::fill(row + x0, row + x0 + std::max(length, 0), index);
    }
}

}  // namespace

bool IsSameColor(const FillColour& a, const FillColour& b) {
    return std::fabs(a.red - b.red) < 1e-10 && std::fabs(a.green - b.green) < 1e-10 &&
           std::fabs(a.blue - b.blue) < 1e-10 && std::fabs(a.value - b.value) < 1e-10;
}

int FindFillColour(const ColourTable& table, double red, double green, double blue, double value) {
    const FillColour wanted{red, green, blue, value};
    for (size_t i = 0; i < table.size(); ++i) {
        if (IsSameColor(table[i], wanted)) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::unique_ptr<FillBitmap> BuildFillBitmap(ColourTable& colours, GroupList& boxCandidates,
                                            float pageWidth, float pageHeight) {
    if (boxCandidates.empty()) return nullptr;
    if (!(pageWidth >= 0 && pageHeight >= 0)) return nullptr;
    const double width = std::floor(pageWidth) + 1, height = std::floor(pageHeight) + 1;
    if (width * height > kMaxMapPoints) return nullptr;
    auto bitmap = std::make_unique<FillBitmap>();
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->cells.assign(static_cast<size_t>(bitmap->width) * bitmap->height, 0);

    std::stable_sort(
        boxCandidates.begin(), boxCandidates.end(),
        [](const PageGraphicGroup* a, const PageGraphicGroup* b) { return a->stamp < b->stamp; });
    for (const PageGraphicGroup* group : boxCandidates) {
        int index =
            FindFillColour(colours, group->red, group->green, group->blue, group->lineValue);
        if (index == 0 && colours.size() + 1 < FillBitmap::kUnknownColour) {
            colours.push_back({group->red, group->green, group->blue, group->lineValue});
            index = static_cast<int>(colours.size());
        }
        PaintBox(*bitmap, *group,
                 index ? static_cast<uint16_t>(index) : FillBitmap::kUnknownColour);
    }
    std::stable_sort(boxCandidates.begin(), boxCandidates.end(), LessByGroupTop);
    return bitmap;
}

void SetCellFill(LogicTableCell& cell, const RectF& rect, const RectF& table,
                 const GroupList& boxCandidates, const FillBitmap& bitmap,
                 const ColourTable& colours) {
    const auto& widths = cell.borders.widths;
    const float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    if (top + widths[kSideTop] + widths[kSideBottom] > bottom - 6) return;
    if (left + widths[kSideLeft] + widths[kSideRight] > right - 6) return;
    const Span rows = InteriorSpan(top, widths[kSideTop], bottom, widths[kSideBottom]);
    const Span columns = InteriorSpan(left, widths[kSideLeft], right, widths[kSideRight]);
    if (rows.Empty() || columns.Empty()) return;
    const Interior interior = InteriorColour(bitmap, rows, columns);
    const int index = interior.colour;
    if (index == 0 || static_cast<size_t>(index) > colours.size()) return;
    const FillColour& colour = colours[index - 1];
    if (colour.red < 250 || colour.green < 250 || colour.blue < 250) {
        cell.fillRed = colour.red;
        cell.fillGreen = colour.green;
        cell.fillBlue = colour.blue;
        cell.fillValue = colour.value;
    }
    // Only a cell wholly on one colour stands for the boxes under it: the boxes of a cell that
    // holds other marks stay drawings (a neighbour that takes them still shades this cell).
    if (interior.whole) MarkBoxesUnder(rect, table, colour, boxCandidates);
}

}  // namespace nsPDFData
