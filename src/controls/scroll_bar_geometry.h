#pragma once

// Where the parts of a skinned scroll bar lie, measured along the bar (y of a vertical bar, x
// of a horizontal one): two arrows of one cell, the track before and after the thumb, and the
// thumb, never shorter than the minimum length.

// The scroll state a bar keeps: positions run from minimum to maximum - page + 1.
struct ScrollInfo {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int trackPosition = -1;  // -1: no drag under way
};

// The parts, numbered as the notification codes they send.
enum BarPart {
    kPartNone = -1,
    kPartLineUp = 0,
    kPartLineDown = 1,
    kPartPageUp = 2,
    kPartPageDown = 3,
    kPartThumb = 5,
};

struct PartSpan {
    int begin = 0;
    int end = 0;  // exclusive
    bool Contains(int along) const { return along >= begin && along < end; }
    int Length() const { return end - begin; }
};

struct BarLayout {
    int length = 0;
    int track = 0;
    int arrow = 0;
    int thumb = 0;  // 0: no thumb
    int thumbTop = 0;
    int range = 0;  // positions the thumb can take, less one
    PartSpan Span(int part) const;
};

BarLayout LayOutBar(const ScrollInfo& info, int length, int cell, int minimumThumb);

// The part under a point along the bar; kPartNone before the bar's start or past its end.
int HitTestBar(const BarLayout& layout, int along);

// The position a thumb dragged by `delta` pixels from `origin` takes, within the range.
int DragPosition(const ScrollInfo& info, const BarLayout& layout, int origin, int delta);
