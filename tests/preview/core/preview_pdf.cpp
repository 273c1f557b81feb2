/*
 * Builds a PDF as a list of object bodies that refer to each other by their place in that list,
 * then assembles them and writes the bytes in binary mode.
 */
#include "preview_pdf.h"

#include <cstdio>
#include <fstream>

#include "support/pdf_assembly.h"

namespace previewtest {

bool WritePreviewPdf(const std::string& path, const PageSizes& sizes) {
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // The catalog and page tree are objects 1 and 2, so page index i is object 3 + 2i and its
    // content 4 + 2i: index 1 gives 5 and 6. The loop below must push in that order.
    for (size_t i = 0; i < sizes.size(); ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                      std::to_string(sizes.size()) + " >>");
    for (size_t i = 0; i < sizes.size(); ++i) {
        const float w = sizes[i].first;
        const float h = sizes[i].second;
        char page[200];
        std::snprintf(page, sizeof page,
                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %g %g] /Contents %zu 0 R >>", w,
                      h, 4 + 2 * i);
        objects.push_back(page);
        char content[120];
        // PDF heights count from the bottom, so 0.8 of the height starts the top fifth.
        std::snprintf(content, sizeof content, "0 0 0 rg %g %g %g %g re f\n", w * 0.8, h * 0.8,
                      w * 0.2, h * 0.2);
        objects.push_back(testkit::PdfStream("<<", content));
    }
    std::ofstream out(path, std::ios::binary);
    out << testkit::AssemblePdf(objects);
    return bool(out);
}

PageSizes LetterPages(int count) {
    return PageSizes(size_t(count), {612.0f, 792.0f});
}

}  // namespace previewtest
