// paginor: what the user starts. It holds the termination signals and hands over, by exec, to
// the window program in its own folder, which catches them and then lets them through.
//
// Linked statically: the dynamic loader has nothing to map or relocate before main, so the
// signals are held within microseconds of the exec. The window program needs about ninety
// shared libraries, which on a busy machine take up to a second to load; a signal in that time
// would otherwise end it with the default action. The held mask survives the exec, and so does
// an ignored disposition (a nohup start), which stays as it is.

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/termination_signals.h"

namespace {

constexpr char kWindowProgram[] = PAGINOR_WINDOW_PROGRAM;
void HoldTerminationSignals() {
    const sigset_t held = TerminationSignalSet();
    sigprocmask(SIG_BLOCK, &held, nullptr);
}

// The window program beside this program's own file as the kernel names it: never found
// through argv[0] or PATH, which whoever starts us chooses.
bool WindowProgramPath(char* path, std::size_t size) {
    const ssize_t length = readlink("/proc/self/exe", path, size - sizeof kWindowProgram);
    if (length <= 0 || static_cast<std::size_t>(length) >= size - sizeof kWindowProgram) {
        if (length >= 0) errno = ENAMETOOLONG;
        return false;
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        errno = ENOENT;
        return false;
    }
    std::memcpy(slash + 1, kWindowProgram, sizeof kWindowProgram);
    return true;
}

}  // namespace

int main(int, char** argv) {
    HoldTerminationSignals();
    char path[PATH_MAX + sizeof kWindowProgram];
    if (!WindowProgramPath(path, sizeof path)) {
        std::fprintf(stderr, "paginor: cannot find its own program file: %s\n",
                     std::strerror(errno));
        return 127;
    }
    execve(path, argv, environ);
    std::fprintf(stderr, "paginor: cannot start %s: %s\n", path, std::strerror(errno));
    return 127;
}
