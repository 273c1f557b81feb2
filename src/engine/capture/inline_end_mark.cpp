#include "engine/capture/inline_end_mark.h"

#include <cstring>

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

// The first bytes of a mark that began in an earlier read, put back in front of the content
// until the interpreter has read them: the content's own reader then goes on with the read
// that ended the mark. One content at a time per thread: the interpreter reads the mark right
// after the picture, before any other content runs.
struct HeldMark {
    fz_stream* file = nullptr;
    fz_stream_next_fn* next = nullptr;
    unsigned char* rp = nullptr;
    unsigned char* wp = nullptr;
    unsigned char bytes[2] = {'E', 'I'};
};
thread_local HeldMark tHeld;

int ResumeAfterHeldMark(fz_context* ctx, fz_stream* file, size_t max) {
    if (tHeld.file != file) fz_throw(ctx, FZ_ERROR_GENERIC, "inline picture's end lost");
    file->next = tHeld.next;
    file->rp = tHeld.rp;
    file->wp = tHeld.wp;
    tHeld.file = nullptr;
    if (file->rp < file->wp) return *file->rp++;
    return file->next(ctx, file, max);
}

// Puts the mark's first `held` bytes in front of what is left of the current read; at the
// content's end nothing follows them.
void PutBackHeldMark(fz_stream* file, int held) {
    if (!file->eof) {
        tHeld.file = file;
        tHeld.next = file->next;
        tHeld.rp = file->rp;
        tHeld.wp = file->wp;
        file->next = ResumeAfterHeldMark;
    }
    file->rp = tHeld.bytes;
    file->wp = tHeld.bytes + held;
}

}  // namespace

bool CInlineEndMarkScan::Next(const unsigned char* data, size_t size, size_t& end) {
    size_t at = 0;
    // A mark the last read ended in is decided by this one's first bytes.
    for (; held_ != 0 && at < size; before_ = data[at++]) {
        const int byte = data[at];
        if (held_ == 2 && EndsKeyword(byte)) {
            held_ = 0;
            end = at;
            return true;
        }
        held_ = held_ == 1 && byte == 'I' ? 2 : 0;
    }
    while (at < size) {
        const auto* e = static_cast<const unsigned char*>(std::memchr(data + at, 'E', size - at));
        if (!e) break;
        const size_t mark = static_cast<size_t>(e - data);
        const int prior = mark == 0 ? before_ : data[mark - 1];
        at = mark + 1;
        if (!EndsData(prior)) continue;
        if (mark + 1 == size || (data[mark + 1] == 'I' && mark + 2 == size)) {
            held_ = static_cast<int>(size - mark);
            break;
        }
        if (data[mark + 1] == 'I' && EndsKeyword(data[mark + 2])) {
            end = mark + 2;
            return true;
        }
    }
    if (size > 0) before_ = data[size - 1];
    return false;
}

bool SkipToInlineEndMark(fz_context* ctx, fz_stream* file, const CaptureState& state) {
    CInlineEndMarkScan scan;
    for (;;) {
        if (PageStopRequested(state)) fz_throw(ctx, FZ_ERROR_ABORT, "page reading stopped");
        const size_t available = fz_available(ctx, file, size_t(1) << 16);
        if (available == 0) {
            // "EI" at the content's very end is the mark: the end ends the keyword.
            if (scan.Held() != 0) PutBackHeldMark(file, scan.Held());
            return scan.Held() == 2;
        }
        const int held = scan.Held();
        size_t end = 0;
        if (!scan.Next(file->rp, available, end)) {
            file->rp = file->wp;
            continue;
        }
        if (end >= 2)
            file->rp += end - 2;
        else
            PutBackHeldMark(file, held);
        return true;
    }
}
