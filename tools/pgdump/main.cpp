// pgdump: converts pages of a PDF as a conversion job of the given format would (the same
// table detection, decoration, grouping and layout passes), and prints the page model as JSON:
// items with kinds and boxes, words with text, boxes, font, colour, order key and link, graphics
// with their pieces and stamps, images, links and tables. With --table-area it analyses the
// marked areas as the preview does instead, and prints those pages with the tables found.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/document/pdf_converter.h"
#include "engine/ocr/ocr_data_path.h"
#include "engine/ocr/ocr_engine.h"
#include "engine/text/text_measure.h"
#include "pgdump/ending_signals.h"
#include "pgdump/page_json.h"
#include "pgdump/table_areas.h"
#include "util/allocator_tuning.h"
#include "util/ascii_text.h"
#include "util/control_escape.h"
#include "util/password_file.h"
#include "util/paths.h"
#include "util/text_convert.h"
#include "util/thread_stacks.h"
#include "worker/job_builder.h"
#include "worker/job_options.h"
#include "worker/open_failure.h"

#ifdef PGDUMP_QT_MEASURE
#include <QGuiApplication>

#include "platform/font_fallback.h"
#include "platform/headless_qt.h"
#include "platform/measure_text.h"
#endif

namespace {

const char kUsage[] =
    "usage: pgdump input.pdf [--pages R] [--format F] [--password P | --password-file FILE]\n"
    "              [--layout-mode N] [--table-method M] [--detect-method D]\n"
    "              [--table-area PAGE:X0,Y0,X1,Y1 ...] [--ocr] [--lang L]\n"
    "  P: the document's password; every user of this machine can read it in the process\n"
    "     list (ps): give it in FILE instead, its first line (- for the standard input)\n"
    "  R: \"All Pages\" (default) or a list such as 1,3-5\n"
    "  F: docx pptx xlsx csv txt epub html image rtf doc, or the format's number (default docx)\n"
    "  N: layout mode of Word, RTF and DOC (default 1)\n"
    "  M: table method of Excel and CSV, 1 by borders (default 2, by text structure);\n"
    "     with --table-area the analysis: 1 by table border, 2 by data structure (default),\n"
    "     3 by individual data\n"
    "  D: builder of the automatic table search: 1 rulings (default), 2 data structure,\n"
    "     3 individual data\n"
    "  --table-area: a marked table area in points from the page's top-left corner; repeatable.\n"
    "     Only the pages of the areas are printed, built as the preview builds them.\n"
    "  --ocr: read the pages with OCR in language L: nld eng fra deu ita pol por rus spa swe\n"
    "     (--lang L, default eng), with the language data in tessdata/ next to this program\n";

#ifndef PGDUMP_QT_MEASURE
// Without Qt: an even measure, a space a quarter of the size wide.
bool EvenMeasure(const std::wstring& text, const std::wstring&, float size, bool, bool,
                 float& width, float& height) {
    width = 0;
    for (wchar_t c : text) width += size * (c == L' ' ? 0.25f : 0.5f);
    height = size * 1.15f;
    return true;
}
#endif

// The format named or numbered by the text; false for anything else.
bool ParseFormat(const std::string& text, OutputFormat& format) {
    const std::string lower = LowerAscii(text);
    for (int code = kFormatDocx; code <= kFormatDoc; ++code)
        if (lower == std::to_string(code) ||
            (!lower.empty() && lower == LowerAscii(FormatName(static_cast<OutputFormat>(code))))) {
            format = static_cast<OutputFormat>(code);
            return true;
        }
    return false;
}

struct Options {
    std::string input;
    std::string pages;
    std::string password;
    std::string passwordFile;
    OutputFormat format = kFormatDocx;
    int layoutMode = 1;
    int tableMethod = 2;
    int detectMethod = 1;
    std::vector<MarkedTableArea> areas;
    bool ocr = false;
    int language = 1;  // index of the OCR language ("eng")
};

bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end || number < 0 || number > 100) return false;
    value = static_cast<int>(number);
    return true;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--pages" && hasValue) {
            options.pages = argv[++i];
        } else if (arg == "--format" && hasValue) {
            if (!ParseFormat(argv[++i], options.format)) return false;
        } else if (arg == "--password" && hasValue && options.passwordFile.empty()) {
            options.password = argv[++i];
        } else if (arg == "--password-file" && hasValue && options.password.empty() &&
                   options.passwordFile.empty()) {
            options.passwordFile = argv[++i];
            if (options.passwordFile.empty()) return false;
        } else if (arg == "--layout-mode" && hasValue) {
            if (!ParseNumber(argv[++i], options.layoutMode)) return false;
        } else if (arg == "--table-method" && hasValue) {
            if (!ParseNumber(argv[++i], options.tableMethod)) return false;
        } else if (arg == "--detect-method" && hasValue) {
            bool structure = false, individual = false;
            if (!ParseNumber(argv[++i], options.detectMethod) ||
                !AnalysisFlags(options.detectMethod, structure, individual))
                return false;
        } else if (arg == "--ocr") {
            options.ocr = true;
        } else if (arg == "--lang" && hasValue) {
            options.language = OcrLanguageIndex(argv[++i]);
            if (options.language < 0) return false;
        } else if (arg == "--table-area" && hasValue) {
            MarkedTableArea area;
            if (!ParseTableArea(argv[++i], area)) return false;
            options.areas.push_back(area);
        } else if (!arg.empty() && arg[0] != '-' && options.input.empty()) {
            options.input = arg;
        } else {
            return false;
        }
    }
    bool structure = false, individual = false;
    if (!options.areas.empty() && !AnalysisFlags(options.tableMethod, structure, individual)) {
        return false;
    }
    return !options.input.empty();
}

