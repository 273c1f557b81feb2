/*
 * Runs a shell command to its end through popen, gathering its stdout and exit state, and quotes
 * text for such a command.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testkit {

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), count);
    const int status = ::pclose(pipe);
    result.exited = status != -1 && WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes them, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace testkit
