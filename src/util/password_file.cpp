#include "util/password_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Far beyond any password; a file without a line end (a device) is not read for ever.
constexpr size_t kLongestLine = 64 * 1024;

// Reads up to the first line end; false with errno set when a read fails, or EFBIG when the
// line goes on past kLongestLine.
bool ReadFirstLine(int fd, std::string& line) {
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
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

}  // namespace

bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "the standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the password file " + name + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    const bool read = ReadFirstLine(fd, line);
    const int code = errno;
    if (!standardInput) ::close(fd);
    if (!read) {
        error = code == EFBIG
                    ? "the first line of " + name + " is too long for a password"
                    : "cannot read the password from " + name + ": " + std::strerror(code);
        return false;
    }
    password = line;
    return true;
}
