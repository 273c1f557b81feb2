// Times page conversion of a 100-page text PDF with and without the flow passes, in one run,
// and prints the ratio: each page is converted as plain text is (the flowing pipeline alone),
// then flow analysis runs on it as it does for Word, RTF and DOC pages. The reflow passes of
// EPUB replace the flowing pipeline rather than add to it: an EPUB conversion of the same file
// is timed against the plain-text one. Build with -DPAGINOR_BUILD_BENCH=ON, best in a release
// build.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "conversion/page_conversion.h"
#include "engine/document/pdf_converter.h"
#include "layout/flow_layout.h"
#include "model/output_format.h"
#include "text_pdf_corpus.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Measure(const std::wstring& text, const std::wstring&, float size, bool, bool, float& width,
             float& height) {
    width = size * 0.5f * static_cast<float>(text.size());
    height = size * 1.15f;
    return true;
}

struct Times {
    double conversion = 0;
    double flow = 0;
};

// Converts every page in the given format; with `analyze`, flow analysis runs on each page
// and is timed apart.
Times ConvertAll(const std::string& pdf, int format, bool analyze) {
    Times times;
    CPdfConverter converter;
    converter.options.format = static_cast<OutputFormat>(format);
    converter.options.layoutMode = 1;
    converter.options.measureText = Measure;
    if (OpenDocument(converter, pdf, "", "") != kTextPdfPages) return times;
    for (int p = 1; p <= kTextPdfPages; ++p) {
        auto start = Clock::now();
        nsPDFData::CTextPage* page = ConvertPage(converter, p);
        times.conversion += Seconds(start);
        if (!analyze || !page) continue;
        start = Clock::now();
        nsPDFData::AnalyzeFlowLayout(*page);
        times.flow += Seconds(start);
    }
    return times;
}

constexpr int kRounds = 3;

// Keeps the faster of the two rounds' conversion time, and the faster flow analysis.
void Keep(Times& best, const Times& round) {
    if (best.conversion == 0 || round.conversion < best.conversion)
        best.conversion = round.conversion;
    if (best.flow == 0 || round.flow < best.flow) best.flow = round.flow;
}

}  // namespace

int main() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("paginor-flow-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "text100.pdf").string();
    WriteTextPdf(pdf);

    // The best of three rounds of each, taken in turns, so that other load weighs less.
    Times flowing, epub;
    for (int round = 0; round < kRounds; ++round) {
        Keep(flowing, ConvertAll(pdf, kFormatText, true));
        Keep(epub, ConvertAll(pdf, kFormatEpub, false));
    }
    std::filesystem::remove_all(dir);
    if (!(flowing.conversion > 0) || !(epub.conversion > 0)) {
        std::printf("the text PDF did not convert\n");
        return 1;
    }
    std::printf("pages: %d\n", kTextPdfPages);
    std::printf("conversion without flow analysis: %.3f s\n", flowing.conversion);
    std::printf("flow analysis:                    %.3f s\n", flowing.flow);
    std::printf("ratio (with / without):           %.3f\n",
                (flowing.conversion + flowing.flow) / flowing.conversion);
    std::printf("EPUB conversion (reflow passes):  %.3f s\n", epub.conversion);
    std::printf("ratio (EPUB / plain text):        %.3f\n", epub.conversion / flowing.conversion);
    return 0;
}
