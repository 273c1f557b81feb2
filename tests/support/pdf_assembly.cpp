/*
 * Writes a PDF in one pass: each object's offset is noted as it is written, and the
 * cross-reference table at the end is made from these.
 */
#include "support/pdf_assembly.h"

#include <cstdio>
#include <sstream>

namespace testkit {

std::string PdfStream(const std::string& dictOpening, const std::string& data) {
    return dictOpening + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string AssemblePdf(const std::vector<std::string>& objects) {
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<long> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The header is 9 bytes long, so object 1 starts at offset 9.
        offsets.push_back(static_cast<long>(out.tellp()));
        out << (i + 1) << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const long xref = static_cast<long>(out.tellp());
    out << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n";
    for (long offset : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes long, so the blank before the newline
        // counts.
        std::snprintf(line, sizeof line, "%010ld 00000 n \n", offset);
        out << line;
    }
    out << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
        << xref << "\n%%EOF\n";
    return out.str();
}

}  // namespace testkit
