/*
 * Fills vertical distances with empty paragraphs of exact height: units of 10 points, then one for
 * the rest. A lead's rest below 4 points is left pending in the run state, for the next paragraph
 * to take as space before or for a later call to write out.
 */
#include "writers/rtf/rtf_ocr_spacers.h"

#include <algorithm>
#include <cmath>

#include "util/saturating_cast.h"
#include "writers/rtf/rtf_text.h"

namespace {

// More unit spacers than the tallest page holds are a broken distance, not a gap.
constexpr int kMostUnitSpacers = 2000;

std::string UnitSpacers(int n, bool inTable) {
    std::string out;
    const std::string one =
        inTable ? "\\pard\\intbl\\sl-200\\slmult0\\par" : "\\pard\\sl-200\\slmult0\\par";
    for (int i = 0; i < std::min(n, kMostUnitSpacers); ++i) out += one;
    return out;
}

std::string RemainderSpacer(float height, bool inTable) {
    return std::string(inTable ? "\\pard\\intbl" : "\\pard") + "\\sl-" + RtfTruncatedTwips(height) +
           "\\slmult0\\par";
}

}  // namespace

float TwipRemainder(double points) {
    const double twips = points * 20.0;
    // A broken distance carries nothing on.
    if (!std::isfinite(twips)) return 0;
    return static_cast<float>((twips - std::trunc(twips)) / 20.0);
}

std::string FormatRtfLeadSpacers(RtfRunState& run, float lower, float upper, float carried,
                                 bool inTable) {
    std::string out;
    // An earlier pending spacer is written now, or the new rest would overwrite it.
    if (run.pendingSpacer && TruncatedTwips(run.pendingSpacerHeight) > 0) {
        out += RemainderSpacer(run.pendingSpacerHeight, inTable);
        run.pendingSpacer = false;
    }
    const float g = lower - upper + carried;
    const int n = TruncateToInt32(g) / 10;
    if (!(g > 0)) return out;
    out += UnitSpacers(n, inTable);
    const float rest = g - 10.0f * static_cast<float>(n);
    // 27 points give two units and a spacer of 7; 23 give two units and leave 3 pending.
    if (rest < 4) {
        run.pendingSpacer = true;
        run.pendingSpacerHeight = rest;
    } else {
        out += RemainderSpacer(rest, inTable);
        run.pendingSpacer = false;
    }
    return out;
}

std::string FormatRtfSpacerParagraphs(float distance, float carried) {
    if (!(distance > 0)) return {};
    const float c = distance + carried;
    const int n = TruncateToInt32(c) / 10;
    std::string out = UnitSpacers(n, false);
    const float rest = c - 10.0f * static_cast<float>(n);
    // No run state is at hand to hold a small rest, so one twip is enough for a paragraph.
    if (TruncatedTwips(rest) > 0) out += RemainderSpacer(rest, false);
    return out;
}

std::string FlushRtfPendingSpacer(RtfRunState& run) {
    std::string out;
    if (run.pendingSpacer && TruncatedTwips(run.pendingSpacerHeight) > 0)
        out = "\\pard\\sl-" + RtfTruncatedTwips(run.pendingSpacerHeight) + "\\slmult0\\par";
    // Cleared even when under one twip and not written.
    run.pendingSpacer = false;
    return out;
}
