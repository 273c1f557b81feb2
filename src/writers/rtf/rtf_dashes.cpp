#include "writers/rtf/rtf_dashes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// At most this many dashes along one line.
constexpr double kMostDashes = 2000;
// Hairlines dash as if half a point wide, or their dots would be specks.
constexpr float kNarrowestUnit = 0.5f;
// The last dash of a line when shorter than this (points) is left out.
constexpr double kSpeck = 0.01;

std::vector<double> Pattern(int32_t dashStyle) {
    switch (dashStyle) {
        case 1:
            return {8, 3};
        case 2:
            return {1, 3};
        case 3:
            return {8, 3, 1, 3};
        case 4:
            return {8, 3, 1, 3, 1, 3};
        default:
            return {};
    }
}

double Length(const RtfPoint& a, const RtfPoint& b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

RtfPoint Along(const RtfPoint& a, const RtfPoint& b, double t) {
    return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
}

void Append(std::vector<RtfPoint>& dash, const RtfPoint& p) {
    if (dash.empty() || dash.back().x != p.x || dash.back().y != p.y) dash.push_back(p);
}

// Walks the line, switching between drawn and skipped stretches of the pattern.
class DashWalk {
public:
    explicit DashWalk(std::vector<double> pattern) : pattern_(std::move(pattern)) {}

    std::vector<std::vector<RtfPoint>> Run(const std::vector<RtfPoint>& line) {
        left_ = pattern_.front();
        current_.push_back(line.front());
        for (size_t i = 1; i < line.size(); ++i) Segment(line[i - 1], line[i]);
        // A closed line ends where a pattern may start again: no speck of a dash there.
        if (On() && current_.size() >= 2 && pattern_[step_] - left_ > kSpeck)
            dashes_.push_back(std::move(current_));
        return std::move(dashes_);
    }

private:
    bool On() const { return step_ % 2 == 0; }

    void Segment(const RtfPoint& a, const RtfPoint& b) {
        const double length = Length(a, b);
        double at = 0;
        while (length - at > left_) {
            at += left_;
            const RtfPoint p = Along(a, b, at / length);
            if (On()) {
                Append(current_, p);
                if (current_.size() >= 2) dashes_.push_back(std::move(current_));
                current_.clear();
            } else {
                current_ = {p};
            }
            step_ = (step_ + 1) % pattern_.size();
            left_ = pattern_[step_];
        }
        left_ -= length - at;
        if (On()) Append(current_, b);
    }

    std::vector<double> pattern_;
    size_t step_ = 0;
    double left_ = 0;
    std::vector<RtfPoint> current_;
    std::vector<std::vector<RtfPoint>> dashes_;
};

}  // namespace

bool IsDrawnDashStyle(int32_t dashStyle) {
    return !Pattern(dashStyle).empty();
}

std::vector<std::vector<RtfPoint>> DashLine(const std::vector<RtfPoint>& line, int32_t dashStyle,
                                            float width) {
    std::vector<double> pattern = Pattern(dashStyle);
    if (pattern.empty() || line.size() < 2) return {};
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += Length(line[i - 1], line[i]);
    if (!std::isfinite(length)) return {};
    const float unit = std::isfinite(width) && width > kNarrowestUnit ? width : kNarrowestUnit;
    double period = 0;
    for (double& part : pattern) {
        part *= unit;
        period += part;
    }
    const double stretch = std::max(1.0, length / period / kMostDashes);
    for (double& part : pattern) part *= stretch;
    return DashWalk(std::move(pattern)).Run(line);
}
