/*
 * Feeds paths, images, text, clips and tiles one call at a time to a capture device that paints on
 * a white pixmap, so a test can compare the pixels with what the device recorded. The path
 * builders keep their result in `paths_`, and the drawing methods pass it on to the device. The
 * device works on the bench's own `state`, so stamps and flags must be set before the drawing they
 * apply to, and results are read from it afterwards. A clip or tile stays open until its closing
 * call, and nested ones close in reverse order.
 */
#include "graphics_bench.h"

#include "engine/capture/draw_capture.h"
#include "engine/document/context_locks.h"

namespace graphics_test {

namespace {

// For a radius of 20 the control points lie 0.5523 * 20 = 11.05 from the curve's ends, along the
// tangents.
constexpr float kCircle = 0.5523f;  // control distance of a quarter circle

}  // namespace

Bench::Bench(int width, int height, float dpi) {
    state.renderDpi = dpi;
    state.renderFlag = kRenderCapture;
    ctx = fz_new_context(nullptr, EngineLocks(), FZ_STORE_DEFAULT);
    if (!ctx) {
        failed = true;
        return;
    }
    fz_try(ctx) {
        pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 1);
        // Sets the alpha sample to 255 too, which AllWhite relies on.
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        device = NewCaptureDrawDevice(ctx, pixmap, state);
        font_ = fz_new_base14_font(ctx, "Helvetica");
    }
    fz_catch(ctx) failed = true;
}

Bench::~Bench() {
    if (!ctx) return;
    fz_try(ctx) fz_close_device(ctx, device);
    fz_catch(ctx) {}
    fz_drop_device(ctx, device);
    for (fz_path* path : paths_) fz_drop_path(ctx, path);
    fz_drop_font(ctx, font_);
    fz_drop_pixmap(ctx, pixmap);
    // The context goes last, because the drops above need it. `state` is a member and outlives
    // this body, so the device is gone before the state it works on.
    fz_drop_context(ctx);
}

fz_path* Bench::Rect(float x0, float y0, float x1, float y1) {
    return Path({{PathItem::kMove, {{x0, y0}}},
                 {PathItem::kLine, {{x1, y0}}},
                 {PathItem::kLine, {{x1, y1}}},
                 {PathItem::kLine, {{x0, y1}}},
                 {PathItem::kClose, {}}});
}

fz_path* Bench::Path(std::initializer_list<PathItem> items) {
    fz_path* path = nullptr;
    fz_try(ctx) {
        path = fz_new_path(ctx);
        for (const PathItem& item : items) {
            // Move and line read only p[0]; a curve reads its control points from p[0] and p[1]
            // and its end from p[2].
            switch (item.kind) {
                case PathItem::kMove:
                    fz_moveto(ctx, path, item.p[0].x, item.p[0].y);
                    break;
                case PathItem::kLine:
                    fz_lineto(ctx, path, item.p[0].x, item.p[0].y);
                    break;
                case PathItem::kCurve:
                    fz_curveto(ctx, path, item.p[0].x, item.p[0].y, item.p[1].x, item.p[1].y,
                               item.p[2].x, item.p[2].y);
                    break;
                case PathItem::kClose:
                    fz_closepath(ctx, path);
                    break;
            }
        }
    }
    fz_catch(ctx) failed = true;
    if (path) paths_.push_back(path);
    return path;
}

fz_path* Bench::Disc(float cx, float cy, float r, bool thenRect) {
    const float k = kCircle * r;
    fz_path* path = nullptr;
    fz_try(ctx) {
        path = fz_new_path(ctx);
        fz_moveto(ctx, path, cx + r, cy);
        fz_curveto(ctx, path, cx + r, cy + k, cx + k, cy + r, cx, cy + r);
        fz_curveto(ctx, path, cx - k, cy + r, cx - r, cy + k, cx - r, cy);
        fz_curveto(ctx, path, cx - r, cy - k, cx - k, cy - r, cx, cy - r);
        fz_curveto(ctx, path, cx + k, cy - r, cx + r, cy - k, cx + r, cy);
        fz_closepath(ctx, path);
        // Starts a second subpath, one radius clear of the disc: for cx 300 and r 20 the disc ends
        // at 320 and the rectangle spans 340 to 360.
        if (thenRect) fz_rectto(ctx, path, cx + 2 * r, cy, cx + 3 * r, cy + r);
    }
    fz_catch(ctx) failed = true;
    if (path) paths_.push_back(path);
    return path;
}

void Bench::Fill(fz_path* path, Rgb colour, float alpha, fz_matrix ctm) {
    const float rgb[3] = {colour.r, colour.g, colour.b};
    // The 0 selects the nonzero winding rule, so an inner outline turning the same way as the
    // outer one leaves no hole.
    fz_try(ctx) fz_fill_path(ctx, device, path, 0, ctm, fz_device_rgb(ctx), rgb, alpha,
                             fz_default_color_params);
    fz_catch(ctx) failed = true;
}

