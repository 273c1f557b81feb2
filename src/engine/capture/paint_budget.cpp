#include "engine/capture/paint_budget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One repeat's fixed cost against a pixel's.
constexpr double kPixelsPerRepeat = 32;

// The rows of an upright edge that cost as much as one row of a slanting one.
constexpr double kRowsPerUprightRow = 32;

struct EdgeWalk {
    fz_matrix ctm;
    double top;
    double bottom;
    fz_point last;
    fz_point start;
    double rows;
    bool fills;  // a fill closes every subpath, a stroke does not
};

fz_point Transformed(const EdgeWalk& w, fz_point p) {
    return fz_transform_point(p, w.ctm);
}

// Rows of the clip that the device-space edge from a to b crosses. An upright edge (less than a
// pixel across) costs the rasteriser next to nothing per row: a grid or a bar code of thousands
// of them paints in hundredths of a second, where slanting edges take a tenth of a microsecond
// a row.
void AddEdge(EdgeWalk& w, fz_point a, fz_point b) {
    const double low = std::max(double(std::min(a.y, b.y)), w.top);
    const double high = std::min(double(std::max(a.y, b.y)), w.bottom);
    if (!(high > low)) return;
    const bool upright = std::fabs(double(a.x) - b.x) < 1;
    w.rows += (high - low) / (upright ? kRowsPerUprightRow : 1);
}

void WalkTo(EdgeWalk& w, float x, float y) {
    AddEdge(w, Transformed(w, w.last), Transformed(w, {x, y}));
    w.last = {x, y};
}

void EdgeMove(fz_context*, void* arg, float x, float y) {
    auto& w = *static_cast<EdgeWalk*>(arg);
    if (w.fills) WalkTo(w, w.start.x, w.start.y);
    w.last = w.start = {x, y};
}
void EdgeLine(fz_context*, void* arg, float x, float y) {
    WalkTo(*static_cast<EdgeWalk*>(arg), x, y);
}
void EdgeCurve(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
    auto& w = *static_cast<EdgeWalk*>(arg);
    WalkTo(w, x1, y1);
    WalkTo(w, x2, y2);
    WalkTo(w, x3, y3);
}
void EdgeClose(fz_context*, void* arg) {
    auto& w = *static_cast<EdgeWalk*>(arg);
    WalkTo(w, w.start.x, w.start.y);
}

}  // namespace

double TileRepeatWork(fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                      fz_irect clip) {
    const double xs = std::fabs(double(xstep));
    const double ys = std::fabs(double(ystep));
    if (!(xs > 0) || !(ys > 0) || !std::isfinite(xs) || !std::isfinite(ys))
        return std::numeric_limits<double>::infinity();
    // The repeats the draw device paints: those over the area within the clip (grown by a
    // pixel, as the device does), taken back to pattern space.
    const fz_rect within =
        fz_transform_rect(fz_expand_rect(fz_rect_from_irect(clip), 1), fz_invert_matrix(ctm));
    const fz_rect cover = fz_intersect_rect(area, within);
    if (fz_is_empty_rect(cover)) return 0;
    const double across = std::ceil(cover.x1 / xs) - std::floor(cover.x0 / xs);
    const double down = std::ceil(cover.y1 / ys) - std::floor(cover.y0 / ys);
    const double repeats = std::max(across, 1.0) * std::max(down, 1.0);
    const fz_rect tile = fz_transform_rect(view, ctm);
    double pixels = (double(tile.x1) - tile.x0) * (double(tile.y1) - tile.y0);
    if (!(pixels >= 0)) pixels = 0;
    const double work = repeats * (1 + pixels / kPixelsPerRepeat);
    return std::isfinite(work) ? work : std::numeric_limits<double>::infinity();
}

double PathEdgeRows(fz_context* ctx, const fz_path* path, bool stroked, fz_matrix ctm,
                    fz_irect clip) {
    EdgeWalk walk{ctm, double(clip.y0), double(clip.y1), {0, 0}, {0, 0}, 0, !stroked};
    fz_path_walker walker{};
    walker.moveto = EdgeMove;
    walker.lineto = EdgeLine;
    walker.curveto = EdgeCurve;
    walker.closepath = EdgeClose;
    fz_walk_path(ctx, path, &walker, &walk);
    if (!stroked) WalkTo(walk, walk.start.x, walk.start.y);
    return stroked ? 2 * walk.rows : walk.rows;
}
