/*
 * Maps a scroll state to pixel spans along one axis, so the same arithmetic serves vertical and
 * horizontal bars. LayOutBar computes the sizes; BarLayout::Span and HitTestBar only read them,
 * and DragPosition applies the inverse of the same scale to turn pixels back into positions.
 */
#include "controls/scroll_bar_geometry.h"

#include <algorithm>

// Without a thumb, page-up is empty and page-down takes the whole track.
PartSpan BarLayout::Span(int part) const {
    switch (part) {
        case kPartLineUp:
            return {0, arrow};
        case kPartPageUp:
            return {arrow, thumb ? thumbTop : arrow};
        case kPartThumb:
            return {thumbTop, thumbTop + thumb};
        case kPartPageDown:
            return {thumb ? thumbTop + thumb : arrow, std::max(arrow, length - arrow)};
        case kPartLineDown:
            return {length - arrow, length};
        default:
            return {};
    }
}

BarLayout LayOutBar(const ScrollInfo& info, int length, int cell, int minimumThumb) {
    BarLayout layout;
    layout.length = std::max(0, length);
    layout.track = std::max(0, layout.length - 2 * cell);
    // A bar too short for a track is split between the arrows: length 20 with cells of 15 gives 10
    // each.
    layout.arrow = layout.track == 0 ? layout.length / 2 : cell;
    // Positions span minimum .. maximum - page + 1. An empty or inverted range, or a page that
    // covers it, leaves no room to move: no thumb, and nothing is divided by it.
    const long long span = static_cast<long long>(info.maximum) - info.minimum + 1;
    const long long range = span - std::max(0, info.page);
    layout.range = range > 0 ? static_cast<int>(range) : 0;
    if (layout.track < minimumThumb || layout.range == 0 || span <= 0) {
        layout.thumb = 0;
        layout.thumbTop = layout.arrow;
        return layout;
    }
    // Range 0 to 99, page 10, track 170: the thumb is 10 * 170 / 100 = 17.
    const long long thumb = static_cast<long long>(std::max(0, info.page)) * layout.track / span;
    // The clamp needs minimumThumb <= track, which the early return above guarantees.
    layout.thumb = static_cast<int>(std::clamp<long long>(thumb, minimumThumb, layout.track));
    const int p = info.trackPosition != -1 ? info.trackPosition : info.position;
    const long long offset = std::clamp<long long>(p - info.minimum, 0, layout.range);
    layout.thumbTop =
        layout.arrow + static_cast<int>(offset * (layout.track - layout.thumb) / layout.range);
    return layout;
}

int HitTestBar(const BarLayout& layout, int along) {
    if (along < 0) return kPartNone;
    for (int part : {kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown}) {
        if (layout.Span(part).Contains(along)) return part;
    }
    return kPartNone;
}

// `origin` is a position, not a pixel. With room 153 and range 90, a delta of 17 moves it by 10.
int DragPosition(const ScrollInfo& info, const BarLayout& layout, int origin, int delta) {
    const int room = layout.track - layout.thumb;
    const long long moved = room > 0 ? static_cast<long long>(delta) * layout.range / room : 0;
    const long long last = static_cast<long long>(info.minimum) + layout.range;
    return static_cast<int>(std::clamp<long long>(origin + moved, info.minimum, last));
}