void Bench::Stroke(fz_path* path, Rgb colour, float width, const std::vector<float>& dashes,
                   fz_matrix ctm) {
    const float rgb[3] = {colour.r, colour.g, colour.b};
    fz_stroke_state* stroke = nullptr;
    const int n = static_cast<int>(dashes.size());
    const float* values = dashes.data();
    // An error leaves the try by longjmp, after which a local changed inside it is reliable only
    // if fz_var marked it; the drop below reads `stroke`.
    fz_var(stroke);
    fz_try(ctx) {
        stroke = fz_new_stroke_state_with_dash_len(ctx, n);
        stroke->linewidth = width;
        stroke->dash_len = n;
        for (int i = 0; i < n; ++i) stroke->dash_list[i] = values[i];
        fz_stroke_path(ctx, device, path, stroke, ctm, fz_device_rgb(ctx), rgb, 1,
                       fz_default_color_params);
    }
    fz_always(ctx) fz_drop_stroke_state(ctx, stroke);
    fz_catch(ctx) failed = true;
}

void Bench::ClipRect(float x0, float y0, float x1, float y1) {
    fz_path* path = Rect(x0, y0, x1, y1);
    fz_try(ctx) fz_clip_path(ctx, device, path, 0, fz_identity, fz_infinite_rect);
    fz_catch(ctx) failed = true;
}

void Bench::PopClip() {
    fz_try(ctx) fz_pop_clip(ctx, device);
    fz_catch(ctx) failed = true;
}

void Bench::Image(fz_matrix ctm) {
    fz_pixmap* pix = nullptr;
    fz_image* image = nullptr;
    fz_var(pix);
    fz_var(image);
    fz_try(ctx) {
        pix = fz_new_pixmap(ctx, fz_device_rgb(ctx), 10, 10, nullptr, 0);
        fz_clear_pixmap_with_value(ctx, pix, 80);
        image = fz_new_image_from_pixmap(ctx, pix, nullptr);
        // `ctm` maps the unit square to the page: (50, 0, 0, 40, 100, 200) covers x 100 to 150 and
        // y 200 to 240.
        fz_fill_image(ctx, device, image, ctm, 1, fz_default_color_params);
    }
    fz_always(ctx) {
        fz_drop_image(ctx, image);
        fz_drop_pixmap(ctx, pix);
    }
    fz_catch(ctx) failed = true;
}

void Bench::Text(const char* s, float x, float y, float size, bool asClip) {
    const float black[3] = {0, 0, 0};
    fz_text* text = nullptr;
    fz_var(text);
    fz_try(ctx) {
        text = fz_new_text(ctx);
        // Text space has y upwards; the page has it downwards.
        fz_show_string(ctx, text, font_, fz_make_matrix(size, 0, 0, -size, x, y), s, 0, 0,
                       FZ_BIDI_LTR, FZ_LANG_UNSET);
        // A text clip stays in force after this call, so the caller has to end it with PopClip.
        if (asClip)
            fz_clip_text(ctx, device, text, fz_identity, fz_infinite_rect);
        else
            fz_fill_text(ctx, device, text, fz_identity, fz_device_rgb(ctx), black, 1,
                         fz_default_color_params);
    }
    fz_always(ctx) fz_drop_text(ctx, text);
    fz_catch(ctx) failed = true;
}

// `view` is one cell, repeated every xstep and ystep until `area` is covered.
void Bench::BeginTile(fz_rect area, fz_rect view, float xstep, float ystep) {
    fz_try(ctx) fz_begin_tile(ctx, device, area, view, xstep, ystep, fz_identity);
    fz_catch(ctx) failed = true;
}

void Bench::EndTile() {
    fz_try(ctx) fz_end_tile(ctx, device);
    fz_catch(ctx) failed = true;
}

void Bench::Close() {
    fz_try(ctx) fz_close_device(ctx, device);
    fz_catch(ctx) failed = true;
}

// Gives one shared empty set when the device has no records, as with a null device. A test that
// expects nothing recorded should therefore check `failed` too.
CaptureRecords& Bench::records() {
    static CaptureRecords none;
    CaptureRecords* records = CaptureDeviceRecords(device);
    return records ? *records : none;
}

// No bounds check: x and y must lie inside the pixmap. At 612 pixels of 4 samples a row takes 2448
// bytes, so (150, 120) starts at 2448 * 120 + 600 = 294360.
const unsigned char* Bench::PixelAt(int x, int y) const {
    return fz_pixmap_samples(ctx, pixmap) + fz_pixmap_stride(ctx, pixmap) * y +
           x * fz_pixmap_components(ctx, pixmap);
}

bool Bench::AllWhite() const {
    const int w = fz_pixmap_width(ctx, pixmap);
    const int h = fz_pixmap_height(ctx, pixmap);
    const int n = fz_pixmap_components(ctx, pixmap);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = PixelAt(0, y);
        for (int i = 0; i < w * n; ++i)
            if (row[i] != 255) return false;
    }
    return true;
}

}  // namespace graphics_test
