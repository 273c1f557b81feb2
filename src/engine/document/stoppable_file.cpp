#include "engine/document/stoppable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <mupdf/fitz.h>

namespace {

// The stream reads at its own position (`pos`, the file offset of the buffer's end), so a seek
// asks nothing of the system: the engine seeks before nearly every object it reads, mostly to
// bytes the buffer still holds.
struct FileState {
    int fd = -1;
    StopToken stop;
    int64_t bufferStart = 0;  // file offset of buffer[0]
    unsigned char buffer[4096];
};

int NextFromFile(fz_context* ctx, fz_stream* stream, size_t) {
    auto* state = static_cast<FileState*>(stream->state);
    if (state->stop.Requested()) fz_throw(ctx, FZ_ERROR_GENERIC, "stopped");
    ssize_t n;
    do {
        n = ::pread(state->fd, state->buffer, sizeof state->buffer,
                    static_cast<off_t>(stream->pos));
    } while (n < 0 && errno == EINTR);
    if (n < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read the file: %s", std::strerror(errno));
    state->bufferStart = stream->pos;
    stream->rp = state->buffer;
    stream->wp = state->buffer + n;
    stream->pos += n;
    if (n == 0) return EOF;
    return *stream->rp++;
}

// The engine hands over an absolute offset or one from the end.
void SeekInFile(fz_context* ctx, fz_stream* stream, int64_t offset, int whence) {
    auto* state = static_cast<FileState*>(stream->state);
    off_t at = static_cast<off_t>(offset);
    if (whence == SEEK_CUR) at += static_cast<off_t>(stream->pos - (stream->wp - stream->rp));
    if (whence == SEEK_END || at < 0)
        at = ::lseek(state->fd, at, whence == SEEK_END ? SEEK_END : SEEK_SET);
    if (at < 0)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek in the file: %s", std::strerror(errno));
    const int64_t held = stream->wp - state->buffer;
    if (at >= state->bufferStart && at <= state->bufferStart + held) {
        stream->rp = state->buffer + (at - state->bufferStart);
        return;
    }
    state->bufferStart = at;
    stream->pos = at;
    stream->rp = stream->wp = state->buffer;
}

void DropFile(fz_context* ctx, void* opaque) {
    auto* state = static_cast<FileState*>(opaque);
    ::close(state->fd);
    state->~FileState();
    fz_free(ctx, state);
}

}  // namespace

fz_stream* OpenStoppableFile(fz_context* ctx, int fd, const StopToken& stop) {
    // The input was opened without waiting; its reads wait as the engine's own would.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    void* memory = nullptr;
    fz_try(ctx) {
        memory = fz_malloc(ctx, sizeof(FileState));
    }
    fz_catch(ctx) {
        ::close(fd);
        fz_rethrow(ctx);
    }
    auto* state = new (memory) FileState();
    state->fd = fd;
    state->stop = stop;
    // The stream drops the state (and closes the file) also when it cannot be made.
    fz_stream* stream = fz_new_stream(ctx, state, NextFromFile, DropFile);
    stream->seek = SeekInFile;
    // An empty buffer at the file's start: a seek compares its place with the buffer's.
    stream->rp = stream->wp = state->buffer;
    return stream;
}

void DisarmStop(fz_stream* stream) {
    if (stream && stream->next == NextFromFile)
        static_cast<FileState*>(stream->state)->stop = StopToken();
}
