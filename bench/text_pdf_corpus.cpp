/*
 * Generates the text PDF that the benchmarks convert, with no input but the page number, so every
 * run gets the same file. Each page's content stream is built from a small word list by a seeded
 * generator. The writer then lists the PDF objects in a fixed order, with references computed from
 * that order, and has them assembled into one file.
 */
#include "text_pdf_corpus.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "support/pdf_assembly.h"

namespace {
constexpr int kLinesPerPage = 50;

const char* kWords[] = {"lorem",       "ipsum",      "dolor",      "sit",    "amet",
                        "consectetur", "adipiscing", "elit",       "sed",    "do",
                        "eiusmod",     "tempor",     "incididunt", "ut",     "labore",
                        "et",          "dolore",     "magna",      "aliqua", "enim"};

std::string PageContent(int page) {
    std::ostringstream out;
    // Text starts at height 760 and moves down 12 per line, so the fiftieth baseline is at 760 -
    // 49 * 12 = 172, still on the page.
    out << "BT /F1 10 Tf 12 TL 56 760 Td\n";
    unsigned seed = static_cast<unsigned>(page) * 7919u + 17u;
    for (int line = 0; line < kLinesPerPage; ++line) {
        out << (line % 10 == 0 ? "/F2 10 Tf " : "/F1 10 Tf ") << "(";
        for (int w = 0; w < 12; ++w) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
            // word is picked from the upper bits, since the low bits of such a generator repeat
            // quickly. The 20 must match the length of kWords.
            seed = seed * 1103515245u + 12345u;
            out << kWords[(seed >> 16) % 20] << ' ';
        }
        out << ") Tj T*\n";
    }
    out << "ET\n";
    return out.str();
}

}  // namespace

void WriteTextPdf(const std::string& path) {
    std::vector<std::string> objects;
    std::string kids;
    // Objects are numbered by their place in the list, from 1: catalog, page tree, two fonts, then
    // a page and its content in turn. Page index 3 is therefore object 11 and its content object
    // 12. An object inserted before the pages shifts all these numbers.
    for (int p = 0; p < kTextPdfPages; ++p) kids += std::to_string(5 + 2 * p) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                      std::to_string(kTextPdfPages) + " >>");
    objects.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objects.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (int p = 0; p < kTextPdfPages; ++p) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                          std::to_string(6 + 2 * p) +
                          " 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>");
        objects.push_back(testkit::PdfStream("<<", PageContent(p)));
    }
    std::ofstream(path, std::ios::binary) << testkit::AssemblePdf(objects);
}
