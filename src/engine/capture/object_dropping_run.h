#pragma once

// A page run that loses an object asking for more memory than the process could ever have
// (engine_alloc.h), not the rest of the page. The engine's interpreter ends a page at its first
// memory error, so the page is run again through a processor that forwards every operator to the
// engine's own run processor and drops the operator whose request was impossible: an error
// raised inside the operator is caught there; one raised while the interpreter loads the
// operator's object (a shading, a picture, a font) is met again on a further run, where the
// interpreter is told no one takes that operator, so it loads nothing.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

// The most objects one page loses this way; past them the page ends at the next such object.
constexpr int kMostDroppedObjects = 8;

// What a run is told and tells. Plain data: it is read after the run throws.
struct ObjectDropPlan {
    // Positions (counts of operators the run processor was handed) right after which the next
    // object the interpreter would load is not taken.
    int skipAt[kMostDroppedObjects] = {};
    int skips = 0;
    // Out: operators handed so far, and objects dropped inside an operator.
    int handed = 0;
    int dropped = 0;
    // Out: the page's contents failed at a request for more memory than there can be.
    bool impossible = false;
};

// Runs the page's contents like the engine's page run ("View" usage, the page's transform,
// default colour spaces and blending group), then its annotations and widgets, into `dev`,
// under the plan. Raises the engine's error when the run fails; `plan->handed` then tells where.
void RunPageDroppingObjects(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm,
                            fz_cookie* cookie, ObjectDropPlan* plan);
