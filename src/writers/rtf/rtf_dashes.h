#pragma once

// Dashed and dotted strokes drawn as their dashes. LibreOffice reads no line dashing of an RTF
// shape and draws every such stroke solid; dashes drawn as short lines look alike in every
// reader. The patterns are the Word formats' long ones, in multiples of the line's width:
// dashed 8 on 3 off, dotted 1 on 3 off, dash-dot 8 3 1 3, dash-dot-dot 8 3 1 3 1 3.

#include <cstdint>
#include <vector>

#include "writers/rtf/rtf_shapes.h"

// True for the dash styles drawn as dashes (1 dashed to 4 dash-dot-dot).
bool IsDrawnDashStyle(int32_t dashStyle);

// The dashes of a stroke of `dashStyle` and `width` (points) along `line`, each a polyline of
// its own; the pattern runs on across the line's corners. A line of more than a few thousand
// dashes gets a longer pattern, so that no line makes an unbounded number of points. Empty for
// a style that is not drawn as dashes and for a line whose length is no number.
std::vector<std::vector<RtfPoint>> DashLine(const std::vector<RtfPoint>& line, int32_t dashStyle,
                                            float width);
