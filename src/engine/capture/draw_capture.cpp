#include "engine/capture/draw_capture.h"
#include "engine/capture/engine_callback.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

#include "engine/capture/capture_state.h"
#include "engine/capture/decode_budget.h"
#include "engine/capture/glyph_cost.h"
#include "engine/capture/paint_budget.h"
#include "engine/capture/path_capture.h"
#include "util/safe_numbers.h"

using nsPDFData::TruncateToInt;

namespace {

struct TileEntry {
    int32_t savedFlag = 0;
    fz_irect area{};
    bool painted = true;  // handed to the draw device, which repeats it at its end
};

struct CaptureData {
    CaptureState* state = nullptr;
    bool recording = true;  // shapes, regions, captured rectangles and clipped glyphs
    bool paints = true;     // false: the pixels go unread
    CaptureRecords records;
    std::vector<fz_irect> clips;  // [0] is the pixmap's box
    // Saved render flags of open tiles, innermost last, so nested tiles restore correctly.
    std::vector<TileEntry> tiles;
    fz_path* emptyPath = nullptr;
    // Painting this render has taken (paint_budget.h).
    double tileWork = 0;
    double edgeRows = 0;
    CGlyphCosts glyphCosts;
};

struct CaptureDevice {
    fz_device super;
    fz_device* draw;
    CaptureData* data;
};

CaptureDevice* Self(fz_device* dev) {
    return reinterpret_cast<CaptureDevice*>(dev);
}

float PixelsToPoints(const CaptureState& state) {
    return state.renderDpi > 0 ? 72.0f / state.renderDpi : 1.0f;
}

bool Capturing(const CaptureData& d) {
    return d.recording && d.state->renderFlag <= 0;
}

// Glyphs the clip cuts are reported in the capture pass proper (flag 0) only.
bool ReportsCutGlyphs(const CaptureData& d) {
    return d.recording && d.state->renderFlag == 0;
}

int Depth(const CaptureData& d) {
    return static_cast<int>(d.clips.size()) - 1;
}

fz_irect ClipTo(const CaptureData& d, fz_rect area) {
    return fz_intersect_irect(fz_irect_from_rect(area), d.clips.back());
}

void PushClip(CaptureData& d, fz_rect area) {
    d.clips.push_back(ClipTo(d, area));
}

void PopClip(CaptureData& d) {
    if (d.clips.size() > 1) d.clips.pop_back();
}

CaptureMatrix ToCaptureMatrix(fz_matrix m) {
    return {m.a, m.b, m.c, m.d, m.e, m.f};
}

// Device RGB of a colour (0..1), black when it cannot be converted.
void ToRgb(fz_context* ctx, fz_colorspace* cs, const float* color, fz_color_params params,
           float rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    if (!cs || !color) return;
    fz_try(ctx) fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), rgb, nullptr, params);
    fz_catch(ctx) rgb[0] = rgb[1] = rgb[2] = 0;
}

// Path walker callbacks: collect the items into a PathItem list. The engine walks the path
// inside its own try, so a failed append leaves as the engine's memory error.
void AddItem(fz_context* ctx, void* arg, const PathItem& item) {
    RunEngineCallback(ctx, [&] { static_cast<std::vector<PathItem>*>(arg)->push_back(item); });
}
void WalkMove(fz_context* ctx, void* arg, float x, float y) {
    AddItem(ctx, arg, {PathItem::kMove, {{x, y}, {}, {}}});
}
void WalkLine(fz_context* ctx, void* arg, float x, float y) {
    AddItem(ctx, arg, {PathItem::kLine, {{x, y}, {}, {}}});
}
void WalkCurve(fz_context* ctx, void* arg, float x1, float y1, float x2, float y2, float x3,
               float y3) {
    AddItem(ctx, arg, {PathItem::kCurve, {{x1, y1}, {x2, y2}, {x3, y3}}});
}
void WalkClose(fz_context* ctx, void* arg) {
    AddItem(ctx, arg, {PathItem::kClose, {}});
}

