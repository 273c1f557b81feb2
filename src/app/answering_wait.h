#pragma once

// Work that reads a file, off the window's thread: a damaged file can take a minute to read
// through, and the window must stay live meanwhile (repaint, clicks, keys, drops, closing).

#include <functional>

// Runs `work` on a thread of its own while the calling (GUI) thread runs all its events, the
// user's input included; returns once the work ended, rethrowing what it threw. Events that
// come meanwhile may start anything the window offers: the caller guards what `work` reads.
// Work that gets no thread runs here.
void RunWhileAnswering(const std::function<void()>& work);
