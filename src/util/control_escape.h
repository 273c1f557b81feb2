#pragma once

// Names and messages printed for a reader that takes each line as a record (a script reading
// pgconvert's output, a terminal): a name may hold any byte but "/" and NUL, and a newline or an
// escape sequence in it must not pass for a line or a command of its own.

#include <string>
#include <string_view>

// The text with every control character written as an escape, so that no two texts print
// alike: the backslash as \\; \n, \r and \t by name; the other ASCII controls (0x00-0x1F,
// 0x7F) as \xHH; the C1 controls (U+0080-U+009F, which some terminals obey) as \u0080-\u009f;
// and each byte that is not part of a well-formed UTF-8 character as \xHH (an 8-bit terminal
// takes 0x80-0x9F alone for a C1 control). Every other character stays as it is.
std::string EscapeControlCharacters(std::string_view text);