// The engine's error code of walking the path into `items` (rectangles and quads come as
// lines and curves); FZ_ERROR_NONE when it was walked whole.
int WalkPathItems(fz_context* ctx, const fz_path* path, std::vector<PathItem>* items) {
    fz_path_walker walker{};
    walker.moveto = WalkMove;
    walker.lineto = WalkLine;
    walker.curveto = WalkCurve;
    walker.closepath = WalkClose;
    int caught = FZ_ERROR_NONE;
    fz_var(caught);
    fz_try(ctx) fz_walk_path(ctx, path, &walker, items);
    fz_catch(ctx) caught = fz_caught(ctx);
    return caught;
}

// The path's items; false on an engine error. Running out of memory is no path to skip: it
// leaves as std::bad_alloc, which the device call's edge hands back to the engine.
bool WalkPath(fz_context* ctx, const fz_path* path, std::vector<PathItem>& items) {
    const int caught = WalkPathItems(ctx, path, &items);
    if (caught == FZ_ERROR_MEMORY) throw std::bad_alloc();
    return caught == FZ_ERROR_NONE;
}

PathCaptureContext MakePathContext(CaptureData& d, fz_matrix ctm) {
    PathCaptureContext pc;
    pc.state = d.state;
    pc.ctm = ToCaptureMatrix(ctm);
    pc.scale = PixelsToPoints(*d.state);
    pc.depth = Depth(d);
    return pc;
}

void RecordFill(fz_context* ctx, CaptureData& d, const fz_path* path, fz_matrix ctm,
                fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    const fz_irect painted = ClipTo(d, fz_bound_path(ctx, path, nullptr, ctm));
    if (fz_is_empty_irect(painted)) return;
    const float s = PixelsToPoints(*d.state);
    float rgb[3];
    ToRgb(ctx, cs, color, params, rgb);

    CapturedShape first;
    first.filled = true;
    first.paintedBox = {TruncateToInt(painted.x0 * s), TruncateToInt(painted.y0 * s),
                        TruncateToInt(painted.x1 * s), TruncateToInt(painted.y1 * s)};
    first.box = first.paintedBox;
    first.stamp = d.state->replayedNodeStamp;
    first.node = d.state->replayNodeCounter;
    first.red = ColourOverWhite(rgb[0], alpha);
    first.green = ColourOverWhite(rgb[1], alpha);
    first.blue = ColourOverWhite(rgb[2], alpha);
    first.translucent = !(alpha >= 1);

    std::vector<PathItem> items;
    if (!WalkPath(ctx, path, items)) return;
    d.records.AppendShapes(CaptureFilledPath(first, items, MakePathContext(d, ctm)));
}

