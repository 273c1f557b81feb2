#pragma once

// What painting a page may cost beyond its count of items: a pattern's tile is painted once per
// repeat, and the rasteriser steps every edge of a filled or stroked path through each pixel row
// it crosses, so a file of a few hundred bytes can ask for billions of steps in one call. Each
// render of a page paints within budgets far above any ordinary page's; a pattern or a path that
// would pass them is left unpainted (the page says so), so a stop is answered within the cost of
// one call.

#include <mupdf/fitz.h>

// Work units of a render's pattern repeats, a third of a second of painting or less: a page
// covered with a pattern of 0.3-point steps at the capture resolution fits.
constexpr double kRenderTileBudget = double(1 << 22);

// Edge rows a render's path rasterising may take (one slanting edge crossing one pixel row is
// one): a second where every edge crosses every row (a zig-zag of thousands of segments), half
// of that for thousands of slanting hatch lines across the page. Drawn text and maps cross few
// rows with each edge and take far less.
constexpr double kRenderEdgeBudget = double(1 << 22);

// The work of painting a tile of box `view` (pattern space) repeated at the steps over `area`
// (pattern space) under `ctm`, within the device box `clip`: one unit per repeat and one more
// per 32 pixels of the tile. Infinite for steps that are zero or not finite.
double TileRepeatWork(fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                      fz_irect clip);

// The edge rows of rasterising `path` under `ctm` within the rows of the device box `clip`:
// the pixel rows each segment (a curve by its control points) crosses, a thirty-second of that
// for an upright one, twice over for a stroke (both of its sides). Walks the path: call inside
// fz_try.
double PathEdgeRows(fz_context* ctx, const fz_path* path, bool stroked, fz_matrix ctm,
                    fz_irect clip);
