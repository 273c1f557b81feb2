#pragma once

// Small multi-page PDFs written to the private temporary folder for the page-image, page-build
// and export tests. Every page can use the font /F1 (Helvetica) and the image /Im1 (2 x 2 RGB:
// red, green / blue, black), the axial shading /Sh1 (red to blue) and the tiling pattern /P1
// (a 5-point black square every 10 points) in its content.

#include <string>
#include <vector>

namespace graphics_test {

struct PdfPage {
    std::string content;
    std::string extraKeys;  // more entries of the page dictionary, e.g. "/Rotate 90"
    float width = 612;
    float height = 792;
};

// Writes the PDF and returns its path (removed by RemovePdf); empty on failure.
std::string WritePdf(const std::string& name, const std::vector<PdfPage>& pages);
void RemovePdf(const std::string& path);

}  // namespace graphics_test