void RecordStroke(fz_context* ctx, CaptureData& d, const fz_path* path,
                  const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                  const float* color, float alpha, fz_color_params params) {
    const float expansion = fz_matrix_expansion(ctm);
    float lw = stroke ? stroke->linewidth : 1.0f;
    if (expansion > 0 && lw * expansion < 0.1f) lw = 1 / expansion;
    int32_t dash = kCaptureSolid;
    if (stroke && stroke->dash_len > 0) {
        const int n = std::min(stroke->dash_len, static_cast<int>(std::size(stroke->dash_list)));
        dash = ClassifyStrokeDash(std::vector<float>(stroke->dash_list, stroke->dash_list + n),
                                  ctm.a, ctm.b, ctm.c, ctm.d, expansion * PixelsToPoints(*d.state));
    }
    const fz_irect painted = ClipTo(d, fz_bound_path(ctx, path, stroke, ctm));
    if (fz_is_empty_irect(painted)) return;

    const float s = PixelsToPoints(*d.state);
    // The line width in points; the expansion keeps it for pages turned by 90 degrees.
    const float width = expansion * lw * s;
    float rgb[3];
    ToRgb(ctx, cs, color, params, rgb);
    const float red = ColourOverWhite(rgb[0], alpha);
    const float green = ColourOverWhite(rgb[1], alpha);
    const float blue = ColourOverWhite(rgb[2], alpha);

    CapturedShape* filled = d.records.FirstShapeWithStamp(d.state->replayedNodeStamp);
    if (filled && filled->ink) {
        // The stroke of a path filled just before: one shape with both.
        for (PathSegment& seg : filled->segments) {
            seg.stroked = true;
            seg.red = red;
            seg.green = green;
            seg.blue = blue;
            seg.dashStyle = dash;
            seg.width = width;
        }
        if (!filled->segments.empty()) {
            const double half = filled->segments.front().width / 2.0;
            CapturedRect& b = filled->box;
            b = {TruncateToInt(b.x0 - half), TruncateToInt(b.y0 - half), TruncateToInt(b.x1 + half),
                 TruncateToInt(b.y1 + half)};
        }
        ClassifySubpath(*filled);
        return;
    }

    CapturedShape first;
    first.paintedBox = {
        TruncateToInt(painted.x0 * s - width), TruncateToInt(painted.y0 * s - width),
        TruncateToInt(painted.x1 * s + width), TruncateToInt(painted.y1 * s + width)};
    first.stamp = d.state->replayedNodeStamp;
    std::vector<PathItem> items;
    if (!WalkPath(ctx, path, items)) return;
    std::vector<CapturedShape> chain =
        CaptureStrokedPath(first, items, MakePathContext(d, ctm), dash, width, red, green, blue);
    if (!chain.empty()) ClassifySubpath(chain.front());
    d.records.AppendShapes(std::move(chain));
}

void AddRegion(CaptureData& d, const CapturedRect& box, float pixelWidth, float pixelHeight,
               int32_t inGroup) {
    ImageRegion region;
    region.box = box;
    region.pixelWidth = pixelWidth;
    region.pixelHeight = pixelHeight;
    region.stamp = d.state->replayedNodeStamp;
    region.node = d.state->replayNodeCounter;
    region.inGroup = inGroup;
    AddCapturedRect(*d.state, box);
    d.records.regions.push_back(region);
}

// The device-pixel box of a shading or tile.
void AddImageRegion(CaptureData& d, const fz_irect& box) {
    const float x = static_cast<float>(box.x0);
    const float y = static_cast<float>(box.y0);
    const float width = static_cast<float>(box.x1 - box.x0);
    const float height = static_cast<float>(box.y1 - box.y0);
    const float s = PixelsToPoints(*d.state);
    AddRegion(d,
              {TruncateToInt(x * s), TruncateToInt(y * s), TruncateToInt((x + width) * s + 1),
               TruncateToInt((y + height) * s + 1)},
              width, height, 1);
}

void RecordImageBox(CaptureData& d, fz_matrix ctm) {
    const fz_irect box = ClipTo(d, fz_transform_rect(fz_unit_rect, ctm));
    const float x0 = std::max(0.0f, static_cast<float>(std::min(box.x0, box.x1)));
    const float y0 = std::max(0.0f, static_cast<float>(std::min(box.y0, box.y1)));
    const float x1 = static_cast<float>(std::max(box.x0, box.x1));
    const float y1 = static_cast<float>(std::max(box.y0, box.y1));
    const float w = x1 - x0;
    const float h = y1 - y0;
    if (w < 1.1f && h < 1.1f) return;
    const float s = PixelsToPoints(*d.state);
    AddRegion(d,
              {TruncateToInt(x0 * s), TruncateToInt(y0 * s), TruncateToInt(x1 * s + 1),
               TruncateToInt(y1 * s + 1)},
              w, h, Depth(d) > 0 ? 1 : 0);
}

// True when the box lies within the clip: no glyph inside it can be cut, so none needs
// measuring.
bool InsideClip(const fz_rect& box, const fz_irect& clip) {
    if (fz_is_infinite_rect(box) || !(box.x0 <= box.x1 && box.y0 <= box.y1)) return false;
    const fz_irect b = fz_irect_from_rect(box);
    return b.x0 >= clip.x0 && b.y0 >= clip.y0 && b.x1 <= clip.x1 && b.y1 <= clip.y1;
}

