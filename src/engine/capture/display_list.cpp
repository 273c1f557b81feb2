/*
 * Records the calls the engine makes on a device as a flat list of nodes, and plays such a list
 * back into another device. A callback of the list device fills a node, takes references to what
 * it points at and hands it to Record, which numbers, stamps and appends it. RunDisplayList walks
 * the nodes in order, leaves out what falls outside the scissor, publishes the number and stamps
 * of the others in the capture state and calls the target device. Recording and replay both watch
 * the state's cookie, and a raised abort ends either with an engine error. The references belong
 * to the list, which drops them when it is cleared or destroyed.
 */
#include "engine/capture/display_list.h"

#include <algorithm>
#include <climits>
#include <new>

#include "engine/capture/glyph_boxes.h"
#include "engine/capture/text_metric_box.h"
#include "engine/document/engine_alloc.h"

namespace {

// The engine knows only `super`, which has to stay the first member: ListSelf casts the engine's
// device pointer straight back to this type. The list and the state are borrowed and must outlive
// the device.
struct ListDevice {
    fz_device super;
    CDisplayList* list;
    CaptureState* state;
    // The path of the fill recorded last, held by its node; a stroke of this very path
    // right after it is the stroke of one fill-and-stroke operator.
    const fz_path* lastFilledPath;
    int32_t lastFillStamp;
    // Position of that fill in the list, from 0; it tells whether a stroke comes directly after
    // it.
    size_t lastFillIndex;
    CGlyphBoxes* glyphBoxes;  // owned
};

ListDevice* ListSelf(fz_device* dev) {
    return reinterpret_cast<ListDevice*>(dev);
}

// Gives back what the node holds and resets it, so a second drop does nothing. The engine's drop
// functions accept null, so fields the command does not use need no test.
void DropNode(fz_context* ctx, DisplayNode& n) {
    fz_drop_path(ctx, n.path);
    fz_drop_stroke_state(ctx, n.stroke);
    fz_drop_text(ctx, n.text);
    fz_drop_colorspace(ctx, n.colorspace);
    fz_drop_image(ctx, n.image);
    fz_drop_shade(ctx, n.shade);
    fz_drop_default_colorspaces(ctx, n.defaultColorspaces);
    fz_free(ctx, n.layerName);
    n = DisplayNode();
}

// Atomic because another thread may read or raise the flag while the page is under way. Relaxed
// order is enough: no other data is handed over through it.
void RequestAbort(fz_cookie& cookie) {
    __atomic_store_n(&cookie.abort, 1, __ATOMIC_RELAXED);
}

// Drawings that take a stamp of their own and move the counter on. A tile is stamped at its end,
// not at its beginning, so it ranks after the drawings recorded inside it.
bool IsStamped(NodeCommand c) {
    return c == NodeCommand::FillPath || c == NodeCommand::StrokePath ||
           c == NodeCommand::FillShade || c == NodeCommand::FillImage || c == NodeCommand::EndTile;
}

bool IsText(NodeCommand c) {
    return c == NodeCommand::FillText || c == NodeCommand::StrokeText ||
           c == NodeCommand::ClipText || c == NodeCommand::ClipStrokeText ||
           c == NodeCommand::IgnoreText;
}

// Stamps and stores a node whose references are already held; throws into the engine when
// the node cannot be stored.
void Record(fz_context* ctx, fz_device* dev, DisplayNode& node) {
    ListDevice* self = ListSelf(dev);
    // With a budget of 500,000, the node after the 500,000th raises the abort here, and the test
    // below then ends the recording.
    if (self->list->size() >= self->state->nodeBudget) {
        self->list->MarkOverBudget();
        RequestAbort(self->state->cookie);
    }
    // The node already holds its references and is in no list yet, so it has to be dropped before
    // the throw, which does not come back.
    if (__atomic_load_n(&self->state->cookie.abort, __ATOMIC_RELAXED)) {
        DropNode(ctx, node);
        fz_throw(ctx, FZ_ERROR_ABORT, "page recording stopped");
    }
    // Taken before the append: the first node gets 1, and the 0 a replay starts from names no
    // node.
    node.number = static_cast<int32_t>(self->list->size()) + 1;
    // Say the fill sits at index 7. The list then holds 8 nodes, 7 + 1 equals 8, and a stroke of
    // the same path takes the fill's stamp. With another node in between the list holds 9, and the
    // stroke gets a stamp of its own.
    const bool sharesFillStamp =
        node.command == NodeCommand::StrokePath && self->lastFilledPath != nullptr &&
        node.path == self->lastFilledPath && self->lastFillIndex + 1 == self->list->size();
    // With the counter at 5, a drawing takes 5 and leaves 6. Text recorded next takes 6 without
    // moving the counter, and the drawing after it takes 6 too. A stroke sharing its fill's stamp
    // leaves the counter alone as well.
    if (sharesFillStamp)
        node.stamp = self->lastFillStamp;
    else if (IsStamped(node.command))
        node.stamp = self->state->drawOrderCounter++;
    else if (IsText(node.command))
        // Text takes the stamp the next drawing will take: what has a lower one lies under it.
        node.stamp = self->state->drawOrderCounter;
    const bool isFill = node.command == NodeCommand::FillPath;
    const fz_path* path = node.path;
    const int32_t stamp = node.stamp;
    // On success the list owns the references; on failure Append has dropped them already, so
    // nothing is left to release before the throw.
    if (!self->list->Append(node)) {
        NoteOutOfMemory(*self->state);
        fz_throw(ctx, FZ_ERROR_MEMORY, "cannot record display node");
    }
    // How far the page has come, in the cookie's progress where other threads read it.
    const size_t recorded = std::min<size_t>(self->list->size(), INT_MAX);
    __atomic_store_n(&self->state->cookie.progress, static_cast<int>(recorded), __ATOMIC_RELAXED);
    if (isFill) {
        self->lastFilledPath = path;
        self->lastFillStamp = stamp;
        self->lastFillIndex = self->list->size() - 1;
    }
}

// Keeps the colour space even when no colour comes with it, and copies as many components as the
// space has: 4 for CMYK, none without a space. `hasColor` tells a given colour from a null one, so
// that a replay can pass null on as it was received.
void SetColor(fz_context* ctx, DisplayNode& n, fz_colorspace* cs, const float* color) {
    n.colorspace = fz_keep_colorspace(ctx, cs);
    if (!color) return;
    const int count = cs ? std::min(fz_colorspace_n(ctx, cs), static_cast<int>(FZ_MAX_COLORS)) : 0;
    std::copy(color, color + count, n.color);
    n.hasColor = true;
}

// A node drawn with `ctm` over the device box `rect`, cut to the scissor of a clip when there
// is one.
DisplayNode DrawnNode(NodeCommand command, fz_rect rect, const fz_rect* scissor, fz_matrix ctm,
                      float alpha, fz_color_params params) {
    DisplayNode n;
    n.command = command;
    // The replay culls by this box, so a clip cut to its scissor can be left out together with all
    // it encloses. A clip from 0 to 100 under a scissor from 50 to 200 records 50 to 100.
    n.rect = scissor ? fz_intersect_rect(rect, *scissor) : rect;
    n.hasRect = true;
    n.ctm = ctm;
    n.alpha = alpha;
    n.colorParams = params;
    return n;
}

// The path callbacks all end here. The box lies in the device space of the recording and takes in
// the line width when there is a stroke. It is worked out before any reference is taken, so an
// engine error while measuring leaves nothing held. The path is kept, not copied, which lets
// Record recognise it by address.
void RecordPath(fz_context* ctx, fz_device* dev, NodeCommand command, const fz_path* path,
                int evenOdd, const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                const float* color, float alpha, fz_color_params params, const fz_rect* scissor) {
    DisplayNode n =
        DrawnNode(command, fz_bound_path(ctx, path, stroke, ctm), scissor, ctm, alpha, params);
    n.evenOdd = evenOdd;
    n.path = fz_keep_path(ctx, path);
    n.stroke = fz_keep_stroke_state(ctx, stroke);
    SetColor(ctx, n, cs, color);
    Record(ctx, dev, n);
}

void ListFillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                  fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    RecordPath(ctx, dev, NodeCommand::FillPath, path, evenOdd, nullptr, ctm, cs, color, alpha,
               params, nullptr);
}

void ListStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                    const float* color, float alpha, fz_color_params params) {
    RecordPath(ctx, dev, NodeCommand::StrokePath, path, 0, stroke, ctm, cs, color, alpha, params,
               nullptr);
}

// A clip paints nothing, so it records no colour and an alpha of 1; only its shape and its box
// count.
void ListClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                  fz_rect scissor) {
    RecordPath(ctx, dev, NodeCommand::ClipPath, path, evenOdd, nullptr, ctm, nullptr, nullptr, 1,
               fz_color_params{}, &scissor);
}

void ListClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                        const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    RecordPath(ctx, dev, NodeCommand::ClipStrokePath, path, 0, stroke, ctm, nullptr, nullptr, 1,
               fz_color_params{}, &scissor);
}

// The engine's bounds of the text; its kept glyph boxes bound unstroked text faster.
fz_rect BoundText(fz_context* ctx, fz_device* dev, const fz_text* text,
                  const fz_stroke_state* stroke, fz_matrix ctm) {
    if (stroke) return fz_bound_text(ctx, text, stroke, ctm);
    return ListSelf(dev)->glyphBoxes->Bound(text, ctm);
}

// The box of drawn text: its glyphs' ink, or where they draw nothing its metrics, so that the
// words of a font with damaged glyph data are not culled. A clip of such glyphs stays empty.
fz_rect DrawnTextBox(fz_context* ctx, fz_device* dev, NodeCommand command, const fz_text* text,
                     const fz_stroke_state* stroke, fz_matrix ctm) {
    const fz_rect ink = BoundText(ctx, dev, text, stroke, ctm);
    // Only fills and strokes fall back on the metrics. An empty clip box makes the replay leave
    // out what the clip encloses, which is also what a clip without any ink would show.
    const bool drawn = command == NodeCommand::FillText || command == NodeCommand::StrokeText;
    return drawn && fz_is_empty_rect(ink) ? MetricBoxOfText(ctx, text, ctm) : ink;
}

