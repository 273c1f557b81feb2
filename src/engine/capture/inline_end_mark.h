#pragma once

// Where an inline picture's data ends, found without decoding it. A few bytes of packed data can
// unpack to gigabytes, so a picture left out is read past in its packed form: its data ends at
// the first "EI" that stands alone, a separator (or the end of a hexadecimal or base-85 run)
// before it and what the interpreter takes as the end of a keyword after it.

#include <cstddef>

#include <mupdf/fitz.h>

#include "engine/capture/capture_state.h"

// The offset in `data` of the "E" of the first end mark, `before` being the byte ahead of
// `data`; a mark cut by the end of `data` counts (the interpreter, reading on from its "E",
// decides). `size` when no mark begins in `data`.
size_t FindInlineEndMark(const unsigned char* data, size_t size, int before);

// Reads the content `file` up to the "E" of the picture's end mark, leaving the interpreter to
// read the mark itself; false when the content ends first. Stops, as the page, on a stop
// request.
bool SkipToInlineEndMark(fz_context* ctx, fz_stream* file, const CaptureState& state);
