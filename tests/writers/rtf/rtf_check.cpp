/*
 * Helpers for the RTF tests: a single scan that reports the first problem it meets in the bytes or
 * braces, and a reader that loads a whole file unchanged.
 */
#include "rtf_check.h"

#include <fstream>
#include <sstream>

namespace rtftest {

std::string RtfProblems(const std::string& rtf) {
    long depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rtf[i]);
        if (c >= 128) return "byte " + std::to_string(c) + " at " + std::to_string(i);
        if (c == '\\') {
            ++i;  // an escaped brace or backslash is text
            continue;
        }
        if (c == '{') ++depth;
        // The depth is tested at every closing brace, so "}{" is reported at 0 although its braces
        // balance in number.
        if (c == '}' && --depth < 0) return "unopened } at " + std::to_string(i);
    }
    return depth == 0 ? std::string() : std::to_string(depth) + " groups left open";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace rtftest
