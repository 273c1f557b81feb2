#include "engine/capture/capture_state.h"

#include <algorithm>
#include <cstdlib>

// The engine reads the cookie's abort as a plain int while another thread may set it: both
// sides go through atomic access.
void RequestPageStop(CaptureState& state) {
    state.stopRequested = true;
    __atomic_store_n(&state.cookie.abort, 1, __ATOMIC_RELAXED);
}

void ClearPageStop(CaptureState& state) {
    state.stopRequested = false;
    __atomic_store_n(&state.cookie.abort, 0, __ATOMIC_RELAXED);
}

bool PageStopRequested(const CaptureState& state) {
    return state.stopRequested || __atomic_load_n(&state.cookie.abort, __ATOMIC_RELAXED) != 0;
}

void ArmPageCookie(CaptureState& state) {
    state.cookie.progress = 0;
    state.cookie.errors = 0;
    state.cookie.incomplete = 0;
    __atomic_store_n(&state.cookie.abort, 0, __ATOMIC_RELAXED);
    // A stop asked for while the abort was being cleared is not lost: the request is raised
    // before the abort.
    if (state.stopRequested) __atomic_store_n(&state.cookie.abort, 1, __ATOMIC_RELAXED);
}

void AddClippedGlyph(CaptureState& state, uint16_t itemIndex) {
    const int32_t node = state.replayNodeCounter;
    auto& list = state.clippedGlyphs;
    if (!list.empty() && list.back().node == node) {
        list.back().items.push_back(itemIndex);
        return;
    }
    list.push_back(ClippedGlyphEntry{node, {itemIndex}});
}

bool IsClippedGlyph(const CaptureState& state, uint16_t itemIndex, int32_t node) {
    for (const ClippedGlyphEntry& entry : state.clippedGlyphs) {
        if (entry.node < node) continue;
        if (entry.node > node) return false;
        for (uint16_t item : entry.items) {
            if (item < itemIndex) continue;
            return item == itemIndex;
        }
        return false;
    }
    return false;
}

void AddCapturedRect(CaptureState& state, const CapturedRect& rect) {
    state.capturedRects.push_back(rect);
}

bool OverlapsCapturedRect(const CaptureState& state, int32_t x0, int32_t y0, int32_t x1,
                          int32_t y1) {
    return std::any_of(state.capturedRects.begin(), state.capturedRects.end(),
                       [&](const CapturedRect& r) {
                           return IntBoxesOverlap(r.x0, r.y0, r.x1, r.y1, x0, y0, x1, y1);
                       });
}

bool IntBoxesOverlap(int32_t ax0, int32_t ay0, int32_t ax1, int32_t ay1, int32_t bx0, int32_t by0,
                     int32_t bx1, int32_t by1) {
    // Corners may come in any order; work on widened values so extreme inputs cannot overflow.
    const int64_t left = std::max<int64_t>(std::min(ax0, ax1), std::min(bx0, bx1));
    const int64_t top = std::max<int64_t>(std::min(ay0, ay1), std::min(by0, by1));
    const int64_t right = std::min<int64_t>(std::max(ax0, ax1), std::max(bx0, bx1));
    const int64_t bottom = std::min<int64_t>(std::max(ay0, ay1), std::max(by0, by1));
    return right - left > 0 && bottom - top > 0;
}