// Reports the glyphs of `text` that the current clip hides, and those it cuts at their left or
// right; items are numbered across all spans of the text, those without a glyph included.
void ReportCutGlyphs(fz_context* ctx, CaptureData& d, const fz_text* text, fz_matrix ctm) {
    const fz_irect c = d.clips.back();
    if (InsideClip(d.state->replayTextBox, c)) return;
    const CapturedRect clip{c.x0, c.y0, c.x1, c.y1};
    const fz_rect page = d.state->pageBox;
    int index = 0;
    fz_var(index);
    fz_try(ctx) {
        bool stop = false;
        for (const fz_text_span* span = text->head; span && !stop; span = span->next) {
            for (int i = 0; i < span->len && !stop; ++i, ++index) {
                // A run of millions of glyphs: a stopped page goes no further.
                stop = (index & 0xFFF) == 0xFFF && PageStopRequested(*d.state);
                const fz_text_item& item = span->items[i];
                if (item.gid < 0) continue;
                fz_matrix tm = span->trm;
                tm.e = item.x;
                tm.f = item.y;
                const fz_rect glyph = fz_bound_glyph(ctx, span->font, item.gid, fz_concat(tm, ctm));
                const fz_irect m = fz_irect_from_rect(glyph);
                if (fz_is_empty_irect(m)) continue;
                const CapturedRect mask{m.x0, m.y0, m.x1, m.y1};
                if (IsGlyphHiddenByClip(mask, clip) || IsGlyphPastPageEdge(glyph, page)) {
                    RunEngineCallback(ctx, [&] { AddClippedGlyph(*d.state, index); });
                } else if (IsGlyphCutAcross(mask, clip)) {
                    const float s = PixelsToPoints(*d.state);
                    const CutGlyphTable::Edges edges{std::min(c.x0, c.x1) * s,
                                                     std::max(c.x0, c.x1) * s};
                    RunEngineCallback(ctx, [&] { AddCutGlyph(*d.state, index, edges); });
                }
            }
        }
    }
    fz_catch(ctx) {
        // A glyph that cannot be measured is not reported and the page goes on; one that
        // cannot be filed for want of memory fails the call, so the page says so.
        fz_rethrow_if(ctx, FZ_ERROR_MEMORY);
    }
}

// True when the render's budget takes `work` more (counted), false when it would pass it
// (the state marked by `over`).
bool TakeWork(double& used, double work, double budget, bool& over) {
    if (!(work <= budget - used)) {
        over = true;
        return false;
    }
    used += work;
    return true;
}

// A path is rasterised while the render's edge budget lasts; one past it is left unpainted.
bool PaintsPath(fz_context* ctx, CaptureData& d, const fz_path* path, const fz_stroke_state* stroke,
                fz_matrix ctm) {
    const double work = stroke ? StrokeWork(ctx, path, stroke, ctm, d.clips.back())
                               : PathEdgeRows(ctx, path, false, ctm, d.clips.back());
    return TakeWork(d.edgeRows, work, kRenderEdgeBudget, d.state->pathsOverBudget);
}

// A stroke of no stroke state is one of width 1.
const fz_stroke_state* StrokeOf(const fz_stroke_state* stroke) {
    return stroke ? stroke : &fz_default_stroke_state;
}

// A shading is painted while the same budget lasts, each triangle it is cut into counted.
bool PaintsShade(fz_context* ctx, CaptureData& d, fz_shade* shade, fz_matrix ctm) {
    const double work = ShadeWork(ctx, shade, ctm, d.clips.back(), kRenderEdgeBudget - d.edgeRows);
    return TakeWork(d.edgeRows, work, kRenderEdgeBudget, d.state->shadesOverBudget);
}