// Filled, stroked and clipping text end here. Ignored text is recorded on its own, since it has no
// paint and needs its `glyphsDrawn` worked out.
void RecordText(fz_context* ctx, fz_device* dev, NodeCommand command, const fz_text* text,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs, const float* color,
                float alpha, fz_color_params params, const fz_rect* scissor) {
    DisplayNode n = DrawnNode(command, DrawnTextBox(ctx, dev, command, text, stroke, ctm), scissor,
                              ctm, alpha, params);
    n.text = fz_keep_text(ctx, text);
    n.stroke = fz_keep_stroke_state(ctx, stroke);
    SetColor(ctx, n, cs, color);
    Record(ctx, dev, n);
}

void ListFillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                  fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    RecordText(ctx, dev, NodeCommand::FillText, text, nullptr, ctm, cs, color, alpha, params,
               nullptr);
}

void ListStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                    const float* color, float alpha, fz_color_params params) {
    RecordText(ctx, dev, NodeCommand::StrokeText, text, stroke, ctm, cs, color, alpha, params,
               nullptr);
}

void ListClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                  fz_rect scissor) {
    RecordText(ctx, dev, NodeCommand::ClipText, text, nullptr, ctm, nullptr, nullptr, 1,
               fz_color_params{}, &scissor);
}

void ListClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                        const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    RecordText(ctx, dev, NodeCommand::ClipStrokeText, text, stroke, ctm, nullptr, nullptr, 1,
               fz_color_params{}, &scissor);
}

// True when every glyph of the text is a Type 3 glyph the interpreter draws directly.
bool GlyphsDrawnDirectly(fz_context* ctx, const fz_text* text) {
    // Stays false when the text holds no glyph at all, so empty text does not count as drawn.
    bool any = false;
    for (const fz_text_span* span = text->head; span; span = span->next) {
        // Glyph procedures belong to Type 3 fonts alone, so a single span in another font settles
        // the answer.
        if (!span->font || !span->font->t3procs) return false;
        for (int i = 0; i < span->len; ++i) {
            const int gid = span->items[i].gid;
            // A negative number marks an item without a glyph of its own, such as a further
            // character of a ligature; it decides nothing.
            if (gid < 0) continue;
            if (fz_glyph_cacheable(ctx, span->font, gid)) return false;
            any = true;
        }
    }
    return any;
}

void ListIgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    DisplayNode n = DrawnNode(NodeCommand::IgnoreText, BoundText(ctx, dev, text, nullptr, ctm),
                              nullptr, ctm, 1, fz_color_params{});
    // Worked out while recording and read by the replay: text whose glyphs the interpreter paints
    // itself also arrives through this callback, though it does show on the page.
    n.glyphsDrawn = GlyphsDrawnDirectly(ctx, text);
    n.text = fz_keep_text(ctx, text);
    Record(ctx, dev, n);
}

void ListFillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                   fz_color_params params) {
    DisplayNode n = DrawnNode(NodeCommand::FillShade, fz_bound_shade(ctx, shade, ctm), nullptr, ctm,
                              alpha, params);
    n.shade = fz_keep_shade(ctx, shade);
    Record(ctx, dev, n);
}

void RecordImage(fz_context* ctx, fz_device* dev, NodeCommand command, fz_image* image,
                 fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                 fz_color_params params, const fz_rect* scissor) {
    // An image fills the unit square under its matrix, so its box is that square transformed:
    // scaled by 200 and 100 and moved to 50, 60, it reaches from 50, 60 to 250, 160. The picture
    // is only referenced here, not decoded.
    DisplayNode n =
        DrawnNode(command, fz_transform_rect(fz_unit_rect, ctm), scissor, ctm, alpha, params);
    n.image = fz_keep_image(ctx, image);
    SetColor(ctx, n, cs, color);
    Record(ctx, dev, n);
}

void ListFillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                   fz_color_params params) {
    RecordImage(ctx, dev, NodeCommand::FillImage, image, ctm, nullptr, nullptr, alpha, params,
                nullptr);
}

void ListFillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                       fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    RecordImage(ctx, dev, NodeCommand::FillImageMask, image, ctm, cs, color, alpha, params,
                nullptr);
}

void ListClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                       fz_rect scissor) {
    RecordImage(ctx, dev, NodeCommand::ClipImageMask, image, ctm, nullptr, nullptr, 1,
                fz_color_params{}, &scissor);
}

// These nodes carry no box, so none of them is culled by its own; the replay leaves them out only
// together with the clip, group or cached tile around them.
void RecordPlain(fz_context* ctx, fz_device* dev, NodeCommand command) {
    DisplayNode n;
    n.command = command;
    Record(ctx, dev, n);
}

void ListPopClip(fz_context* ctx, fz_device* dev) {
    RecordPlain(ctx, dev, NodeCommand::PopClip);
}
void ListEndMask(fz_context* ctx, fz_device* dev) {
    RecordPlain(ctx, dev, NodeCommand::EndMask);
}
void ListEndGroup(fz_context* ctx, fz_device* dev) {
    RecordPlain(ctx, dev, NodeCommand::EndGroup);
}
void ListEndTile(fz_context* ctx, fz_device* dev) {
    RecordPlain(ctx, dev, NodeCommand::EndTile);
}
void ListEndLayer(fz_context* ctx, fz_device* dev) {
    RecordPlain(ctx, dev, NodeCommand::EndLayer);
}

// A node that opens a group, mask or tile over the box `area`.
DisplayNode OpeningNode(NodeCommand command, fz_rect area) {
    DisplayNode n;
    n.command = command;
    n.rect = area;
    n.hasRect = true;
    return n;
}

void ListBeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
                   const float* backdrop, fz_color_params params) {
    DisplayNode n = OpeningNode(NodeCommand::BeginMask, area);
    n.luminosity = luminosity;
    n.colorParams = params;
    // The backdrop travels in the node's colour fields, null included, and comes back out through
    // ColorOf.
    SetColor(ctx, n, cs, backdrop);
    Record(ctx, dev, n);
}

void ListBeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                    int knockout, int blendmode, float alpha) {
    DisplayNode n = OpeningNode(NodeCommand::BeginGroup, area);
    n.isolated = isolated;
    n.knockout = knockout;
    n.blendmode = blendmode;
    n.alpha = alpha;
    n.colorspace = fz_keep_colorspace(ctx, cs);
    Record(ctx, dev, n);
}

int ListBeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
                  float ystep, fz_matrix ctm, int id) {
    DisplayNode n = OpeningNode(NodeCommand::BeginTile, area);
    n.view = view;
    n.xstep = xstep;
    n.ystep = ystep;
    n.ctm = ctm;
    n.tileId = id;
    Record(ctx, dev, n);
    // Zero tells the interpreter that the tile is not cached, so it runs the pattern's content and
    // the list records it in full. Whether a cached tile can be reused is left to the device of
    // each replay.
    return 0;
}

void ListRenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
    DisplayNode n;
    n.command = NodeCommand::RenderFlags;
    n.flagsSet = set;
    n.flagsClear = clear;
    Record(ctx, dev, n);
}

void ListDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* dcs) {
    DisplayNode n;
    n.command = NodeCommand::DefaultColorspaces;
    n.defaultColorspaces = fz_keep_default_colorspaces(ctx, dcs);
    Record(ctx, dev, n);
}

void ListBeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
    DisplayNode n;
    n.command = NodeCommand::BeginLayer;
    // The node needs its own copy, as the caller's string is only good for the call; DropNode
    // frees it.
    n.layerName = fz_strdup(ctx, name ? name : "");
    Record(ctx, dev, n);
}

// While a replay leaves out a clip, each of these raises its depth, and PopClip and EndGroup lower
// it. A mask is opened by BeginMask and closed by PopClip like any clip. EndMask only divides the
// mask from the content it covers, so it counts neither way.
bool IsClipOpening(NodeCommand c) {
    switch (c) {
        case NodeCommand::ClipPath:
        case NodeCommand::ClipStrokePath:
        case NodeCommand::ClipText:
        case NodeCommand::ClipStrokeText:
        case NodeCommand::ClipImageMask:
        case NodeCommand::BeginMask:
        case NodeCommand::BeginGroup:
            return true;
        default:
            return false;
    }
}

// Nodes that are never culled by their own box.
bool IsUncullable(NodeCommand c) {
    // Tiles and layers come in pairs, and dropping one half would unbalance the device. Render
    // flags and default colour spaces act on the nodes after them, wherever those lie. Inside a
    // clip that is left out, these nodes go with the rest.
    switch (c) {
        case NodeCommand::BeginTile:
        case NodeCommand::EndTile:
        case NodeCommand::RenderFlags:
        case NodeCommand::DefaultColorspaces:
        case NodeCommand::BeginLayer:
        case NodeCommand::EndLayer:
            return true;
        default:
            return false;
    }
}

const float* ColorOf(const DisplayNode& n) {
    return n.hasColor ? n.color : nullptr;
}

// Hands one node to the device. Returns the device's answer to a begin tile (non-zero: the
// tile is cached and its contents are not needed).
int CallDevice(fz_context* ctx, fz_device* dev, const DisplayNode& n, fz_matrix ctm, fz_rect rect) {
    // `ctm` and `rect` are already in the target's space, unlike the node's own matrix and box.
    // Clips, masks, groups and tiles are given the box; the drawings get only the matrix.
    switch (n.command) {
        case NodeCommand::FillPath:
            fz_fill_path(ctx, dev, n.path, n.evenOdd, ctm, n.colorspace, ColorOf(n), n.alpha,
                         n.colorParams);
            break;
        case NodeCommand::StrokePath:
            fz_stroke_path(ctx, dev, n.path, n.stroke, ctm, n.colorspace, ColorOf(n), n.alpha,
                           n.colorParams);
            break;
        case NodeCommand::ClipPath:
            fz_clip_path(ctx, dev, n.path, n.evenOdd, ctm, rect);
            break;
        case NodeCommand::ClipStrokePath:
            fz_clip_stroke_path(ctx, dev, n.path, n.stroke, ctm, rect);
            break;
        case NodeCommand::FillText:
            fz_fill_text(ctx, dev, n.text, ctm, n.colorspace, ColorOf(n), n.alpha, n.colorParams);
            break;
        case NodeCommand::StrokeText:
            fz_stroke_text(ctx, dev, n.text, n.stroke, ctm, n.colorspace, ColorOf(n), n.alpha,
                           n.colorParams);
            break;
        case NodeCommand::ClipText:
            fz_clip_text(ctx, dev, n.text, ctm, rect);
            break;
        case NodeCommand::ClipStrokeText:
            fz_clip_stroke_text(ctx, dev, n.text, n.stroke, ctm, rect);
            break;
        case NodeCommand::IgnoreText:
            fz_ignore_text(ctx, dev, n.text, ctm);
            break;
        case NodeCommand::FillShade:
            fz_fill_shade(ctx, dev, n.shade, ctm, n.alpha, n.colorParams);
            break;
        case NodeCommand::FillImage:
            fz_fill_image(ctx, dev, n.image, ctm, n.alpha, n.colorParams);
            break;
        case NodeCommand::FillImageMask:
            fz_fill_image_mask(ctx, dev, n.image, ctm, n.colorspace, ColorOf(n), n.alpha,
                               n.colorParams);
            break;
        case NodeCommand::ClipImageMask:
            fz_clip_image_mask(ctx, dev, n.image, ctm, rect);
            break;
        case NodeCommand::PopClip:
            fz_pop_clip(ctx, dev);
            break;
        case NodeCommand::BeginMask:
            fz_begin_mask(ctx, dev, rect, n.luminosity, n.colorspace, ColorOf(n), n.colorParams);
            break;
        case NodeCommand::EndMask:
            fz_end_mask(ctx, dev);
            break;
        case NodeCommand::BeginGroup:
            fz_begin_group(ctx, dev, rect, n.colorspace, n.isolated, n.knockout, n.blendmode,
                           n.alpha);
            break;
        case NodeCommand::EndGroup:
            fz_end_group(ctx, dev);
            break;
        case NodeCommand::BeginTile:
            // The view and the steps are measured in the tile's own space, which `ctm` maps to the
            // device, so they go on as recorded.
            return fz_begin_tile_id(ctx, dev, rect, n.view, n.xstep, n.ystep, ctm, n.tileId);
        case NodeCommand::EndTile:
            fz_end_tile(ctx, dev);
            break;
        case NodeCommand::RenderFlags:
            fz_render_flags(ctx, dev, n.flagsSet, n.flagsClear);
            break;
        case NodeCommand::DefaultColorspaces:
            fz_set_default_colorspaces(ctx, dev, n.defaultColorspaces);
            break;
        case NodeCommand::BeginLayer:
            fz_begin_layer(ctx, dev, n.layerName);
            break;
        case NodeCommand::EndLayer:
            fz_end_layer(ctx, dev);
            break;
    }
    return 0;
}

