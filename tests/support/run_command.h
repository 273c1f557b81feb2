#pragma once

// Running the real consumers of our outputs (unzip, python checkers, LibreOffice, pgconvert)
// from a test.

#include <string>

namespace testkit {

struct CommandResult {
    bool exited = false;  // false: ended by a signal or never started
    int code = -1;        // the exit code when it exited
    std::string output;   // what it wrote to stdout (add " 2>&1" for stderr too)
};

CommandResult RunCommand(const std::string& command);

// The text as one shell word.
std::string ShellQuote(const std::string& text);

}  // namespace testkit
