#include "engine/capture/inline_end_mark.h"

// Called from engine frames: plain C data and engine errors only.

namespace {

// What may stand before the mark: white space, or the end of a hexadecimal or base-85 run.
bool EndsData(int byte) {
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' || byte == '\f' ||
           byte == 0 || byte == '>';
}

// What the interpreter takes as the end of "EI".
bool EndsKeyword(int byte) {
    return byte <= ' ' || byte == '<' || byte == '/';
}

}  // namespace

size_t FindInlineEndMark(const unsigned char* data, size_t size, int before) {
    for (size_t at = 0; at < size; before = data[at++]) {
        if (data[at] != 'E' || !EndsData(before)) continue;
        if (at + 1 == size) return at;
        if (data[at + 1] != 'I') continue;
        if (at + 2 == size || EndsKeyword(data[at + 2])) return at;
    }
    return size;
}

bool SkipToInlineEndMark(fz_context* ctx, fz_stream* file, const CaptureState& state) {
    // The interpreter has read the one white-space byte after ID.
    int before = ' ';
    for (;;) {
        if (PageStopRequested(state)) fz_throw(ctx, FZ_ERROR_ABORT, "page reading stopped");
        const size_t available = fz_available(ctx, file, size_t(1) << 16);
        if (available == 0) return false;
        const size_t at = FindInlineEndMark(file->rp, available, before);
        if (at < available) {
            file->rp += at;
            return true;
        }
        before = file->wp[-1];
        file->rp = file->wp;
    }
}
