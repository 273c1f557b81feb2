// Seconds of OCR page conversion (render at 288 dpi, recognise, fill, lay out) of the scanned
// fixtures (English, French, German) against the tesseract command line reading the same
// 288-dpi page images with the same language data, first on the machine as it is, then with
// 2 x the core count of busy processes started by this program, in a session of their own as a
// build started from another terminal would be. Each round converts the three pages once each
// way, alternating; the median of three rounds is compared. Targets: under load at most 2 times
// the time without, and at most 1.1 times the command line run with OMP_THREAD_LIMIT=1 under
// the same load. The program sets nothing for its own engine: it keeps the engine's work on one
// thread itself, whatever OMP_* the environment holds. Build with -DPAGINOR_BUILD_BENCH=ON, best
// in a release build; the `tesseract` program comes with Debian's tesseract-ocr package.

#include <signal.h>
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
#include "support/checkout_paths.h"
#include "util/paths.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 3;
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
                         converter.capture, width, height, nullptr, nullptr, {});
    if (image.empty()) return {};
    const fs::path kept = folder / (language + ".jpg");
    fs::copy_file(image, kept, fs::copy_options::overwrite_existing);
    fs::remove(image);
    return kept.string();
}

double TimeCommandLine(const std::string& image, const std::string& language,
                       const fs::path& folder) {
    const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + image + "' '" +
                                (folder / language).string() + "' --tessdata-dir '" +
                                ProgramFolder() + "/tessdata' -l " + language + " >/dev/null 2>&1";
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

[[noreturn]] void Spin() {
    for (volatile unsigned long n = 0;; n = n + 1) {
    }
}

// `count` processes that only spin, until Stop, in a session of their own as a build started
// from another terminal would be (the scheduler shares the machine between sessions first).
class BusyProcesses {
public:
    explicit BusyProcesses(long count) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        leader_ = ::fork();
        if (leader_ == 0) {
            ::setsid();
            for (long k = 1; k < count; ++k) {
                if (::fork() == 0) Spin();
            }
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
            Spin();
        }
        ::close(ready[1]);
        char byte = 0;
        if (leader_ > 0 && ::read(ready[0], &byte, 1) == 1) count_ = count;
        ::close(ready[0]);
    }
    ~BusyProcesses() { Stop(); }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

    long size() const { return count_; }
    void Stop() {
        if (leader_ <= 0) return;
        ::kill(-leader_, SIGKILL);  // the session's group: the leader and every spinner
        ::kill(leader_, SIGKILL);
        ::waitpid(leader_, nullptr, 0);
        leader_ = 0;
    }

private:
    pid_t leader_ = 0;
    long count_ = 0;
};

// Median seconds of a round (the three pages), each way.
struct Times {
    double command = 0, txt = 0, docx = 0;
};

bool TimeRounds(const std::vector<std::string>& images, const fs::path& folder, Times& times) {
    std::vector<double> command, txt, docx;
    for (int round = 0; round < kRounds; ++round) {
        double c = 0, t = 0, d = 0;
        for (size_t k = 0; k < images.size(); ++k) {
            const std::string language = kLanguages[k];
            const double one = TimeCommandLine(images[k], language, folder);
            const double two = TimeConversion(language, kFormatText);
            const double three = TimeConversion(language, kFormatDocx);
            if (one < 0 || two < 0 || three < 0) {
                std::fprintf(stderr, "a run failed (%s): command line %.3f, txt %.3f, docx %.3f\n",
                             language.c_str(), one, two, three);
                return false;
            }
            c += one;
            t += two;
            d += three;
        }
        command.push_back(c);
        txt.push_back(t);
        docx.push_back(d);
    }
    times = {Median(command), Median(txt), Median(docx)};
    return true;
}

void Print(const char* title, const Times& times) {
    std::printf("%s\n", title);
    std::printf("  tesseract command line   %.3f s  (OMP_THREAD_LIMIT=1)\n", times.command);
    std::printf("  OCR page conversion txt  %.3f s  (%.2f x the command line)\n", times.txt,
                times.txt / times.command);
    std::printf("  OCR page conversion docx %.3f s  (%.2f x the command line)\n", times.docx,
                times.docx / times.command);
}

}  // namespace

int main() {
    InstallMeasureText(EvenMeasure);
    const fs::path folder = TempPath("ocr_bench");
    fs::create_directories(folder);
    std::vector<std::string> images;
    for (const char* language : kLanguages) {
        images.push_back(KeepPageImage(language, folder));
        if (images.back().empty()) {
            std::fprintf(stderr, "cannot render %s\n", Scan(language).c_str());
            return 1;
        }
    }
    std::printf("seconds for the %zu fixtures at 288 dpi, median of %d rounds\n", images.size(),
                kRounds);
    Times quiet, loaded;
    if (!TimeRounds(images, folder, quiet)) return 1;
    Print("without added load:", quiet);

    const long cores = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    BusyProcesses busy(2 * cores);
    const bool timed = TimeRounds(images, folder, loaded);
    const long spinning = busy.size();
    busy.Stop();
    if (!timed) return 1;
    char title[96];
    std::snprintf(title, sizeof title,
                  "with %ld busy processes in their own session (%ld cores):", spinning, cores);
    Print(title, loaded);
    std::printf("loaded against quiet (target at most 2): txt %.2f x, docx %.2f x\n",
                loaded.txt / quiet.txt, loaded.docx / quiet.docx);
    std::printf("loaded against the command line (target at most 1.1): txt %.2f x, docx %.2f x\n",
                loaded.txt / loaded.command, loaded.docx / loaded.command);
    fs::remove_all(folder);
    return 0;
}
