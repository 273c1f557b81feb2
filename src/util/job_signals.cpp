/*
 * Passes a step's result through, noting errno when it failed.
 */
#include "util/job_signals.h"

#include <cerrno>

bool JobSignals::NotedWrite(bool ok, const std::string& path) const {
    if (!ok) NoteWriteFault(path, errno);
    return ok;
}
