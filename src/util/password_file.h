#pragma once

// A password read from a file or the standard input, so that it never stands on a command line,
// which every user of the machine can read (ps, /proc/PID/cmdline).

#include <string>

#include "util/job_signals.h"

// The first line of the file `path` ("-": the standard input) without its line end ("\n", or
// "\r\n"). False with `error` saying why when the file cannot be read, its first line is empty
// (an empty file, /dev/null, a closed input), holds a NUL byte (a password cannot, and a cut one
// could open another document) or is longer than any password, or when `stop` was raised while
// the line was awaited (a pipe or a terminal nobody writes to): a raised stop ends the wait
// within a fraction of a second, whatever the signal handlers restart.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error,
                      const StopToken& stop = {});
