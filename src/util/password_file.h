#pragma once

// A password read from a file or the standard input, so that it never stands on a command line,
// which every user of the machine can read (ps, /proc/PID/cmdline).

#include <string>

// The first line of the file `path` ("-": the standard input) without its line end ("\n", or
// "\r\n"); an empty file gives an empty password. False with `error` saying why when the file
// cannot be read or its first line is longer than any password.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error);
