#include "writers/common/path_flattening.h"

#include <algorithm>
#include <cmath>

using nsPDFData::PageGraphic;
using nsPDFData::PointF;

namespace {

// Farthest a step may stray from the curve, in points: below what a reader draws.
constexpr double kTolerance = 0.1;
constexpr int kMostSteps = 120;

struct Vec {
    double x;
    double y;
};

Vec At(const PointF& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// A piece whose control points lie on the chord between its ends draws that chord.
bool IsStraight(const Vec& start, const Vec& end, const Vec& c1, const Vec& c2) {
    const Vec chord{end.x - start.x, end.y - start.y};
    const double length = std::hypot(chord.x, chord.y);
    for (const Vec& c : {c1, c2}) {
        const Vec d{c.x - start.x, c.y - start.y};
        if (length < kTolerance) {
            if (std::hypot(d.x, d.y) >= kTolerance) return false;
            continue;
        }
        const double across = std::fabs(d.x * chord.y - d.y * chord.x) / length;
        const double along = (d.x * chord.x + d.y * chord.y) / length;
        if (across >= kTolerance || along < -kTolerance || along > length + kTolerance)
            return false;
    }
    return true;
}

double Bezier(double p0, double c1, double c2, double p3, double t) {
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t * p3;
}

}  // namespace

int FlatteningSteps(const PageGraphic& piece) {
    const Vec p0 = At(piece.points[0]);  // start, end, first control, second control
    const Vec p3 = At(piece.points[1]);
    const Vec c1 = At(piece.points[2]);
    const Vec c2 = At(piece.points[3]);
    if (IsStraight(p0, p3, c1, c2)) return 1;
    // The bound on a cubic's distance from its chords for n even steps (Wang's formula).
    const double bend = std::max(std::hypot(p0.x - 2 * c1.x + c2.x, p0.y - 2 * c1.y + c2.y),
                                 std::hypot(c1.x - 2 * c2.x + p3.x, c1.y - 2 * c2.y + p3.y));
    const double steps = std::ceil(std::sqrt(0.75 * bend / kTolerance));
    if (!std::isfinite(steps)) return kMostSteps;
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMostSteps)));
}

std::vector<PointF> FlattenPiece(const PageGraphic& piece) {
    const auto& p = piece.points;
    const int steps = FlatteningSteps(piece);
    std::vector<PointF> points;
    points.reserve(static_cast<size_t>(steps));
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points.push_back({static_cast<float>(Bezier(p[0].x, p[2].x, p[3].x, p[1].x, t)),
                          static_cast<float>(Bezier(p[0].y, p[2].y, p[3].y, p[1].y, t))});
    }
    points.push_back(p[1]);
    return points;
}
