#pragma once

// Names and messages printed for a reader that takes each line as a record (a script reading
// pgconvert's output, a terminal): a name may hold any byte but "/" and NUL, and a newline or an
// escape sequence in it must not pass for a line or a command of its own.

#include <string>
#include <string_view>

// The text with every ASCII control character (0x00-0x1F and 0x7F) written as an escape: \n,
// \r and \t by name, the others as \xHH. Every other byte stays as it is.
std::string EscapeControlCharacters(std::string_view text);
