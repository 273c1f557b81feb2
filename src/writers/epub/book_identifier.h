#pragma once

// The book identifier: a random version-4 UUID from the system's random source, in upper-case
// hexadecimal digits grouped 8-4-4-4-12.

#include <string>

std::wstring NewBookIdentifier();