// Painted text draws from the same budget: its glyphs' outlines, and what a Type 3 glyph's
// procedure draws, at the size they are shown (glyph_cost.h).
bool PaintsText(fz_context* ctx, CaptureData& d, const fz_text* text, const fz_stroke_state* stroke,
                fz_matrix ctm) {
    double work = 0;
    RunEngineCallback(ctx, [&] {
        work = d.glyphCosts.TextWork(ctx, text, stroke, ctm, d.clips.back(),
                                     kRenderEdgeBudget - d.edgeRows);
    });
    return TakeWork(d.edgeRows, work, kRenderEdgeBudget, d.state->glyphsOverBudget);
}

// ---- device callbacks ----

void CloseDevice(fz_context* ctx, fz_device* dev) {
    fz_close_device(ctx, Self(dev)->draw);
}

void DropDevice(fz_context* ctx, fz_device* dev) {
    CaptureDevice* self = Self(dev);
    fz_drop_device(ctx, self->draw);
    if (CaptureData* d = self->data) {
        // A replay that stopped inside a tile leaves the flag as it was before the tile.
        if (!d->tiles.empty()) d->state->renderFlag = d->tiles.front().savedFlag;
        fz_drop_path(ctx, d->emptyPath);
        delete d;
    }
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    CaptureDevice* self = Self(dev);
    if (self->data->paints && PaintsPath(ctx, *self->data, path, nullptr, ctm))
        fz_fill_path(ctx, self->draw, path, evenOdd, ctm, cs, color, alpha, params);
    if (Capturing(*self->data))
        RunEngineCallback(
            ctx, [&] { RecordFill(ctx, *self->data, path, ctm, cs, color, alpha, params); });
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params) {
    CaptureDevice* self = Self(dev);
    if (self->data->paints && PaintsPath(ctx, *self->data, path, StrokeOf(stroke), ctm))
        fz_stroke_path(ctx, self->draw, path, stroke, ctm, cs, color, alpha, params);
    if (Capturing(*self->data))
        RunEngineCallback(ctx, [&] {
            RecordStroke(ctx, *self->data, path, stroke, ctm, cs, color, alpha, params);
        });
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_rect scissor) {
    CaptureDevice* self = Self(dev);
    // A clip past the budget hides what it clips, as one that cannot be drawn; where the
    // pixels go unread no clip needs its mask.
    if (self->data->paints && PaintsPath(ctx, *self->data, path, nullptr, ctm))
        fz_clip_path(ctx, self->draw, path, evenOdd, ctm, scissor);
    else
        fz_clip_path(ctx, self->draw, self->data->emptyPath, 0, fz_identity, scissor);
    const fz_rect box = fz_bound_path(ctx, path, nullptr, ctm);
    RunEngineCallback(ctx, [&] { PushClip(*self->data, box); });
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    CaptureDevice* self = Self(dev);
    if (self->data->paints && PaintsPath(ctx, *self->data, path, StrokeOf(stroke), ctm))
        fz_clip_stroke_path(ctx, self->draw, path, stroke, ctm, scissor);
    else
        fz_clip_path(ctx, self->draw, self->data->emptyPath, 0, fz_identity, scissor);
    const fz_rect box = fz_bound_path(ctx, path, stroke, ctm);
    RunEngineCallback(ctx, [&] { PushClip(*self->data, box); });
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    CaptureDevice* self = Self(dev);
    const int32_t flag = self->data->state->renderFlag;
    if (flag > 0) {
        if (PaintsText(ctx, *self->data, text, nullptr, ctm))
            fz_fill_text(ctx, self->draw, text, ctm, cs, color, alpha, params);
    } else if (ReportsCutGlyphs(*self->data))
        ReportCutGlyphs(ctx, *self->data, text, ctm);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params) {
    CaptureDevice* self = Self(dev);
    const int32_t flag = self->data->state->renderFlag;
    if (flag > 0) {
        if (PaintsText(ctx, *self->data, text, StrokeOf(stroke), ctm))
            fz_stroke_text(ctx, self->draw, text, stroke, ctm, cs, color, alpha, params);
    } else if (ReportsCutGlyphs(*self->data))
        ReportCutGlyphs(ctx, *self->data, text, ctm);
}

