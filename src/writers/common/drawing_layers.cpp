#include "writers/common/drawing_layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "model/geometry.h"
#include "model/page_walk.h"

using nsPDFData::RectF;

namespace {

// Boxes that share less than this many points either way do not overlap (rounding of boxes
// that only touch).
constexpr float kSlack = 0.1f;
// A drawing lies on a cell when the cell holds at least this share of its box.
constexpr float kOnCellShare = 0.5f;
// Cells of the page's grid along each side at most: a drawing looks at the cells its box
// covers, however many drawings and words the page holds.
constexpr int kGridSide = 32;

bool Overlap(const RectF& a, const RectF& b) {
    const RectF common = nsPDFData::RectIntersection(a, b);
    return common.w > kSlack && common.h > kSlack;
}

float Area(const RectF& r) {
    return std::max(r.w, 0.0f) * std::max(r.h, 0.0f);
}

struct StampedBox {
    RectF box;
    int32_t stamp = 0;
};

// The page cut into cells; a box covers the cells it overlaps.
class Grid {
public:
    static constexpr size_t kCells = kGridSide * kGridSide;

    explicit Grid(const RectF& area) : area_(area) {
        cellW_ = std::max(area.w / kGridSide, 1.0f);
        cellH_ = std::max(area.h / kGridSide, 1.0f);
    }

    // Calls visit with the number of each cell the box covers.
    template <typename Visit>
    void ForCells(const RectF& box, Visit&& visit) const {
        const int x0 = Column(box.x), x1 = Column(box.x + box.w);
        const int y0 = Row(box.y), y1 = Row(box.y + box.h);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) visit(static_cast<size_t>(y * kGridSide + x));
    }

private:
    int Clamp(float v, float origin, float step) const {
        const float i = std::floor((v - origin) / step);
        if (!(i >= 0)) return 0;
        return i >= kGridSide ? kGridSide - 1 : static_cast<int>(i);
    }
    int Column(float x) const { return Clamp(x, area_.x, cellW_); }
    int Row(float y) const { return Clamp(y, area_.y, cellH_); }

    RectF area_;
    float cellW_ = 1;
    float cellH_ = 1;
};

// The page's words by their boxes and paint stamps. Each cell's words lie together in one
// array, in page order: a page of a thousand words makes a handful of blocks, not one growing
// list a cell.
class WordGrid {
public:
    explicit WordGrid(const nsPDFData::CTextPage& page)
        : grid_(nsPDFData::RectOf(page)),
          first_(Grid::kCells + 1, 0),
          highest_(Grid::kCells, INT32_MIN) {
        std::vector<StampedBox> words;
        nsPDFData::ForEachWord(page, [&words](const nsPDFData::CTextWord& word) {
            words.push_back({nsPDFData::RectOf(word), word.paintStamp});
        });
        for (const StampedBox& word : words)
            grid_.ForCells(word.box, [this](size_t cell) { ++first_[cell + 1]; });
        std::partial_sum(first_.begin(), first_.end(), first_.begin());
        boxes_.resize(first_.back());
        std::vector<size_t> next(first_.begin(), first_.end() - 1);
        for (const StampedBox& word : words) {
            grid_.ForCells(word.box, [&](size_t cell) {
                boxes_[next[cell]++] = word;
                highest_[cell] = std::max(highest_[cell], word.stamp);
            });
        }
    }

    // A word painted after `stamp` lies on the box.
    bool PaintedAfterOn(const RectF& box, int32_t stamp) const {
        bool found = false;
        grid_.ForCells(box, [&](size_t cell) {
            if (found || highest_[cell] <= stamp) return;
            const auto begin = boxes_.begin() + static_cast<std::ptrdiff_t>(first_[cell]);
            const auto end = boxes_.begin() + static_cast<std::ptrdiff_t>(first_[cell + 1]);
            found = std::any_of(begin, end, [&](const StampedBox& w) {
                return w.stamp > stamp && Overlap(w.box, box);
            });
        });
        return found;
    }

private:
    Grid grid_;
    std::vector<size_t> first_;  // where each cell's words start in boxes_, and where all end
    std::vector<int32_t> highest_;
    std::vector<StampedBox> boxes_;
};

