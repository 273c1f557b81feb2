#include "engine/capture/impossible_objects.h"

#include <algorithm>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/capture/inline_images.h"
#include "engine/document/engine_alloc.h"

// Called from engine frames: plain C data and engine errors only.

namespace {

// From within a catch: a memory error, whether a refusal no heap could meet or the heap run dry
// while the loader held what it had asked for so far (given back as the error unwound), becomes
// a minor error the interpreter goes past, noted on the page being read; any other error goes
// on as it came.
void PassOnAsMinorIfMemory(fz_context* ctx, pdf_obj* obj, LostObjectKind kind) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) fz_rethrow(ctx);
    const bool impossible = TakeOversizedRefusal();
    CaptureState* state = PageBeingRead();
    if (impossible) {
        if (state) NoteImpossibleObject(*state, pdf_to_num(ctx, obj));
        fz_throw(ctx, FZ_ERROR_MINOR, "an object asks for more memory than there can be");
    }
    if (state) NoteObjectOutOfMemory(*state, kind);
    fz_throw(ctx, FZ_ERROR_MINOR, "memory ran out while an object was loaded");
}

// The engine's loader `load` of `obj`, whose memory errors lose that object alone.
template <typename Load>
auto LoadAlone(fz_context* ctx, pdf_obj* obj, LostObjectKind kind, Load load) -> decltype(load()) {
    decltype(load()) loaded = nullptr;
    fz_var(loaded);
    fz_try(ctx) {
        loaded = load();
    }
    fz_catch(ctx) {
        PassOnAsMinorIfMemory(ctx, obj, kind);
    }
    return loaded;
}

}  // namespace

// The link puts these in place of the engine's loaders and names the engine's own
// __real_ ones.
extern "C" {
fz_shade* __real_pdf_load_shading(fz_context* ctx, pdf_document* doc, pdf_obj* obj);
fz_image* __real_pdf_load_image(fz_context* ctx, pdf_document* doc, pdf_obj* obj);
pdf_font_desc* __real_pdf_load_font(fz_context* ctx, pdf_document* doc, pdf_obj* rdb, pdf_obj* obj);
pdf_pattern* __real_pdf_load_pattern(fz_context* ctx, pdf_document* doc, pdf_obj* obj);

fz_shade* __wrap_pdf_load_shading(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
    return LoadAlone(ctx, obj, LostObjectKind::kShading,
                     [&] { return __real_pdf_load_shading(ctx, doc, obj); });
}

fz_image* __wrap_pdf_load_image(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
    return LoadAlone(ctx, obj, LostObjectKind::kPicture,
                     [&] { return __real_pdf_load_image(ctx, doc, obj); });
}

pdf_font_desc* __wrap_pdf_load_font(fz_context* ctx, pdf_document* doc, pdf_obj* rdb,
                                    pdf_obj* obj) {
    return LoadAlone(ctx, obj, LostObjectKind::kFont,
                     [&] { return __real_pdf_load_font(ctx, doc, rdb, obj); });
}

pdf_pattern* __wrap_pdf_load_pattern(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
    return LoadAlone(ctx, obj, LostObjectKind::kPattern,
                     [&] { return __real_pdf_load_pattern(ctx, doc, obj); });
}
}
