// libFuzzer target: bytes become a PDF whose pages go through the whole of page conversion,
// in a format the input picks, and through the detection build. A page must come back from
// every call, and its box must be one a page can have.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/page_builds.h"
#include "conversion/page_conversion.h"
#include "engine/capture/page_box.h"
#include "engine/document/pdf_converter.h"
#include "model/output_format.h"
#include "support/fake_measure.h"

namespace {

constexpr int kMaxPages = 4;  // enough to reach links and kept pages, few enough to stay fast

const OutputFormat kFormats[] = {kFormatDocx, kFormatPptx, kFormatXlsx, kFormatText,
                                 kFormatEpub, kFormatRtf,  kFormatCsv};

// One file per process, rewritten for each input: the converter opens PDFs by path.
const std::string& InputPath() {
    static const std::string path = [] {
        char name[] = "/tmp/paginor-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        return std::string(name);
    }();
    return path;
}

bool WriteInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_page_conversion: %s\n", what);
    std::abort();
}

bool PossibleBox(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0 &&
           width <= 14400 * 75000.0 && height <= 14400 * 75000.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || !WriteInput(data, size)) return 0;
    CPdfConverter converter;
    converter.options.format = kFormats[data[size - 1] % std::size(kFormats)];
    converter.options.measureText = testkit::FakeMeasure;
    converter.options.tableDetection = true;
    converter.options.keepPages =
        converter.options.format == kFormatXlsx || converter.options.format == kFormatCsv;
    const int pages = OpenDocument(converter, InputPath(), "", "");
    for (int n = 1; n <= std::min(pages, kMaxPages); ++n) {
        const nsPDFData::CTextPage* page = ConvertPage(converter, n);
        Check(page != nullptr, "page conversion gave no page");
        Check(PossibleBox(page->w - page->x, page->h - page->y), "impossible page box");
    }
    if (pages > 0) DetectPageTables(converter, 1);
    converter.CloseDocument();
    return 0;
}