// One node under the engine's error handling; a failing node is skipped with a warning and
// counted in the state's replay errors.
int CallDeviceGuarded(fz_context* ctx, fz_device* dev, const DisplayNode& n, fz_matrix ctm,
                      fz_rect rect, CaptureState* state) {
    int cached = 0;
    // The engine's try is built on setjmp; this keeps a value set inside it from being lost in a
    // register when an error jumps out.
    fz_var(cached);
    fz_try(ctx) {
        cached = CallDevice(ctx, dev, n, ctm, rect);
    }
    fz_catch(ctx) {
        // A tile whose beginning failed counts as not cached, so its contents are still replayed.
        cached = 0;
        // An abort is no fault of this node: it has to end the whole replay, so it is passed on
        // uncounted.
        if (fz_caught(ctx) == FZ_ERROR_ABORT) fz_rethrow(ctx);
        ++state->replayErrors;
        if (fz_caught(ctx) == FZ_ERROR_MEMORY) {
            // Tells one impossible request from a heap that ran dry. Either way only a flag is set
            // and the cookie is left alone, so the replay goes on with the next node.
            if (TakeOversizedRefusal())
                state->objectTooLarge = true;
            else
                state->outOfMemory = true;
        }
        fz_warn(ctx, "ignoring error while replaying node %d: %s", n.number,
                fz_caught_message(ctx));
    }
    return cached;
}

// Drawn text records the bounds of all its glyphs; a clip's text is cut to its scissor.
bool HoldsEveryGlyph(NodeCommand command) {
    return command == NodeCommand::FillText || command == NodeCommand::StrokeText;
}

// Compares in whole pixels, rounded outward: a box from 10.2 to 10.8 becomes 10 to 11, so a thin
// line is kept. A node without a box is not culled, and under an infinite scissor only an empty
// box is.
bool IsCulled(const DisplayNode& n, fz_matrix matrix, fz_rect scissor) {
    if (!n.hasRect) return false;
    const fz_irect box = fz_irect_from_rect(fz_transform_rect(n.rect, matrix));
    if (fz_is_infinite_rect(scissor)) return fz_is_empty_irect(box);
    return fz_is_empty_irect(fz_intersect_irect(box, fz_irect_from_rect(scissor)));
}

}  // namespace

namespace {

// The room of a page's list is kept for the thread's next page up to this many nodes (about
// a megabyte): a fresh block of this size each page made the allocator sort its freed small
// blocks each time.
constexpr size_t kMostKeptNodes = 4096;

// Each thread has its own spare, so no lock is needed. It holds no nodes, only room: the
// destructor empties a list before handing its block over.
std::vector<DisplayNode>& SpareNodes() {
    thread_local std::vector<DisplayNode> spare;
    return spare;
}

}  // namespace

