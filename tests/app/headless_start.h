#pragma once

// The program started as in a fresh desktop session without a display, for the tests that run
// the built program as a process.

#include <string>

// In a forked child: HOME, TMPDIR and Qt's runtime folder set to the given folders, no display,
// Qt's offscreen platform, then `program` in place of the child. Never returns: a failed exec
// ends the child with 127.
[[noreturn]] void ExecHeadless(const char* program, const std::string& home, const std::string& tmp,
                               const std::string& runtime);

// The settings file the window stores its output folder in once it is up.
std::string WindowSettingsPath(const std::string& home);