// A text clip in the capture pass paints no glyph into its mask, so it hides what it clips, as
// one past the painting budget does.
void ClipTextCommon(fz_context* ctx, CaptureDevice* self, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    CaptureData& d = *self->data;
    const int32_t flag = d.state->renderFlag;
    if (flag > 0 && !PaintsText(ctx, d, text, stroke, ctm)) {
        fz_clip_path(ctx, self->draw, d.emptyPath, 0, fz_identity, scissor);
    } else if (flag > 0) {
        if (stroke)
            fz_clip_stroke_text(ctx, self->draw, text, stroke, ctm, scissor);
        else
            fz_clip_text(ctx, self->draw, text, ctm, scissor);
    } else {
        if (ReportsCutGlyphs(d)) ReportCutGlyphs(ctx, d, text, ctm);
        fz_clip_path(ctx, self->draw, d.emptyPath, 0, fz_identity, scissor);
    }
    const fz_rect box = fz_bound_text(ctx, text, stroke, ctm);
    RunEngineCallback(ctx, [&] { PushClip(d, box); });
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_rect scissor) {
    ClipTextCommon(ctx, Self(dev), text, nullptr, ctm, scissor);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    ClipTextCommon(ctx, Self(dev), text, stroke, ctm, scissor);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    fz_ignore_text(ctx, Self(dev)->draw, text, ctm);
}

// Pixels that go unread are not painted: neither shadings nor pictures, whose decoding alone
// may cost more than all the rest of the page.
void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
    CaptureDevice* self = Self(dev);
    if (self->data->paints && PaintsShade(ctx, *self->data, shade, ctm))
        fz_fill_shade(ctx, self->draw, shade, ctm, alpha, params);
    CaptureData& d = *self->data;
    if (!Capturing(d)) return;
    const fz_irect box = ClipTo(d, fz_bound_shade(ctx, shade, ctm));
    if (!fz_is_empty_irect(box)) RunEngineCallback(ctx, [&] { AddImageRegion(d, box); });
}

// A picture is painted only where the pixels are read, and while the page's decoding budget
// lasts; one past it is left blank.
bool PaintsImage(CaptureData& d, const fz_image* image) {
    return d.paints && TakeDecodeBudget(*d.state, image);
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
    CaptureDevice* self = Self(dev);
    if (PaintsImage(*self->data, image)) fz_fill_image(ctx, self->draw, image, ctm, alpha, params);
    if (Capturing(*self->data)) RunEngineCallback(ctx, [&] { RecordImageBox(*self->data, ctm); });
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    CaptureDevice* self = Self(dev);
    if (PaintsImage(*self->data, image))
        fz_fill_image_mask(ctx, self->draw, image, ctm, cs, color, alpha, params);
    if (Capturing(*self->data)) RunEngineCallback(ctx, [&] { RecordImageBox(*self->data, ctm); });
}

// A mask that is not decoded clips everything away, as a text clip of the capture pass does.
void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_rect scissor) {
    CaptureDevice* self = Self(dev);
    if (PaintsImage(*self->data, image))
        fz_clip_image_mask(ctx, self->draw, image, ctm, scissor);
    else
        fz_clip_path(ctx, self->draw, self->data->emptyPath, 0, fz_identity, scissor);
    RunEngineCallback(ctx, [&] { PushClip(*self->data, fz_transform_rect(fz_unit_rect, ctm)); });
}

void PopClipCallback(fz_context* ctx, fz_device* dev) {
    CaptureDevice* self = Self(dev);
    fz_pop_clip(ctx, self->draw);
    PopClip(*self->data);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
               const float* bc, fz_color_params params) {
    CaptureDevice* self = Self(dev);
    fz_begin_mask(ctx, self->draw, area, luminosity, cs, bc, params);
    // Stays as the mask's clip until its pop.
    RunEngineCallback(ctx, [&] { PushClip(*self->data, area); });
}

