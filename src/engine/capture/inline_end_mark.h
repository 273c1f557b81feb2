#pragma once

// Where an inline picture's data ends, found without decoding it. A few bytes of packed data can
// unpack to gigabytes, so a picture left out is read past in its packed form: its data ends at
// the first "EI" that stands alone, a separator (or the end of a hexadecimal or base-85 run)
// before it and what the interpreter takes as the end of a keyword after it.

#include <cstddef>

#include <mupdf/fitz.h>

#include "engine/capture/capture_state.h"

// Looks for the mark through the content one read at a time: a mark cut by the end of a read
// is decided by the bytes of the next.
class CInlineEndMarkScan {
public:
    // Looks through the next `size` bytes; true when the mark is whole in them (the byte after
    // "EI" seen), `end` then being the offset of that byte. A mark that began in an earlier read
    // ends at 0 or 1 (Held() says how many of its bytes those reads held).
    bool Next(const unsigned char* data, size_t size, size_t& end);
    // Bytes of a possible mark the reads so far ended in: 0, 1 ("E") or 2 ("EI").
    int Held() const { return held_; }

private:
    int before_ = ' ';  // the interpreter has read the one white-space byte after ID
    int held_ = 0;
};

// Reads the content `file` up to the "E" of the picture's end mark, leaving the interpreter to
// read the mark itself (where the mark began in an earlier read, from a copy of its first bytes
// put back in front of the content); false when the content ends first. Stops, as the page, on
// a stop request.
bool SkipToInlineEndMark(fz_context* ctx, fz_stream* file, const CaptureState& state);
