#include "engine/document/parsed_objects.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

namespace {

// A repair may make objects that have no place in the file, and an in-memory change keeps its
// objects only in the table: dropping either would lose them.
bool OnlyFileObjects(const pdf_document* document) {
    return !document->repair_attempted && !document->repair_in_progress &&
           document->num_incremental_sections == 0;
}

}  // namespace

void KeepParsedObjects(fz_context* ctx, pdf_document* document) {
    if (!ctx || !document) return;
    fz_try(ctx) pdf_mark_xref(ctx, document);
    fz_catch(ctx) {}
}

void DropUnheldObjects(fz_context* ctx, pdf_document* document) {
    if (!ctx || !document || !OnlyFileObjects(document)) return;
    fz_try(ctx) pdf_clear_xref_to_mark(ctx, document);
    fz_catch(ctx) {}
}

int ParsedObjectCount(fz_context* ctx, pdf_document* document) {
    if (!ctx || !document) return 0;
    int count = 0;
    fz_var(count);
    fz_try(ctx) {
        const int length = pdf_xref_len(ctx, document);
        for (int i = 0; i < length; ++i) {
            const pdf_xref_entry* entry = pdf_get_xref_entry(ctx, document, i);
            if (entry && entry->obj && pdf_obj_refs(ctx, entry->obj) > 0) ++count;
        }
    }
    fz_catch(ctx) {}
    return count;
}
