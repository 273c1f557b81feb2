// Seconds per page of OCR page conversion (render at 288 dpi, recognise, fill, lay out) against
// the tesseract command line reading the same 288-dpi page images with the same language data,
// in one run. Each scanned fixture (English, French, German) is a page; every page is timed
// several times, alternating the two, and the medians are compared. Target: at most 1.1 times
// the command line's time. Both sides run the engine on one thread (OMP_THREAD_LIMIT=1, set by
// re-running this program when it is not set): on a shared machine the engine's spinning
// threads make timings swing several-fold. Build with -DPAGINOR_BUILD_BENCH=ON, best in a
// release build; the `tesseract` program comes with Debian's tesseract-ocr package.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/document/pdf_converter.h"
#include "engine/images/page_image_render.h"
#include "engine/text/text_measure.h"
#include "model/output_format.h"
#include "util/paths.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;
const char* const kLanguages[] = {"eng", "fra", "deu"};

// An even measure: the fit step measures every word several times, as with the real one.
bool EvenMeasure(const std::wstring& text, const std::wstring&, float size, bool, bool,
                 float& width, float& height) {
    width = 0;
    for (wchar_t c : text) width += size * (c == L' ' ? 0.25f : 0.5f);
    height = size * 1.15f;
    return true;
}

std::string Scan(const std::string& language) {
    return std::string(PAGINOR_SOURCE_DIR) + "/tests/data/ocr/" + language + "_scan.pdf";
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One OCR page conversion as the worker makes it for the format, from the open to the laid-out
// page.
double TimeConversion(const std::string& language, OutputFormat format) {
    CPdfConverter converter;
    converter.options.format = format;
    converter.options.layoutMode = 1;
    converter.options.ocr = true;
    converter.options.ocrLanguage = language;
    converter.options.ocrDataPath = ProgramFolder() + "/";
    converter.options.measureText = MeasureTextForOcr;
    const Clock::time_point start = Clock::now();
    if (OpenDocument(converter, Scan(language), "", "") != 1) return -1;
    const nsPDFData::CTextPage* page = ConvertPage(converter, 1);
    const double seconds = Seconds(start);
    return page && !page->items.empty() ? seconds : -1;
}

// The page image the conversion reads, kept in `folder` for the command line.
std::string KeepPageImage(const std::string& language, const fs::path& folder) {
    CPdfConverter converter;
    converter.options.ocr = true;
    if (OpenDocument(converter, Scan(language), "", "") != 1) return {};
    converter.capture.renderFlag = kRenderPlain;
    int width = 0, height = 0;
    const std::string image =
        RenderPageImages(RenderSettings{}, 1, 288, converter.context, converter.document,
                         converter.capture, width, height, nullptr);
    if (image.empty()) return {};
    const fs::path kept = folder / (language + ".jpg");
    fs::copy_file(image, kept, fs::copy_options::overwrite_existing);
    fs::remove(image);
    return kept.string();
}

double TimeCommandLine(const std::string& image, const std::string& language,
                       const fs::path& folder) {
    const std::string command = "tesseract '" + image + "' '" + (folder / language).string() +
                                "' --tessdata-dir '" + ProgramFolder() + "/tessdata' -l " +
                                language + " >/dev/null 2>&1";
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main(int, char** argv) {
    // The engine's thread pool is set up when the program loads: set the limit, then start over.
    if (!std::getenv("OMP_THREAD_LIMIT")) {
        ::setenv("OMP_THREAD_LIMIT", "1", 1);
        ::execv("/proc/self/exe", argv);
        std::perror("ocr_bench: cannot restart itself");
        return 1;
    }
    std::printf("engine threads: OMP_THREAD_LIMIT=%s for both sides\n",
                std::getenv("OMP_THREAD_LIMIT"));
    InstallMeasureText(EvenMeasure);
    const fs::path folder = TempPath("ocr_bench");
    fs::create_directories(folder);
    std::vector<double> txt, docx, command;
    for (const char* language : kLanguages) {
        const std::string image = KeepPageImage(language, folder);
        if (image.empty()) {
            std::fprintf(stderr, "cannot render %s\n", Scan(language).c_str());
            return 1;
        }
        for (int round = 0; round < kRounds; ++round) {
            const double c = TimeCommandLine(image, language, folder);
            const double t = TimeConversion(language, kFormatText);
            const double d = TimeConversion(language, kFormatDocx);
            if (c < 0 || t < 0 || d < 0) {
                std::fprintf(stderr, "a run failed (%s): command line %.3f, txt %.3f, docx %.3f\n",
                             language, c, t, d);
                return 1;
            }
            command.push_back(c);
            txt.push_back(t);
            docx.push_back(d);
        }
    }
    const double base = Median(command);
    std::printf("pages: %zu runs over %zu fixtures at 288 dpi\n", command.size(),
                std::size(kLanguages));
    std::printf("tesseract command line   %.3f s per page\n", base);
    std::printf("OCR page conversion txt  %.3f s per page  (%.2f x)\n", Median(txt),
                Median(txt) / base);
    std::printf("OCR page conversion docx %.3f s per page  (%.2f x)\n", Median(docx),
                Median(docx) / base);
    fs::remove_all(folder);
    return 0;
}