// The engine context must still be alive, as the references are dropped through it. A block with
// room for 4,000 nodes replaces a spare of 1,000, which is then freed with this list; a block of
// 5,000 is over the limit and is freed itself.
CDisplayList::~CDisplayList() {
    for (DisplayNode& n : nodes_) DropNode(ctx_, n);
    nodes_.clear();
    std::vector<DisplayNode>& spare = SpareNodes();
    if (nodes_.capacity() <= kMostKeptNodes && nodes_.capacity() > spare.capacity())
        spare.swap(nodes_);
}

void CDisplayList::Clear() {
    for (DisplayNode& n : nodes_) DropNode(ctx_, n);
    // The swap gives the room back too, which clear() would keep. Nothing goes to the thread's
    // spare here.
    std::vector<DisplayNode>().swap(nodes_);
}

// Takes over the node's references whatever happens: once stored, the list's copy owns them and
// the caller must not drop its own; on failure they are dropped here. The exception is turned into
// a result because it must not run through the engine's C code.
bool CDisplayList::Append(DisplayNode& node) {
    bool stored = true;
    try {
        nodes_.push_back(node);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) DropNode(ctx_, node);
    return stored;
}

void CDisplayList::Reserve(size_t count) {
    // The spare is taken only by a list without room of its own. The swap leaves the thread's
    // spare without a block, so two lists alive on one thread cannot share it.
    if (nodes_.capacity() == 0) nodes_.swap(SpareNodes());
    try {
        nodes_.reserve(count);
    } catch (const std::bad_alloc&) {
        // The nodes get their room one growth at a time, as without the hint.
    }
}

namespace {

// Releases only what was made with `new`; the engine frees the device itself. The recorded
// references stay with the list, which can therefore be replayed after its device is gone.
void ListDrop(fz_context*, fz_device* dev) {
    delete ListSelf(dev)->glyphBoxes;
    ListSelf(dev)->glyphBoxes = nullptr;
}

}  // namespace

fz_device* NewListDevice(fz_context* ctx, CDisplayList& list, CaptureState& state) {
    ListDevice* dev = fz_new_derived_device(ctx, ListDevice);
    // Set before the glyph boxes are made, so that the failure path below can use the ordinary
    // drop; deleting a null pointer does nothing.
    dev->super.drop_device = ListDrop;
    // A C++ exception could not pass through the engine, so a failed allocation comes back as null
    // and is turned into an engine error.
    dev->glyphBoxes = new (std::nothrow) CGlyphBoxes(ctx);
    if (!dev->glyphBoxes) {
        fz_drop_device(ctx, &dev->super);
        fz_throw(ctx, FZ_ERROR_MEMORY, "cannot create list device");
    }
    dev->list = &list;
    dev->state = &state;
    dev->lastFilledPath = nullptr;
    dev->lastFillStamp = 0;
    dev->lastFillIndex = 0;
    fz_device& d = dev->super;
    d.fill_path = ListFillPath;
    d.stroke_path = ListStrokePath;
    d.clip_path = ListClipPath;
    d.clip_stroke_path = ListClipStrokePath;
    d.fill_text = ListFillText;
    d.stroke_text = ListStrokeText;
    d.clip_text = ListClipText;
    d.clip_stroke_text = ListClipStrokeText;
    d.ignore_text = ListIgnoreText;
    d.fill_shade = ListFillShade;
    d.fill_image = ListFillImage;
    d.fill_image_mask = ListFillImageMask;
    d.clip_image_mask = ListClipImageMask;
    d.pop_clip = ListPopClip;
    d.begin_mask = ListBeginMask;
    d.end_mask = ListEndMask;
    d.begin_group = ListBeginGroup;
    d.end_group = ListEndGroup;
    d.begin_tile = ListBeginTile;
    d.end_tile = ListEndTile;
    d.render_flags = ListRenderFlags;
    d.set_default_colorspaces = ListDefaultColorspaces;
    d.begin_layer = ListBeginLayer;
    d.end_layer = ListEndLayer;
    return &dev->super;
}

