/*
 * Builds a PDF as a list of object bodies and lets AssemblePdf turn them into a file. The catalog
 * and the page tree come first, then two objects for each page, then the font, image, shading and
 * pattern that all pages share. References are computed from the page count before those bodies
 * exist, so the order of the push_back calls must match the numbering.
 */
#include "graphics_pdf.h"

#include <cstdio>
#include <fstream>

#include "support/pdf_assembly.h"
#include "util/paths.h"

namespace graphics_test {

using testkit::PdfStream;

std::string WritePdf(const std::string& name, const std::vector<PdfPage>& pages) {
    const int count = static_cast<int>(pages.size());
    // With two pages, objects 3 to 6 are the pages and their contents, so the font is 7, the image
    // 8, the shading 9 and the pattern 10.
    const int font = 3 + 2 * count;
    const int image = font + 1;
    const int shading = font + 2;
    const int pattern = font + 3;
    std::vector<std::string> bodies;
    bodies.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < count; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
    bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) +
                     " >>");
    for (int i = 0; i < count; ++i) {
        const PdfPage& page = pages[static_cast<size_t>(i)];
        char box[64];
        std::snprintf(box, sizeof box, "[0 0 %g %g]", page.width, page.height);
        bodies.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(box) + " /Contents " +
            std::to_string(4 + 2 * i) + " 0 R /Resources << /Font << /F1 " + std::to_string(font) +
            " 0 R >> /XObject << /Im1 " + std::to_string(image) + " 0 R >> /Shading << /Sh1 " +
            std::to_string(shading) + " 0 R >> /Pattern << /P1 " + std::to_string(pattern) +
            " 0 R >> >> " + page.extraKeys + " >>");
        bodies.push_back(PdfStream("<<", page.content));
    }
    bodies.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // The explicit length keeps the zero bytes; without it the string would end after its first
    // byte.
    const std::string pixels("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00", 12);
    bodies.push_back(
        PdfStream("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 "
                  "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                  pixels));
    bodies.push_back(
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>");
    bodies.push_back(
        PdfStream("<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                  "/BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >>",
                  "0 g 0 0 5 5 re f"));

    const std::string path = TempPath(name);
    if (path.empty()) return {};
    std::ofstream file(path, std::ios::binary);
    file << testkit::AssemblePdf(bodies);
    // A failed open or write leaves the stream in a failed state, which becomes the empty path
    // that callers test for.
    return file ? path : std::string();
}

void RemovePdf(const std::string& path) {
    if (!path.empty()) std::remove(path.c_str());
}

}  // namespace graphics_test