// The job a file of the list would get with these options; no output is written.
CConvertJob MakeJob(const Options& options, int pageCount) {
    ConvertRequest request;
    request.inputPath = options.input;
    request.format = options.format;
    request.pageCount = pageCount;
    request.pageRange = options.pages;
    request.layoutMode = options.layoutMode;
    request.tableMethod = options.tableMethod;
    request.ocr = options.ocr;
    request.ocrLanguage = options.language;
    CConvertJob job = BuildConvertJob(request, "");
    job.detectOption1 = options.detectMethod >= 2 ? 1 : 0;
    job.detectOption2 = options.detectMethod == 3 ? 1 : 0;
    return job;
}

// The pages of the marked areas, in the order they are first named.
std::vector<int> AreaPages(const std::vector<MarkedTableArea>& areas) {
    std::vector<int> pages;
    for (const MarkedTableArea& area : areas) {
        bool seen = false;
        for (int page : pages) seen = seen || page == area.page;
        if (!seen) pages.push_back(area.page);
    }
    return pages;
}

// A line on the standard error: a name or a warning in it may hold any byte, and a newline
// or an escape sequence in one must not make a line or a command of its own.
void PrintError(const std::string& message) {
    std::fprintf(stderr, "pgdump: %s\n", EscapeControlCharacters(message).c_str());
}

// The warnings of the page just built, once each.
void PrintWarnings(CPdfConverter& converter) {
    for (const std::string& warning : converter.capture.warnings) PrintError(warning);
    converter.capture.warnings.clear();
}

void PrintAreaPages(CPdfConverter& converter, const Options& options) {
    bool first = true;
    for (int number : AreaPages(options.areas)) {
        std::unique_ptr<nsPDFData::CTextPage> page =
            AnalyzeMarkedAreas(converter, number, options.areas, options.tableMethod);
        std::printf("%s%s", first ? "" : ",\n", page ? PageToJson(*page).c_str() : "null");
        first = false;
        PrintWarnings(converter);
    }
}