// Plays the list into `dev`, with `matrix` applied after the matrix each node was recorded with;
// `scissor` is in the target's space. An abort, or one rethrown from a node, leaves as an engine
// error, so the call belongs inside the engine's try. Other errors cost only the node they occur
// in.
void RunDisplayList(fz_context* ctx, const CDisplayList& list, fz_device* dev, fz_matrix matrix,
                    fz_rect scissor, CaptureState& state) {
    state.replayNodeCounter = 0;
    // Clips, masks and groups left out and not yet closed; while it is above 0, no node reaches
    // the device.
    int clipDepth = 0;
    // Tiles begun and not yet ended, those met while passing over a cached tile included.
    int tileDepth = 0;
    int tileSkipDepth = 0;  // tile depth of a cached tile whose contents are skipped
    for (size_t i = 0; i < list.size(); ++i) {
        if (__atomic_load_n(&state.cookie.abort, __ATOMIC_RELAXED))
            fz_throw(ctx, FZ_ERROR_ABORT, "page replay stopped");
        const DisplayNode& n = list.node(i);
        // Take a cached tile at depth 1 with another inside. The inner beginning raises the depth
        // to 2, and its end, not being at depth 1, lowers it again. The next end is at depth 1:
        // skipping stops, and that node goes on to the device, because a cached tile has to be
        // ended too.
        if (tileSkipDepth > 0) {
            if (n.command == NodeCommand::BeginTile) {
                ++tileDepth;
                continue;
            }
            if (n.command != NodeCommand::EndTile || tileDepth != tileSkipDepth) {
                if (n.command == NodeCommand::EndTile) --tileDepth;
                continue;
            }
            tileSkipDepth = 0;
        }
        // Inside a tile nothing is culled: the device repeats the contents at every step, so the
        // box they were recorded with does not tell where they will show.
        const bool empty =
            tileDepth == 0 && !IsUncullable(n.command) && IsCulled(n, matrix, scissor);
        // Take a culled clip with a group in it: the clip sets the depth to 1, the group makes it
        // 2, EndGroup brings it to 1 and PopClip to 0. None of these reach the device, and the
        // next node is judged by its own box again.
        if (clipDepth > 0 || empty) {
            if (IsClipOpening(n.command)) {
                ++clipDepth;
                continue;
            }
            if (n.command == NodeCommand::PopClip || n.command == NodeCommand::EndGroup) {
                if (clipDepth > 0) {
                    --clipDepth;
                    continue;
                }
            } else if (n.command == NodeCommand::EndMask) {
                if (clipDepth > 0) continue;
            } else {
                continue;
            }
        }

        // Published before the device is called, since devices read these values while they handle
        // the node. Nodes left out above do not touch them.
        state.replayNodeCounter = n.number;
        state.ignoreTextFlag = 0;
        switch (n.command) {
            case NodeCommand::FillPath:
            case NodeCommand::StrokePath:
            case NodeCommand::FillShade:
            case NodeCommand::FillImage:
                state.replayedNodeStamp = n.stamp;
                break;
            case NodeCommand::EndTile:
                --tileDepth;
                state.replayedNodeStamp = n.stamp;
                break;
            case NodeCommand::IgnoreText:
                // Text whose glyphs the interpreter paints itself is visible, so it is not
                // flagged.
                state.ignoreTextFlag = n.glyphsDrawn ? 0 : 1;
                state.replayedTextStamp = n.stamp;
                break;
            case NodeCommand::FillText:
            case NodeCommand::StrokeText:
            case NodeCommand::ClipText:
            case NodeCommand::ClipStrokeText:
                state.replayedTextStamp = n.stamp;
                break;
            case NodeCommand::BeginTile:
                ++tileDepth;
                break;
            default:
                break;
        }
        // The recorded matrix applies first: a point at 10, recorded at scale 2 and replayed at
        // scale 3, goes to 20 and then to 60. The box was recorded in device space, so it takes
        // `matrix` alone.
        const fz_matrix ctm = fz_concat(n.ctm, matrix);
        const fz_rect rect = n.hasRect ? fz_transform_rect(n.rect, matrix) : fz_infinite_rect;
        state.replayTextBox = HoldsEveryGlyph(n.command) ? rect : fz_infinite_rect;
        const int cached = CallDeviceGuarded(ctx, dev, n, ctm, rect, &state);
        // The depth was raised before the call, so it names this very tile: 1 for an outermost
        // one. Its end is recognised by that number.
        if (n.command == NodeCommand::BeginTile && cached) tileSkipDepth = tileDepth;
    }
    // The values of the last node must not outlast the walk, or text handled later with this state
    // could pass for invisible or be held to a stale box. The stamps and the node number keep
    // their last values.
    state.ignoreTextFlag = 0;
    state.replayTextBox = fz_infinite_rect;
}
