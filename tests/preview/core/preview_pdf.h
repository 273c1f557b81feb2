#pragma once

// PDFs for the preview tests: pages of given sizes, each with a black square in its top-right
// corner (a fifth of its width and height), so a turned page shows which way it went.

#include <string>
#include <utility>
#include <vector>

namespace previewtest {

using PageSizes = std::vector<std::pair<float, float>>;

// Writes the PDF to `path`; false when it cannot be written.
bool WritePreviewPdf(const std::string& path, const PageSizes& sizes);
// `count` letter pages.
PageSizes LetterPages(int count);

}  // namespace previewtest