int Run(const Options& options, MeasureTextFn measure) {
    InstallMeasureText(measure);
    CPdfConverter converter;
    // What the document is opened for; the job's whole options follow once its pages are known.
    converter.options.format = options.format;
    converter.options.ocr = options.ocr;
    const std::string language = OcrLanguageCode(options.language);
    if (options.ocr && !OcrLanguageDataPresent(ProgramFolder(), language)) {
        PrintError(MissingOcrLanguageMessage(ProgramFolder(), language));
        return 1;
    }
    if (options.ocr) {
        const std::string engineError = OcrEngineLoadError();
        if (!engineError.empty()) {
            PrintError(engineError);
            return 1;
        }
    }
    const int count = OpenDocument(converter, options.input, options.password, "");
    if (count < 0) {
        PrintError(OpenFailureReason(count, options.input, !options.password.empty()));
        return 1;
    }
    if (!ValidatePageRange(options.pages, count)) {
        PrintError("page range \"" + options.pages + "\" does not fit " + std::to_string(count) +
                   " pages");
        return 1;
    }
    for (const MarkedTableArea& area : options.areas) {
        if (area.page > count) {
            PrintError("table area on page " + std::to_string(area.page) + " of " +
                       std::to_string(count));
            return 1;
        }
    }
    const CConvertJob job = MakeJob(options, count);
    // Options as the job run builds them, for a page the user marked nothing on: tables are
    // then searched for automatically.
    converter.options = BuildJobOptions(job, ProgramFolder(), "").convert;
    std::printf("{\"document\":%s,\"pageCount\":%d,\"pages\":[",
                JsonString(Utf8ToWide(options.input)).c_str(), count);
    if (!options.areas.empty()) {
        PrintAreaPages(converter, options);
        std::printf("]}\n");
        converter.CloseDocument();
        return 0;
    }
    bool first = true;
    for (int32_t number : job.pages) {
        nsPDFData::CTextPage* page = ConvertPage(converter, number);
        if (page) page->pageNumber = number;
        std::printf("%s%s", first ? "" : ",\n", page ? PageToJson(*page).c_str() : "null");
        first = false;
        PrintWarnings(converter);
    }
    std::printf("]}\n");
    converter.CloseDocument();
    return 0;
}

// Runs the pages' work on a thread of its own, whose stack is as full as pgconvert's page
// threads get whatever `ulimit -s` gives the main thread: a drawing nested as deep as the
// engine's bound lets it needs that room. Running out of memory ends there, with its reason;
// what was printed stays an unfinished document.
int RunOnFullStack(const Options& options, MeasureTextFn measure) {
    int result = 1;
    const auto run = [&] {
        try {
            result = Run(options, measure);
        } catch (const std::bad_alloc&) {
            std::fflush(stdout);
            PrintError("out of memory while converting " + options.input);
        }
    };
    try {
        std::thread(run).join();
    } catch (const std::system_error& error) {
        PrintError(std::string("cannot start a thread (") + error.what() +
                   "): out of memory or of processes");
    }
    return result;
}

// What was printed reaches its file before the process ends, whatever its end does.
int Flushed(int result) {
    return std::fflush(stdout) == 0 ? result : 1;
}

int RunWithMeasure(const Options& options) {
#ifdef PGDUMP_QT_MEASURE
    // As in pgconvert: fontconfig is loaded on a thread with a full stack before Qt starts, so
    // that neither Qt's start nor its end (which loads it when no page did) parses the
    // configuration on a main thread's stack that `ulimit -s` made small.
    if (!LoadFontConfig()) {
        PrintError(kFontConfigFailure);
        return 1;
    }
    PrepareHeadlessQt();
    int qtArgc = 1;
    char name[] = "pgdump";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    return Flushed(RunOnFullStack(options, PlatformTextMeasure()));
#else
    return Flushed(RunOnFullStack(options, EvenMeasure));
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CleanUpOnEndingSignals();
    GiveThreadsFullStacks();
    // Under an address-space limit the page thread shares the main thread's heap.
    KeepLargeBlocksInHeap();
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!options.passwordFile.empty() &&
        !ReadPasswordFile(options.passwordFile, options.password, error)) {
        PrintError(error);
        return 1;
    }
    try {
        return RunWithMeasure(options);
    } catch (const std::bad_alloc&) {
        PrintError("out of memory while starting on " + options.input);
        return 1;
    }
}
