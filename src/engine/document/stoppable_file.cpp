#include "engine/document/stoppable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <mupdf/fitz.h>

namespace {

struct FileState {
    int fd = -1;
    StopToken stop;
    unsigned char buffer[4096];
};

int NextFromFile(fz_context* ctx, fz_stream* stream, size_t) {
    auto* state = static_cast<FileState*>(stream->state);
    if (state->stop.Requested()) fz_throw(ctx, FZ_ERROR_GENERIC, "stopped");
    ssize_t n;
    do {
        n = ::read(state->fd, state->buffer, sizeof state->buffer);
    } while (n < 0 && errno == EINTR);
    if (n < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read the file: %s", std::strerror(errno));
    stream->rp = state->buffer;
    stream->wp = state->buffer + n;
    stream->pos += n;
    if (n == 0) return EOF;
    return *stream->rp++;
}

// The engine hands over an absolute offset or one from the end.
void SeekInFile(fz_context* ctx, fz_stream* stream, int64_t offset, int whence) {
    auto* state = static_cast<FileState*>(stream->state);
    const off_t at = ::lseek(state->fd, static_cast<off_t>(offset), whence);
    if (at < 0)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek in the file: %s", std::strerror(errno));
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
    return stream;
}

void DisarmStop(fz_stream* stream) {
    if (stream && stream->next == NextFromFile)
        static_cast<FileState*>(stream->state)->stop = StopToken();
}