void EndMask(fz_context* ctx, fz_device* dev) {
    fz_end_mask(ctx, Self(dev)->draw);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                int knockout, int blendmode, float alpha) {
    CaptureDevice* self = Self(dev);
    fz_begin_group(ctx, self->draw, area, cs, isolated, knockout, blendmode, alpha);
    RunEngineCallback(ctx, [&] { PushClip(*self->data, area); });
}

void EndGroup(fz_context* ctx, fz_device* dev) {
    CaptureDevice* self = Self(dev);
    fz_end_group(ctx, self->draw);
    PopClip(*self->data);
}

// Inside a pattern tile everything is painted (glyphs too) and nothing is recorded; the tile
// is recorded once, as the area all its repeats cover. The draw device repeats the tile at its
// end, with no check of a stop: a tile is painted only where the pixels are read and while the
// render's tile budget lasts. One that is not has its contents skipped by the replay (the
// return of a tile held ready) and leaves its area blank.
int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int id) {
    CaptureDevice* self = Self(dev);
    CaptureData& d = *self->data;
    const bool painted =
        d.paints &&
        TakeWork(d.tileWork, TileRepeatWork(area, view, xstep, ystep, ctm, d.clips.back()),
                 kRenderTileBudget, d.state->tilesOverBudget);
    // The area is given in pattern space.
    RunEngineCallback(ctx, [&] {
        d.tiles.push_back({d.state->renderFlag, ClipTo(d, fz_transform_rect(area, ctm)), painted});
        try {
            d.clips.push_back(fz_infinite_irect);
        } catch (...) {
            d.tiles.pop_back();  // the tile's end finds neither
            throw;
        }
    });
    d.state->renderFlag = kRenderPlain;
    if (!painted) return 1;
    return fz_begin_tile_id(ctx, self->draw, area, view, xstep, ystep, ctm, id);
}

void EndTile(fz_context* ctx, fz_device* dev) {
    CaptureDevice* self = Self(dev);
    CaptureData& d = *self->data;
    if (d.tiles.empty()) {
        fz_end_tile(ctx, self->draw);
        return;
    }
    const TileEntry tile = d.tiles.back();
    d.tiles.pop_back();
    PopClip(d);
    d.state->renderFlag = tile.savedFlag;
    if (tile.painted) fz_end_tile(ctx, self->draw);
    if (d.recording && tile.savedFlag <= 0 && !fz_is_empty_irect(tile.area))
        RunEngineCallback(ctx, [&] { AddImageRegion(d, tile.area); });
}

void RenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
    fz_render_flags(ctx, Self(dev)->draw, set, clear);
}

void SetDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* cs) {
    fz_set_default_colorspaces(ctx, Self(dev)->draw, cs);
}

void BeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
    fz_begin_layer(ctx, Self(dev)->draw, name);
}

void EndLayer(fz_context* ctx, fz_device* dev) {
    fz_end_layer(ctx, Self(dev)->draw);
}

void InstallCallbacks(fz_device& dev) {
    dev.close_device = CloseDevice;
    dev.drop_device = DropDevice;
    dev.fill_path = FillPath;
    dev.stroke_path = StrokePath;
    dev.clip_path = ClipPath;
    dev.clip_stroke_path = ClipStrokePath;
    dev.fill_text = FillText;
    dev.stroke_text = StrokeText;
    dev.clip_text = ClipText;
    dev.clip_stroke_text = ClipStrokeText;
    dev.ignore_text = IgnoreText;
    dev.fill_shade = FillShade;
    dev.fill_image = FillImage;
    dev.fill_image_mask = FillImageMask;
    dev.clip_image_mask = ClipImageMask;
    dev.pop_clip = PopClipCallback;
    dev.begin_mask = BeginMask;
    dev.end_mask = EndMask;
    dev.begin_group = BeginGroup;
    dev.end_group = EndGroup;
    dev.begin_tile = BeginTile;
    dev.end_tile = EndTile;
    dev.render_flags = RenderFlags;
    dev.set_default_colorspaces = SetDefaultColorspaces;
    dev.begin_layer = BeginLayer;
    dev.end_layer = EndLayer;
}