// Boxes marked so far, kept as their union within each cell: a question may find an overlap
// a little too often, never too seldom.
class CoverGrid {
public:
    explicit CoverGrid(const RectF& area)
        : grid_(area), covers_(Grid::kCells, nsPDFData::EmptyRect()) {}

    void Mark(const RectF& box) {
        grid_.ForCells(box, [&](size_t cell) {
            RectF& cover = covers_[cell];
            cover = nsPDFData::IsEmptyRect(cover) ? box : nsPDFData::RectUnion(cover, box);
        });
    }

    bool Covers(const RectF& box) const {
        bool found = false;
        grid_.ForCells(box, [&](size_t cell) {
            const RectF& cover = covers_[cell];
            found = found || (!nsPDFData::IsEmptyRect(cover) && Overlap(cover, box));
        });
        return found;
    }

private:
    Grid grid_;
    std::vector<RectF> covers_;
};

// The boxes of the page's filled table cells.
std::vector<RectF> FilledCells(const nsPDFData::CTextPage& page) {
    std::vector<RectF> out;
    nsPDFData::PageWalker walker;
    walker.table = [&out](const nsPDFData::CLogicTable& table) {
        const size_t columns = table.columnEdges.size(), rows = table.rowEdges.size();
        for (const nsPDFData::LogicTableCell* cell : table.cells) {
            if (!cell || cell->fillValue == 0 || cell->firstColumn < 1 || cell->firstRow < 1 ||
                static_cast<size_t>(cell->lastColumn) >= columns ||
                static_cast<size_t>(cell->lastRow) >= rows)
                continue;
            const float left = table.columnEdges[cell->firstColumn - 1];
            const float top = table.rowEdges[cell->firstRow - 1];
            out.push_back({left, top, table.columnEdges[cell->lastColumn] - left,
                           table.rowEdges[cell->lastRow] - top});
        }
    };
    nsPDFData::WalkPage(page, walker);
    return out;
}

bool OnFilledCell(const RectF& box, const std::vector<RectF>& cells) {
    const float area = Area(box);
    return area > 0 && std::any_of(cells.begin(), cells.end(), [&](const RectF& cell) {
               return Area(nsPDFData::RectIntersection(cell, box)) >= kOnCellShare * area;
           });
}

}  // namespace

void PlaceDrawings(const nsPDFData::CTextPage& page, std::vector<LayeredDrawing>& drawings) {
    if (drawings.empty()) return;
    WordGrid words(page);
    const std::vector<RectF> cells = FilledCells(page);
    std::vector<bool> under(drawings.size()), onCell(drawings.size());
    for (size_t i = 0; i < drawings.size(); ++i) {
        under[i] = words.PaintedAfterOn(drawings[i].box, drawings[i].stamp);
        onCell[i] = !under[i] && OnFilledCell(drawings[i].box, cells);
    }
    // Behind: what text lies on, a path under a later picture where the writer asks, and what
    // lies under any of those.
    std::vector<bool> behind(drawings.size());
    CoverGrid behindBoxes(nsPDFData::RectOf(page));
    CoverGrid laterPictures(nsPDFData::RectOf(page));
    for (size_t i = drawings.size(); i-- > 0;) {
        const LayeredDrawing& d = drawings[i];
        const bool underPicture =
            d.pathUnderPictureBehind && !d.picture && laterPictures.Covers(d.box);
        behind[i] = under[i] || (!onCell[i] && (underPicture || behindBoxes.Covers(d.box)));
        if (behind[i]) behindBoxes.Mark(d.box);
        if (d.picture) laterPictures.Mark(d.box);
    }
    // In front: the rest the page or the writer puts there, and what lies over any of those.
    CoverGrid frontBoxes(nsPDFData::RectOf(page));
    for (size_t i = 0; i < drawings.size(); ++i) {
        LayeredDrawing& d = drawings[i];
        d.front = !behind[i] && (onCell[i] || d.preferFront || frontBoxes.Covers(d.box));
        if (d.front) frontBoxes.Mark(d.box);
    }
}
