#include "engine/capture/glyph_cost.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/capture/paint_budget.h"

namespace {

// The draw device caches glyphs of up to this many pixels and draws larger ones anew.
constexpr double kCachedGlyphPixels = 256;
constexpr double kUnseenGlyphWork = 1.0 / 16;
constexpr double kCachedCopyPixelsPerEdgeRow = 256;

// A glyph drawn inside a Type 3 glyph, or a shading there, counted as this many edges.
constexpr double kEdgesPerInnerItem = 16;

struct Tally {
    double edges = 0;
    double pixels = 0;
};

void CountSegment(fz_context*, void* arg, float, float) {
    static_cast<Tally*>(arg)->edges += 1;
}
void CountCurve(fz_context*, void* arg, float, float, float, float, float, float) {
    static_cast<Tally*>(arg)->edges += 1;
}
void CountClose(fz_context*, void* arg) {
    static_cast<Tally*>(arg)->edges += 1;
}
void CountRect(fz_context*, void* arg, float, float, float, float) {
    static_cast<Tally*>(arg)->edges += 4;
}

void CountPath(fz_context* ctx, Tally& tally, const fz_path* path, double sides) {
    Tally walked;
    fz_path_walker walker{};
    walker.moveto = CountSegment;
    walker.lineto = CountSegment;
    walker.curveto = CountCurve;
    walker.closepath = CountClose;
    walker.rectto = CountRect;
    fz_walk_path(ctx, path, &walker, &walked);
    tally.edges += sides * walked.edges;
}

// A device that only counts what a Type 3 glyph's procedure draws. Plain C data only: the engine
// calls it.
struct CountingDevice {
    fz_device super;
    Tally tally;
};

Tally& Of(fz_device* dev) {
    return reinterpret_cast<CountingDevice*>(dev)->tally;
}

void TallyFill(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix, fz_colorspace*,
               const float*, float, fz_color_params) {
    CountPath(ctx, Of(dev), path, 1);
}
void TallyStroke(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state*,
                 fz_matrix, fz_colorspace*, const float*, float, fz_color_params) {
    CountPath(ctx, Of(dev), path, 2);
}
void TallyClip(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix, fz_rect) {
    CountPath(ctx, Of(dev), path, 1);
}
void TallyClipStroke(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state*,
                     fz_matrix, fz_rect) {
    CountPath(ctx, Of(dev), path, 2);
}
void TallyText(fz_device* dev, const fz_text* text) {
    for (const fz_text_span* span = text->head; span; span = span->next)
        Of(dev).edges += kEdgesPerInnerItem * span->len;
}
void TallyFillText(fz_context*, fz_device* dev, const fz_text* text, fz_matrix, fz_colorspace*,
                   const float*, float, fz_color_params) {
    TallyText(dev, text);
}
void TallyStrokeText(fz_context*, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                     fz_matrix, fz_colorspace*, const float*, float, fz_color_params) {
    TallyText(dev, text);
}
void TallyClipText(fz_context*, fz_device* dev, const fz_text* text, fz_matrix, fz_rect) {
    TallyText(dev, text);
}
void TallyClipStrokeText(fz_context*, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                         fz_matrix, fz_rect) {
    TallyText(dev, text);
}
void TallyShade(fz_context*, fz_device* dev, fz_shade*, fz_matrix, float, fz_color_params) {
    Of(dev).edges += kEdgesPerInnerItem;
}
// A picture is decoded whole at whatever size it is shown.
void TallyImage(fz_device* dev, const fz_image* image) {
    Of(dev).pixels += double(std::max(image->w, 0)) * double(std::max(image->h, 0));
}
void TallyFillImage(fz_context*, fz_device* dev, fz_image* image, fz_matrix, float,
                    fz_color_params) {
    TallyImage(dev, image);
}
void TallyImageMask(fz_context*, fz_device* dev, fz_image* image, fz_matrix, fz_colorspace*,
                    const float*, float, fz_color_params) {
    TallyImage(dev, image);
}
void TallyClipImageMask(fz_context*, fz_device* dev, fz_image* image, fz_matrix, fz_rect) {
    TallyImage(dev, image);
}

// What the Type 3 glyph's procedure draws, at one pixel per unit of the glyph's matrix; the
// engine's error code.
int TallyType3Glyph(fz_context* ctx, fz_font* font, int gid, Tally* tally) {
    CountingDevice* dev = nullptr;
    int caught = FZ_ERROR_NONE;
    fz_var(dev);
    fz_var(caught);
    fz_try(ctx) {
        dev = fz_new_derived_device(ctx, CountingDevice);
        dev->super.fill_path = TallyFill;
        dev->super.stroke_path = TallyStroke;
        dev->super.clip_path = TallyClip;
        dev->super.clip_stroke_path = TallyClipStroke;
        dev->super.fill_text = TallyFillText;
        dev->super.stroke_text = TallyStrokeText;
        dev->super.clip_text = TallyClipText;
        dev->super.clip_stroke_text = TallyClipStrokeText;
        dev->super.fill_shade = TallyShade;
        dev->super.fill_image = TallyFillImage;
        dev->super.fill_image_mask = TallyImageMask;
        dev->super.clip_image_mask = TallyClipImageMask;
        fz_run_t3_glyph(ctx, font, gid, fz_identity, &dev->super);
        fz_close_device(ctx, &dev->super);
        *tally = dev->tally;
    }
    fz_always(ctx) fz_drop_device(ctx, dev ? &dev->super : nullptr);
    fz_catch(ctx) caught = fz_caught(ctx);
    return caught;
}

// The edges of the glyph's outline at one pixel per unit of its matrix; the engine's error code.
int TallyOutline(fz_context* ctx, fz_font* font, int gid, Tally* tally) {
    fz_path* path = nullptr;
    int caught = FZ_ERROR_NONE;
    fz_var(path);
    fz_var(caught);
    fz_try(ctx) {
        path = fz_outline_glyph(ctx, font, gid, fz_identity);
        if (path) CountPath(ctx, *tally, path, 1);
    }
    fz_always(ctx) fz_drop_path(ctx, path);
    fz_catch(ctx) caught = fz_caught(ctx);
    return caught;
}

// The device pixel box of a glyph at `trm` (one unit of it is `size` pixels) meets the clip.
bool MayShow(fz_matrix trm, double size, fz_irect clip) {
    const double reach = 2 * size;
    return trm.e + reach > clip.x0 && trm.e - reach < clip.x1 && trm.f + reach > clip.y0 &&
           trm.f - reach < clip.y1;
}

}  // namespace

