#include "writers/common/path_batches.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "model/geometry.h"
#include "writers/common/path_flattening.h"

using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;
using nsPDFData::RectF;

namespace {

// How far back a path may move, in entries, and how many a shape holds: bounds the work on
// pages of many thousand paths.
constexpr size_t kFarthestMove = 400;
constexpr size_t kMostMembers = 500;
// Fills of one shape must not overlap (a reader may fill the overlap as a hole); edges that
// touch within this many points are fine.
constexpr float kTouch = 0.05f;

// What a batchable path paints: a stroke (width and dash) or a fill, and its colour.
using Paint = std::tuple<bool, double, double, double, float, int32_t>;

bool SameColour(const PageGraphic& a, const PageGraphic& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool IsStraightRule(const PageGraphicGroup& path) {
    if (path.filled) return false;
    const PageGraphic& lead = *path.pieces.front();
    return std::all_of(path.pieces.begin(), path.pieces.end(), [&](const PageGraphic* piece) {
        return piece->stroked && SameColour(*piece, lead) && piece->width == lead.width &&
               piece->dashStyle == lead.dashStyle && FlatteningSteps(*piece) == 1;
    });
}

bool IsClosedFill(const PageGraphicGroup& path) {
    if (!path.filled || path.pieces.size() < 3) return false;
    const nsPDFData::PointF start = path.pieces.front()->points[0];
    const nsPDFData::PointF end = path.pieces.back()->points[1];
    return start.x == end.x && start.y == end.y &&
           std::none_of(path.pieces.begin(), path.pieces.end(),
                        [](const PageGraphic* piece) { return piece->stroked; });
}

std::optional<Paint> PaintOf(const PathBatchEntry& entry) {
    if (!entry.path || !IsBatchablePath(*entry.path)) return std::nullopt;
    const PageGraphicGroup& path = *entry.path;
    if (path.filled) return Paint{true, path.red, path.green, path.blue, 0.0f, 0};
    const PageGraphic& lead = *path.pieces.front();
    return Paint{false, lead.red, lead.green, lead.blue, lead.width, lead.dashStyle};
}

// Where an entry may put ink: its pieces' box, widened by its strokes (and their joins), or
// the box of anything else.
RectF InkBox(const PathBatchEntry& entry) {
    if (!entry.path || entry.path->pieces.empty()) return entry.box;
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f, margin = 0.5f;
    for (const PageGraphic* piece : entry.path->pieces) {
        const int corners = FlatteningSteps(*piece) > 1 ? 4 : 2;
        for (int i = 0; i < corners; ++i) {
            left = std::min(left, piece->points[i].x);
            top = std::min(top, piece->points[i].y);
            right = std::max(right, piece->points[i].x);
            bottom = std::max(bottom, piece->points[i].y);
        }
        if (piece->stroked) margin = std::max(margin, piece->width + 0.5f);
    }
    return {left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin};
}

bool Overlap(const RectF& a, const RectF& b, float slack) {
    const RectF common = nsPDFData::RectIntersection(a, b);
    return common.w > slack && common.h > slack;
}

// Whether an entry paints nothing but `colour`: then it may be drawn before or after a path of
// that colour alike.
bool PaintsOnly(const PathBatchEntry& entry, const Paint& colour) {
    if (!entry.path) return false;
    const auto same = [&](double r, double g, double b) {
        return r == std::get<1>(colour) && g == std::get<2>(colour) && b == std::get<3>(colour);
    };
    const PageGraphicGroup& path = *entry.path;
    if (path.filled && !same(path.red, path.green, path.blue)) return false;
    return std::all_of(path.pieces.begin(), path.pieces.end(), [&](const PageGraphic* piece) {
        return !piece->stroked || same(piece->red, piece->green, piece->blue);
    });
}

class Batcher {
public:
    explicit Batcher(const std::vector<PathBatchEntry>& entries)
        : entries_(entries), batchOf_(entries.size(), kNone) {
        for (const PathBatchEntry& entry : entries) boxes_.push_back(InkBox(entry));
    }

    std::vector<std::vector<size_t>> Run() {
        for (size_t i = 0; i < entries_.size(); ++i) Place(i);
        return std::move(batches_);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void Place(size_t i) {
        const std::optional<Paint> paint = PaintOf(entries_[i]);
        if (paint) {
            const auto open = open_.find(*paint);
            if (open != open_.end() && CanJoin(open->second, i, *paint)) {
                batches_[open->second].push_back(i);
                batchOf_[i] = open->second;
                return;
            }
        }
        batchOf_[i] = batches_.size();
        batches_.push_back({i});
        if (paint) open_[*paint] = batchOf_[i];
    }

    // Entry `i` drawn at the batch's place instead of its own: nothing between may cover it with
    // another colour, and fills of one shape stay apart.
    bool CanJoin(size_t b, size_t i, const Paint& paint) const {
        // Members stand in drawing order: the first is where the batch is written.
        const std::vector<size_t>& members = batches_[b];
        if (i - members.front() > kFarthestMove || members.size() >= kMostMembers) return false;
        for (size_t j = members.front() + 1; j < i; ++j) {
            if (batchOf_[j] == b || !Overlap(boxes_[j], boxes_[i], 0)) continue;
            if (!PaintsOnly(entries_[j], paint)) return false;
        }
        if (!std::get<0>(paint)) return true;
        return std::none_of(members.begin(), members.end(),
                            [&](size_t m) { return Overlap(FillBox(m), FillBox(i), kTouch); });
    }

    RectF FillBox(size_t i) const {
        const RectF& ink = boxes_[i];
        return {ink.x + 0.5f, ink.y + 0.5f, ink.w - 1.0f, ink.h - 1.0f};
    }

    const std::vector<PathBatchEntry>& entries_;
    std::vector<RectF> boxes_;
    std::vector<size_t> batchOf_;
    std::vector<std::vector<size_t>> batches_;  // entry indices, in drawing order
    std::map<Paint, size_t> open_;
};

}  // namespace

bool IsBatchablePath(const PageGraphicGroup& path) {
    return !path.pieces.empty() && !path.besideText && (IsStraightRule(path) || IsClosedFill(path));
}

std::vector<std::vector<size_t>> BatchPaths(const std::vector<PathBatchEntry>& entries) {
    return Batcher(entries).Run();
}

RectF PathsBox(const std::vector<const PageGraphicGroup*>& paths) {
    float left = paths.front()->x, top = paths.front()->y;
    float right = left + paths.front()->w, bottom = top + paths.front()->h;
    for (const PageGraphicGroup* p : paths) {
        left = std::min(left, p->x);
        top = std::min(top, p->y);
        right = std::max(right, p->x + p->w);
        bottom = std::max(bottom, p->y + p->h);
    }
    return {left, top, right - left, bottom - top};
}
