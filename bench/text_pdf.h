#pragma once

#include <string>

// Writes a plain PDF of `pages` letter pages, each of 50 lines of Helvetica text (every tenth
// line bold), the same words for the same page number.
void WriteTextPdf(const std::string& path, int pages);
