#pragma once

// What painting a page may cost beyond its count of items: a pattern's tile is painted once per
// repeat, the rasteriser steps every edge of a filled, stroked or clipping path through each
// pixel row it crosses (a stroke's width and each of its dashes adding edges), fills every pixel
// of each triangle of a shading and draws large glyphs as paths, so a file of a few hundred bytes
// can ask for billions of steps in one call. Each render of a page paints within budgets far
// above any ordinary page's; a call that would pass them is left unpainted (the page says so),
// so a stop is answered within the cost of one call.

#include <mupdf/fitz.h>

// Work units of a render's pattern repeats, a third of a second of painting or less: a page
// covered with a pattern of 0.3-point steps at the capture resolution fits.
constexpr double kRenderTileBudget = double(1 << 22);

// Work a render's rasterising may take, in edge rows (one edge crossing one pixel row is one,
// and so are 32 pixels of a shading's triangle): a second where every edge crosses every row
// (a zig-zag of thousands of segments), half of that for thousands of slanting hatch lines
// across the page. Paths, clips, shadings and the glyphs of painted text all draw from it; the
// text and maps of ordinary pages take far less.
constexpr double kRenderEdgeBudget = double(1 << 22);

// Pixels of a shading's triangle, or of a picture painted inside a glyph, that cost one edge row.
constexpr double kPixelsPerEdgeRow = 32;

// The work of painting a tile of box `view` (pattern space) repeated at the steps over `area`
// (pattern space) under `ctm`, within the device box `clip`: one unit per repeat and one more
// per 32 pixels of the tile. Infinite for steps that are zero or not finite.
double TileRepeatWork(fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                      fz_irect clip);

// The edge rows of rasterising `path` under `ctm` within the rows of the device box `clip`:
// the pixel rows each segment (a curve by its control points) crosses, a thirty-second of that
// for an upright side of a rectangle, twice over for a stroke (both of its sides). Walks the
// path: call inside fz_try.
double PathEdgeRows(fz_context* ctx, const fz_path* path, bool stroked, fz_matrix ctm,
                    fz_irect clip);

// The work of stroking `path` (a null `stroke` is one of width 1): the rows of both sides, and
// for every segment and every dash the rows its ends and joins cross, the width in pixels (at
// least one, at most the clip's height) twice over. Walks the path: call inside fz_try.
double StrokeWork(fz_context* ctx, const fz_path* path, const fz_stroke_state* stroke,
                  fz_matrix ctm, fz_irect clip);

// The work of filling `shade` under `ctm` within `clip`: each triangle it is cut into costs one,
// the rows it crosses and its pixels. Stops counting past `limit` and then returns infinity. Call
// inside fz_try (errors of the shading's data are the engine's).
double ShadeWork(fz_context* ctx, fz_shade* shade, fz_matrix ctm, fz_irect clip, double limit);
