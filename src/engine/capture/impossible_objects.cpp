#include "engine/capture/impossible_objects.h"

#include <algorithm>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/capture/inline_images.h"
#include "engine/document/engine_alloc.h"

// Called from engine frames: plain C data and engine errors only.

namespace {

// The object's number among those the page lost; one not noted is only told less exactly.
void NoteImpossibleObject(CaptureState& state, int number) {
    state.objectTooLarge = true;
    ++state.impossibleUses;
    try {
        if (number > 0 && std::find(state.impossibleObjects.begin(), state.impossibleObjects.end(),
                                    number) == state.impossibleObjects.end())
            state.impossibleObjects.push_back(number);
    } catch (...) {
    }
}

// From within a catch: a refusal no heap could meet becomes a minor error the interpreter goes
// past, noted on the page being read; any other error goes on as it came.
void PassOnAsMinorIfImpossible(fz_context* ctx, pdf_obj* obj) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY || !TakeOversizedRefusal()) fz_rethrow(ctx);
    if (CaptureState* state = PageBeingRead()) NoteImpossibleObject(*state, pdf_to_num(ctx, obj));
    fz_throw(ctx, FZ_ERROR_MINOR, "an object asks for more memory than there can be");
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
    fz_shade* shade = nullptr;
    fz_var(shade);
    fz_try(ctx) {
        shade = __real_pdf_load_shading(ctx, doc, obj);
    }
    fz_catch(ctx) {
        PassOnAsMinorIfImpossible(ctx, obj);
    }
    return shade;
}

fz_image* __wrap_pdf_load_image(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) {
        image = __real_pdf_load_image(ctx, doc, obj);
    }
    fz_catch(ctx) {
        PassOnAsMinorIfImpossible(ctx, obj);
    }
    return image;
}

pdf_font_desc* __wrap_pdf_load_font(fz_context* ctx, pdf_document* doc, pdf_obj* rdb,
                                    pdf_obj* obj) {
    pdf_font_desc* font = nullptr;
    fz_var(font);
    fz_try(ctx) {
        font = __real_pdf_load_font(ctx, doc, rdb, obj);
    }
    fz_catch(ctx) {
        PassOnAsMinorIfImpossible(ctx, obj);
    }
    return font;
}

pdf_pattern* __wrap_pdf_load_pattern(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
    pdf_pattern* pattern = nullptr;
    fz_var(pattern);
    fz_try(ctx) {
        pattern = __real_pdf_load_pattern(ctx, doc, obj);
    }
    fz_catch(ctx) {
        PassOnAsMinorIfImpossible(ctx, obj);
    }
    return pattern;
}
}
