#include "util/password_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Far beyond any password; a file without a line end (a device) is not read for ever.
constexpr size_t kLongestLine = 64 * 1024;
// How often a wait for the line looks at the stop request: a signal that lands just before the
// wait begins is seen this late at most.
constexpr int kStopCheckMilliseconds = 100;

// Waits until `fd` has something to read, its writer is gone or `stop` is raised (false, errno
// ECANCELED).
bool WaitReadable(int fd, const StopToken& stop) {
    for (;;) {
        if (stop.Requested()) {
            errno = ECANCELED;
            return false;
        }
        struct pollfd wanted = {fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, kStopCheckMilliseconds);
        // Any answer but a timeout or a signal: the read tells what it is.
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
    }
}

// Reads up to the first line end; false with errno set when a read fails or is stopped, or
// EFBIG when the line goes on past kLongestLine.
bool ReadFirstLine(int fd, std::string& line, const StopToken& stop) {
    char c = 0;
    for (;;) {
        if (!WaitReadable(fd, stop)) return false;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0 || c == '\n') break;
        if (line.size() == kLongestLine) {
            errno = EFBIG;
            return false;
        }
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Why the line read is no password; empty when it is one.
std::string LineProblem(const std::string& line, const std::string& name) {
    if (line.empty()) return "the first line of " + name + " is empty: it holds no password";
    if (line.find('\0') != std::string::npos)
        return "the first line of " + name + " holds a NUL byte, which no password holds";
    return {};
}

}  // namespace

bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error,
                      const StopToken& stop) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "the standard input" : path;
    // Without blocking: a named pipe nobody writes to would hold the open itself, where no stop
    // reaches it.
    const int fd =
        standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the password file " + name + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    const bool read = ReadFirstLine(fd, line, stop);
    const int code = errno;
    if (!standardInput) ::close(fd);
    if (!read) {
        if (code == ECANCELED) {
            error = "the read of the password from " + name + " was stopped";
        } else if (code == EFBIG) {
            error = "the first line of " + name + " is too long for a password";
        } else {
            error = "cannot read the password from " + name + ": " + std::strerror(code);
        }
        return false;
    }
    error = LineProblem(line, name);
    if (!error.empty()) return false;
    password = line;
    return true;
}
