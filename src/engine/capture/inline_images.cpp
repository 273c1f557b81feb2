#include "engine/capture/inline_images.h"

#include <algorithm>

#include <mupdf/fitz.h>

#include "engine/capture/decode_budget.h"

namespace {

thread_local CaptureState* tGatedState = nullptr;

// Read past at most this much at a time, so that a stop is seen between pieces.
constexpr size_t kSkipPiece = size_t(1) << 20;

// Reads past the picture's decoded data, as decoding it would have, keeping none of it.
void ReadPast(fz_context* ctx, fz_stream* stm, double bytes, const CaptureState& state) {
    while (bytes > 0) {
        if (PageStopRequested(state)) fz_throw(ctx, FZ_ERROR_ABORT, "page reading stopped");
        const size_t piece = static_cast<size_t>(std::min(bytes, double(kSkipPiece)));
        const size_t skipped = fz_skip(ctx, stm, piece);
        if (skipped == 0) break;
        bytes -= double(skipped);
    }
}

// A one-pixel white picture in the image's place.
fz_pixmap* StandIn(fz_context* ctx) {
    fz_pixmap* pixmap = fz_new_pixmap(ctx, fz_device_gray(ctx), 1, 1, nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    return pixmap;
}

}  // namespace

CaptureState* PageBeingRead() {
    return tGatedState;
}

CInlineImageGate::CInlineImageGate(CaptureState& state) : previous_(tGatedState) {
    tGatedState = &state;
}

CInlineImageGate::~CInlineImageGate() {
    tGatedState = previous_;
}

// The engine decodes an inline picture through this call alone (a picture object is decoded
// elsewhere, when a device draws it): the link puts this function in its place and names the
// engine's own __real_fz_decomp_image_from_stream.
extern "C" {
fz_pixmap* __real_fz_decomp_image_from_stream(fz_context* ctx, fz_stream* stm,
                                              fz_compressed_image* image, fz_irect* subarea,
                                              int indexed, int l2factor, int* l2extra);

fz_pixmap* __wrap_fz_decomp_image_from_stream(fz_context* ctx, fz_stream* stm,
                                              fz_compressed_image* image, fz_irect* subarea,
                                              int indexed, int l2factor, int* l2extra) {
    CaptureState* state = tGatedState;
    if (!state || !image)
        return __real_fz_decomp_image_from_stream(ctx, stm, image, subarea, indexed, l2factor,
                                                  l2extra);
    // The compressed image begins with the image.
    const fz_image* base = reinterpret_cast<const fz_image*>(image);
    if (state->decodesPictures && TakeDecodeBudget(*state, base)) {
        // Counted now: the picture holds its pixels from here on, and a render decodes nothing.
        return __real_fz_decomp_image_from_stream(ctx, stm, image, subarea, indexed, l2factor,
                                                  l2extra);
    }
    if (l2extra) *l2extra = 0;
    ReadPast(ctx, stm, DecodedImageBytes(base), *state);
    return StandIn(ctx);
}
}
