#include "engine/text/type3_em.h"

#include <algorithm>
#include <cmath>

namespace {

// A text face's median advance, in ems: most letters and every digit of a Latin face stand
// about half an em wide.
constexpr float kUsualMedianAdvance = 0.5f;
// Medians of real faces, from a condensed face's to a wide symbol set's, lie between these.
constexpr float kLeastMedianAdvance = 0.1f;
constexpr float kMostMedianAdvance = 2.5f;
constexpr int kType3Codes = 256;

}  // namespace

float EmOfAdvances(std::vector<float> advances) {
    advances.erase(std::remove_if(advances.begin(), advances.end(),
                                  [](float a) { return !(a > 0) || !std::isfinite(a); }),
                   advances.end());
    if (advances.empty()) return 1;
    auto middle = advances.begin() + static_cast<std::ptrdiff_t>(advances.size() / 2);
    std::nth_element(advances.begin(), middle, advances.end());
    const float median = *middle;
    if (median >= kLeastMedianAdvance && median <= kMostMedianAdvance) return 1;
    return median / kUsualMedianAdvance;
}

float Type3Em(const fz_font* font) {
    if (!font || !font->t3procs || !font->t3widths) return 1;
    std::vector<float> advances;
    advances.reserve(kType3Codes);
    for (int code = 0; code < kType3Codes; ++code) {
        if (font->t3procs[code]) advances.push_back(std::fabs(font->t3widths[code]));
    }
    return EmOfAdvances(std::move(advances));
}
