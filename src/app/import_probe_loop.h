#pragma once

// A file's import probe off the window's thread: a damaged file can take a minute to read
// through, and the window must answer meanwhile (repaint, close, end on a signal).

#include <atomic>
#include <string>

#include "app/core/file_import.h"

// Probes `path` on a thread of its own while the calling (GUI) thread runs its events, but for
// the user's input; returns once the probe ended. `stop`, raised from an event meanwhile (the
// window closing, a termination signal), cuts the read short: the probe then comes back
// unreadable, and skipped.
ImportProbe ProbeWhileAnswering(const std::string& path, const std::atomic<bool>& stop);
