#include "engine/capture/inline_images.h"

#include <algorithm>
#include <cstring>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/capture/decode_budget.h"
#include "engine/capture/inline_end_mark.h"
#include "engine/document/engine_alloc.h"

namespace {

thread_local CaptureState* tGatedState = nullptr;

// The content holding the inline picture being loaded on this thread, while its filters unpack
// more than they read; null otherwise.
thread_local fz_stream* tPackedSource = nullptr;

// Whether a filter of the picture's dictionary makes more bytes than it reads: any but the
// hexadecimal and base-85 ones.
bool UnpacksData(fz_context* ctx, pdf_obj* dict) {
    pdf_obj* filters = pdf_dict_geta(ctx, dict, PDF_NAME(Filter), PDF_NAME(F));
    const int count = pdf_is_array(ctx, filters) ? pdf_array_len(ctx, filters) : 1;
    for (int k = 0; k < count; ++k) {
        pdf_obj* filter = pdf_is_array(ctx, filters) ? pdf_array_get(ctx, filters, k) : filters;
        if (!pdf_is_name(ctx, filter)) continue;
        const char* name = pdf_to_name(ctx, filter);
        if (std::strcmp(name, "AHx") != 0 && std::strcmp(name, "ASCIIHexDecode") != 0 &&
            std::strcmp(name, "A85") != 0 && std::strcmp(name, "ASCII85Decode") != 0)
            return true;
    }
    return false;
}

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

extern "C" fz_pixmap* __real_fz_decomp_image_from_stream(fz_context* ctx, fz_stream* stm,
                                                         fz_compressed_image* image,
                                                         fz_irect* subarea, int indexed,
                                                         int l2factor, int* l2extra);

namespace {

// The engine's decoding of the picture; null when memory ran out for it, whose pixels went back
// as the error unwound: that picture is lost alone.
fz_pixmap* DecodeAlone(fz_context* ctx, fz_stream* stm, fz_compressed_image* image,
                       fz_irect* subarea, int indexed, int l2factor, int* l2extra) {
    fz_pixmap* pixmap = nullptr;
    fz_var(pixmap);
    fz_try(ctx) {
        pixmap = __real_fz_decomp_image_from_stream(ctx, stm, image, subarea, indexed, l2factor,
                                                    l2extra);
    }
    fz_catch(ctx) {
        if (fz_caught(ctx) != FZ_ERROR_MEMORY) fz_rethrow(ctx);
        pixmap = nullptr;
    }
    return pixmap;
}

// Notes a picture memory ran out for: one asking for more than there can be, or the heap run dry.
void NoteLostPicture(CaptureState& state) {
    if (TakeOversizedRefusal())
        NoteImpossibleObject(state, 0);
    else
        NoteObjectOutOfMemory(state, LostObjectKind::kPicture);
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

// The engine loads an inline picture through this call, from the content that holds it: the link
// puts this function in its place and names the engine's own __real_pdf_load_inline_image.
extern "C" {
fz_image* __real_pdf_load_inline_image(fz_context* ctx, pdf_document* doc, pdf_obj* rdb,
                                       pdf_obj* dict, fz_stream* file);

fz_image* __wrap_pdf_load_inline_image(fz_context* ctx, pdf_document* doc, pdf_obj* rdb,
                                       pdf_obj* dict, fz_stream* file) {
    fz_stream* const previous = tPackedSource;
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) {
        tPackedSource = UnpacksData(ctx, dict) ? file : nullptr;
        image = __real_pdf_load_inline_image(ctx, doc, rdb, dict, file);
    }
    fz_always(ctx) {
        tPackedSource = previous;
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
    return image;
}
}

// The engine decodes an inline picture through this call alone (a picture object is decoded
// elsewhere, when a device draws it): the link puts this function in its place and names the
// engine's own __real_fz_decomp_image_from_stream.
extern "C" {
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
        fz_pixmap* pixmap = DecodeAlone(ctx, stm, image, subarea, indexed, l2factor, l2extra);
        if (pixmap) return pixmap;
        NoteLostPicture(*state);
    } else if (!state->decodesPictures &&
               state->readPastBytes + DecodedImageBytes(base) <= state->decodeBudget) {
        // Within what a page may decode: read past as decoding would, to the data's own end.
        state->readPastBytes += DecodedImageBytes(base);
        ReadPast(ctx, stm, DecodedImageBytes(base), *state);
        return StandIn(ctx);
    }
    if (l2extra) *l2extra = 0;
    if (tPackedSource) {
        // Its packed data is read past, never unpacked.
        SkipToInlineEndMark(ctx, tPackedSource, *state);
    } else {
        // Data read as it stands costs what the file holds.
        ReadPast(ctx, stm, DecodedImageBytes(base), *state);
    }
    return StandIn(ctx);
}
}
