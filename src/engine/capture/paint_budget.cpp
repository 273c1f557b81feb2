#include "engine/capture/paint_budget.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// One repeat's fixed cost against a pixel's.
constexpr double kPixelsPerRepeat = 32;

// A dash pattern whose period is shorter than this (in its own units, or in pixels) is stroked
// solid by the engine.
constexpr double kShortestDashPeriod = 0.01;
constexpr double kShortestDashPixels = 0.5;

// The rows of an upright edge that cost as much as one row of a slanting one.
constexpr double kRowsPerUprightRow = 32;

struct EdgeWalk {
    fz_matrix ctm;
    double top;
    double bottom;
    fz_point last;
    fz_point start;
    double rows;
    bool fills;           // a fill closes every subpath, a stroke does not
    double segments = 0;  // drawn segments, a rectangle's four included
    double length = 0;    // their device length, a curve's by its control points
};

fz_point Transformed(const EdgeWalk& w, fz_point p) {
    return fz_transform_point(p, w.ctm);
}

// Rows of the clip that the device-space edge from a to b crosses, divided by `share`.
void AddEdge(EdgeWalk& w, fz_point a, fz_point b, double share = 1) {
    w.segments += 1;
    const double length = std::hypot(double(a.x) - b.x, double(a.y) - b.y);
    if (std::isfinite(length)) w.length += length;
    const double low = std::max(double(std::min(a.y, b.y)), w.top);
    const double high = std::min(double(std::max(a.y, b.y)), w.bottom);
    if (!(high > low)) return;
    w.rows += (high - low) / share;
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

// A rectangle that stays upright on the device costs the rasteriser next to nothing per row:
// a grid or a bar code of thousands of them paints in hundredths of a second, where slanting
// edges (and a path of upright lines, which is no rectangle) take a tenth of a microsecond a
// row. A rectangle turned at an angle walks as its four sides.
void EdgeRect(fz_context* ctx, void* arg, float x0, float y0, float x1, float y1) {
    auto& w = *static_cast<EdgeWalk*>(arg);
    const bool upright = (w.ctm.b == 0 && w.ctm.c == 0) || (w.ctm.a == 0 && w.ctm.d == 0);
    if (!upright) {
        EdgeMove(ctx, arg, x0, y0);
        EdgeLine(ctx, arg, x1, y0);
        EdgeLine(ctx, arg, x1, y1);
        EdgeLine(ctx, arg, x0, y1);
        EdgeClose(ctx, arg);
        return;
    }
    if (w.fills) WalkTo(w, w.start.x, w.start.y);
    const fz_point a = Transformed(w, {x0, y0});
    const fz_point b = Transformed(w, {x1, y0});
    const fz_point c = Transformed(w, {x1, y1});
    const fz_point d = Transformed(w, {x0, y1});
    AddEdge(w, a, b, kRowsPerUprightRow);
    AddEdge(w, b, c, kRowsPerUprightRow);
    AddEdge(w, c, d, kRowsPerUprightRow);
    AddEdge(w, d, a, kRowsPerUprightRow);
    w.last = w.start = {x0, y0};
}

EdgeWalk WalkEdges(fz_context* ctx, const fz_path* path, bool stroked, fz_matrix ctm,
                   fz_irect clip) {
    EdgeWalk walk{ctm, double(clip.y0), double(clip.y1), {0, 0}, {0, 0}, 0, !stroked};
    fz_path_walker walker{};
    walker.moveto = EdgeMove;
    walker.lineto = EdgeLine;
    walker.curveto = EdgeCurve;
    walker.closepath = EdgeClose;
    walker.rectto = EdgeRect;
    fz_walk_path(ctx, path, &walker, &walk);
    if (!stroked) WalkTo(walk, walk.start.x, walk.start.y);
    return walk;
}

// Dashes a stroke of `length` device units is cut into: the pattern's "on" entries per period.
double DashCount(const fz_stroke_state* stroke, double expansion, double length) {
    if (!stroke || stroke->dash_len <= 0) return 0;
    const int listed = std::min(stroke->dash_len, int(std::size(stroke->dash_list)));
    double period = 0;
    for (int i = 0; i < listed; ++i) period += std::fabs(double(stroke->dash_list[i]));
    // Entries past those held here repeat the same sizes, as far as a count goes.
    period *= double(stroke->dash_len) / listed;
    // The engine strokes a pattern shorter than that solid.
    if (!(period >= kShortestDashPeriod) || !(period * expansion >= kShortestDashPixels)) return 0;
    period *= expansion;
    const double dashes = length / period * (double(stroke->dash_len) / 2);
    return std::isfinite(dashes) ? dashes : std::numeric_limits<double>::infinity();
}

struct ShadeWalk {
    fz_irect clip;
    double work;
    double limit;
};

void ShadePrepare(fz_context*, void*, fz_vertex*, const float*) {
    // Colours do not change the cost.
}

// Each triangle costs one, the clip's rows it crosses and its pixels within the clip.
void ShadeTriangle(fz_context* ctx, void* arg, fz_vertex* a, fz_vertex* b, fz_vertex* c) {
    auto& w = *static_cast<ShadeWalk*>(arg);
    const double x0 = std::max(double(w.clip.x0), std::min({a->p.x, b->p.x, c->p.x}) * 1.0);
    const double x1 = std::min(double(w.clip.x1), std::max({a->p.x, b->p.x, c->p.x}) * 1.0);
    const double y0 = std::max(double(w.clip.y0), std::min({a->p.y, b->p.y, c->p.y}) * 1.0);
    const double y1 = std::min(double(w.clip.y1), std::max({a->p.y, b->p.y, c->p.y}) * 1.0);
    double cost = 1;
    if (x1 > x0 && y1 > y0) {
        const double twice = std::fabs((double(b->p.x) - a->p.x) * (double(c->p.y) - a->p.y) -
                                       (double(c->p.x) - a->p.x) * (double(b->p.y) - a->p.y));
        const double pixels = std::min(twice / 2, (x1 - x0) * (y1 - y0));
        cost += (y1 - y0) + pixels / kPixelsPerEdgeRow;
    }
    w.work += std::isfinite(cost) ? cost : w.limit + 1;
    if (!(w.work <= w.limit)) fz_throw(ctx, FZ_ERROR_ABORT, "shading past the painting budget");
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
    const EdgeWalk walk = WalkEdges(ctx, path, stroked, ctm, clip);
    return stroked ? 2 * walk.rows : walk.rows;
}

double StrokeWork(fz_context* ctx, const fz_path* path, const fz_stroke_state* stroke,
                  fz_matrix ctm, fz_irect clip) {
    const EdgeWalk walk = WalkEdges(ctx, path, true, ctm, clip);
    const double expansion = fz_matrix_expansion(ctm);
    const double height = std::max(1.0, double(clip.y1) - clip.y0);
    const double lineWidth = stroke ? std::fabs(double(stroke->linewidth)) : 1.0;
    double width = lineWidth * expansion;
    width = std::isfinite(width) ? std::min(std::max(width, 1.0), height) : height;
    const double pieces = walk.segments + DashCount(stroke, expansion, walk.length);
    const double work = 2 * walk.rows + pieces * 2 * width;
    return std::isfinite(work) ? work : std::numeric_limits<double>::infinity();
}

double ShadeWork(fz_context* ctx, fz_shade* shade, fz_matrix ctm, fz_irect clip, double limit) {
    ShadeWalk walk{clip, 0, limit};
    int over = 0;
    fz_var(over);
    fz_try(ctx) fz_process_shade(ctx, shade, ctm, fz_rect_from_irect(clip), ShadePrepare,
                                 ShadeTriangle, &walk);
    fz_catch(ctx) {
        if (fz_caught(ctx) != FZ_ERROR_ABORT) fz_rethrow(ctx);
        over = 1;
    }
    return over ? std::numeric_limits<double>::infinity() : walk.work;
}