CGlyphCosts::Drawing CGlyphCosts::GlyphDrawing(fz_context* ctx, fz_font* font, int gid) {
    const auto key = std::make_pair(static_cast<const fz_font*>(font), gid);
    const auto known = drawings_.find(key);
    if (known != drawings_.end()) return known->second;
    Tally tally;
    const int caught = fz_font_t3_procs(ctx, font) ? TallyType3Glyph(ctx, font, gid, &tally)
                                                   : TallyOutline(ctx, font, gid, &tally);
    if (caught == FZ_ERROR_MEMORY) throw std::bad_alloc();
    // A glyph that cannot be read draws nothing.
    const Drawing drawing =
        caught == FZ_ERROR_NONE ? Drawing{tally.edges, tally.pixels} : Drawing{};
    drawings_.emplace(key, drawing);
    return drawing;
}

double CGlyphCosts::TextWork(fz_context* ctx, const fz_text* text, const fz_stroke_state* stroke,
                             fz_matrix ctm, fz_irect clip, double limit) {
    const double height = std::max(1.0, double(clip.y1) - clip.y0);
    const double width = std::max(1.0, double(clip.x1) - clip.x0);
    const double sides = stroke ? 2 : 1;
    double work = 0;
    for (const fz_text_span* span = text->head; span; span = span->next) {
        for (int i = 0; i < span->len; ++i) {
            const fz_text_item& item = span->items[i];
            if (item.gid < 0) continue;
            fz_matrix trm = span->trm;
            trm.e = item.x;
            trm.f = item.y;
            trm = fz_concat(trm, ctm);
            const double size = fz_matrix_expansion(trm);
            if (!std::isfinite(size)) return std::numeric_limits<double>::infinity();
            // A glyph outside the clip costs the rasteriser a cache look-up, not a drawing.
            if (!MayShow(trm, size, clip)) {
                work += kUnseenGlyphWork;
                continue;
            }
            const double rows = std::min(size, height);
            const double pixels = rows * std::min(size, width);
            if (size <= kCachedGlyphPixels) {
                const auto key = std::make_tuple(static_cast<const fz_font*>(span->font), item.gid,
                                                 int(size), stroke != nullptr);
                // A copy from the glyph cache is a plain blend of its mask, far cheaper per pixel
                // than a shading's interpolation.
                if (!cached_.insert(key).second) {
                    work += kUnseenGlyphWork + pixels / kCachedCopyPixelsPerEdgeRow;
                    continue;
                }
            }
            const Drawing drawing = GlyphDrawing(ctx, span->font, item.gid);
            work += 1 + sides * drawing.edges * rows + drawing.pixels / kPixelsPerEdgeRow +
                    pixels / kPixelsPerEdgeRow;
            if (!(work <= limit)) return work;
        }
    }
    return work;
}
