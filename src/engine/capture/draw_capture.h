#pragma once

// The draw device of page conversion: MuPDF's own draw device does the painting, and this
// device wraps it to record what is painted. While the converter's render flag is 0 or less
// (the capture pass) it records every painted path as captured shapes and the area of every
// image, shading and pattern tile, paints no glyphs, and reports glyphs that the clip cuts
// (flag exactly 0). Above 0 it only paints. Clips are tracked here as device-space boxes.

#include "engine/capture/capture_records.h"

struct fz_context;
struct fz_device;
struct fz_pixmap;

// What a capture device does with the calls it gets: records and paints them; records them
// without painting paths, shadings, pictures or pattern tiles (no picture is decoded, no clip
// drawn), for pixels that may go unread; or paints them as a device that records would,
// recording nothing (no shapes, regions, captured rectangles or clipped glyphs).
enum class CaptureWork { kRecordAndPaint, kRecordOnly, kPaintOnly };

// A capture device drawing into `dest` and working with `state` (render flag and resolution,
// replay numbers, captured rectangles, clipped glyphs, the page's decoding budget: a picture
// past it is left blank, see decode_budget.h). Throws the engine's errors like
// fz_new_draw_device, so call it inside fz_try. Close and drop it as any device.
fz_device* NewCaptureDrawDevice(fz_context* ctx, fz_pixmap* dest, CaptureState& state,
                                CaptureWork work = CaptureWork::kRecordAndPaint);

// What a capture device has recorded so far; null for any other device.
CaptureRecords* CaptureDeviceRecords(fz_device* device);
// The state a capture device works with; null for any other device.
const CaptureState* CaptureDeviceState(fz_device* device);

// A glyph of which the clip box shows nothing (device pixels): wholly outside it, or cut down
// to the one pixel its rounding may share with it. A glyph partly shown is kept whole: the
// reader sees the letter (a cell's last letter cut in half by the cell's clip).
bool IsGlyphHiddenByClip(const CapturedRect& mask, const CapturedRect& clip);
// A glyph the clip box shows part of, cut at its left or right (a cut of its top or bottom, as
// a row's clip cuts descenders, is not one).
bool IsGlyphCutAcross(const CapturedRect& mask, const CapturedRect& clip);
// A glyph whose middle lies beyond the page's edge: what the page shows of it is a sliver of
// text run off the page, no letter of the page's text.
bool IsGlyphPastPageEdge(const fz_rect& glyph, const fz_rect& page);
