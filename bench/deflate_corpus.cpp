/*
 * Builds the benchmark inputs in memory, partly from files and partly from generated data. The
 * licence texts are read once and used twice, as plain text and, split into lines and escaped, as
 * the paragraphs of a word-processing part. The worksheet and the random bytes come from
 * generators with fixed seeds, so these inputs are the same on every run. Each result is turned
 * into a byte vector and stored under a short name, in a fixed order.
 */
#include "deflate_corpus.h"
#include "support/checkout_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

// A file that can't be opened gives an empty string and no error, so its text is simply absent
// from the corpus. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The licence texts every Debian system carries, in a fixed order.
std::string LicenceText() {
    std::string text;
    const char* names[] = {"GPL-3",    "GPL-2",    "LGPL-2.1", "LGPL-3",   "Apache-2.0",
                           "Artistic", "GFDL-1.3", "MPL-2.0",  "GFDL-1.2", "MPL-1.1"};
    for (const char* name : names)
        text += ReadFile(std::string("/usr/share/common-licenses/") + name);
    return text;
}

// Empty lines are dropped, so they make no paragraphs; a line holding only spaces is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Looks at each input character once, so the ampersand of an inserted entity isn't escaped again:
// a<b & c becomes a&lt;b &amp; c.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// A word-processing body part: one paragraph per line, runs with positioned frames.
std::string DocumentXml(const std::vector<std::string>& lines) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    int y = 720;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The position runs on through the whole text and is never set back at a page end. The
        // first frames lie at 996 (720 + 276) and 1275 (996 + 279), so neighbouring paragraphs
        // share their markup but differ in their numbers.
        y += 276 + static_cast<int>(i % 7) * 3;
        x << "<w:p><w:pPr><w:framePr w:w=\"" << 9000 + i % 400 << "\" w:x=\"" << 1134 + i % 50
          << "\" w:y=\"" << y
          << "\" w:hAnchor=\"page\" w:vAnchor=\"page\"/><w:spacing "
             "w:before=\"0\" w:after=\"0\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Arial\" "
             "w:hAnsi=\"Arial\"/><w:sz w:val=\""
          << (i % 5 == 0 ? 28 : 22) << "\"/>" << (i % 9 == 0 ? "<w:b/>" : "")
          << "</w:rPr><w:t xml:space=\"preserve\">" << Escape(lines[i]) << "</w:t></w:r></w:p>";
    }
    x << "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
    return x.str();
}

// A worksheet part: rows of numbers and shared-string references.
std::string SheetXml() {
    // The standard fixes the sequence of mt19937 for a given seed, so the sheet doesn't change
    // between runs or machines. Adding or reordering calls to gen changes every value after that
    // point.
    std::mt19937 gen(42);
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 1; r <= 3000; ++r) {
        x << "<row r=\"" << r << "\">";
        for (int c = 0; c < 8; ++c) {
            x << "<c r=\"" << static_cast<char>('A' + c) << r << "\" s=\"" << 1 + c % 3 << "\"";
            // Columns A, D and G hold string references from 0 to 499, the other five hold decimal
            // numbers. Cell D2, for example, has c = 3, so it gets style 1 and t="s".
            if (c % 3 == 0)
                x << " t=\"s\"><v>" << gen() % 500 << "</v></c>";
            else
                x << "><v>" << gen() % 100000 << "." << gen() % 100 << "</v></c>";
        }
        x << "</row>";
    }
    x << "</sheetData></worksheet>";
    return x.str();
}

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

// The item names are also what the benchmark's command-line argument is compared with, so renaming
// one changes how it is selected.
std::vector<CorpusItem> LoadDeflateCorpus() {
    std::string licences = LicenceText();
    std::vector<CorpusItem> corpus;
    corpus.push_back({"text", Bytes(licences)});
    corpus.push_back({"document.xml", Bytes(DocumentXml(Lines(licences)))});
    corpus.push_back({"sheet1.xml", Bytes(SheetXml())});
    corpus.push_back(
        {"jpeg", Bytes(ReadFile(std::string(PAGINOR_SOURCE_DIR) + "/tests/zip/data/photo.jpg"))});
    std::mt19937 gen(7);
    std::vector<uint8_t> random(1 << 20);
    // Takes the top 8 of the generator's 32 bits for each of the 1048576 bytes. This input has
    // almost nothing to compress and shows how a coder deals with such data.
    for (auto& b : random) b = static_cast<uint8_t>(gen() >> 24);
    corpus.push_back({"random", random});
    return corpus;
}