// The device's own data, made before any engine call so that no allocation of it can throw
// inside the engine's try; null when memory ran out.
CaptureData* NewCaptureData(CaptureState& state, CaptureWork work, fz_irect box) {
    try {
        auto data = std::make_unique<CaptureData>();
        data->state = &state;
        data->recording = work != CaptureWork::kPaintOnly;
        data->paints = work != CaptureWork::kRecordOnly;
        data->clips.push_back(box);
        return data.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

fz_device* NewCaptureDrawDevice(fz_context* ctx, fz_pixmap* dest, CaptureState& state,
                                CaptureWork work) {
    CaptureData* data = NewCaptureData(state, work, fz_pixmap_bbox(ctx, dest));
    if (!data) fz_throw(ctx, FZ_ERROR_MEMORY, "cannot create the capture device");
    fz_device* draw = nullptr;
    CaptureDevice* self = nullptr;
    fz_var(draw);
    fz_var(self);
    fz_try(ctx) {
        draw = fz_new_draw_device(ctx, fz_identity, dest);
        data->emptyPath = fz_new_path(ctx);
        self = fz_new_derived_device(ctx, CaptureDevice);
        self->draw = draw;
        self->data = data;
        InstallCallbacks(self->super);
    }
    fz_catch(ctx) {
        if (self) {
            fz_drop_device(ctx, &self->super);  // drops the draw device and the data too
        } else {
            fz_drop_device(ctx, draw);
            fz_drop_path(ctx, data->emptyPath);
            delete data;
        }
        fz_rethrow(ctx);
    }
    return &self->super;
}

CaptureRecords* CaptureDeviceRecords(fz_device* device) {
    if (!device || device->drop_device != DropDevice) return nullptr;
    CaptureData* d = Self(device)->data;
    return d ? &d->records : nullptr;
}

const CaptureState* CaptureDeviceState(fz_device* device) {
    if (!device || device->drop_device != DropDevice) return nullptr;
    CaptureData* d = Self(device)->data;
    return d ? d->state : nullptr;
}

bool IsGlyphHiddenByClip(const CapturedRect& mask, const CapturedRect& clip) {
    const int64_t maskW = int64_t(mask.x1) - mask.x0;
    const int64_t maskH = int64_t(mask.y1) - mask.y0;
    const int64_t drawnW =
        std::max<int64_t>(0, int64_t(std::min(mask.x1, clip.x1)) - std::max(mask.x0, clip.x0));
    const int64_t drawnH =
        std::max<int64_t>(0, int64_t(std::min(mask.y1, clip.y1)) - std::max(mask.y0, clip.y0));
    // Both boxes are rounded out to whole pixels: a glyph that ends where the clip does may
    // share one pixel with it and show nothing.
    auto hidden = [](int64_t drawn, int64_t whole) {
        return drawn <= 0 || (drawn <= 1 && drawn < whole);
    };
    return hidden(drawnW, maskW) || hidden(drawnH, maskH);
}

bool IsGlyphPastPageEdge(const fz_rect& glyph, const fz_rect& page) {
    if (fz_is_infinite_rect(page) || fz_is_infinite_rect(glyph)) return false;
    const float x = (glyph.x0 + glyph.x1) / 2;
    const float y = (glyph.y0 + glyph.y1) / 2;
    return x < page.x0 || x > page.x1 || y < page.y0 || y > page.y1;
}

bool IsGlyphCutAcross(const CapturedRect& mask, const CapturedRect& clip) {
    if (IsGlyphHiddenByClip(mask, clip)) return false;
    return std::min(mask.x0, mask.x1) < std::min(clip.x0, clip.x1) ||
           std::max(mask.x0, mask.x1) > std::max(clip.x0, clip.x1);
}
