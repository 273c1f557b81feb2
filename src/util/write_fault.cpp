#include "util/write_fault.h"

#include <cerrno>

namespace {

// One record a thread: a job's pages and writers run on the one thread of its worker.
thread_local WriteFault fault;

}  // namespace

void NoteWriteFault(const std::string& path, int error) {
    if (fault.Noted()) return;
    fault.error = error;
    fault.path = path.empty() ? std::string(".") : path;
}

bool NotedWrite(bool ok, const std::string& path) {
    if (!ok) NoteWriteFault(path, errno);
    return ok;
}

const WriteFault& FirstWriteFault() {
    return fault;
}

void ClearWriteFault() {
    fault = WriteFault{};
}
