#pragma once

// The file stream a document opens on: it reads as the engine's own file stream does, and
// while its stop is armed a raised stop request ends every read (as the end of the file, which
// the engine makes of a failed read). Opening a large damaged file reads all of it through,
// which a cancel must be able to cut short.

#include "util/job_signals.h"

struct fz_context;
struct fz_stream;

// A stream reading the open file `fd`, with the stop armed; the stream owns the descriptor
// (closed also when the stream cannot be made). Throws the engine's error then.
fz_stream* OpenStoppableFile(fz_context* ctx, int fd, const StopToken& stop);

// From here the stream reads on whatever the stop request says: the document's later reads
// (its pages) are stopped by the job's own checks. Nothing for another kind of stream.
void DisarmStop(fz_stream* stream);
