// pgdump: converts pages of a PDF as a conversion job of the given format would (the same
// table detection, decoration, grouping and layout passes), and prints the page model as JSON:
// items with kinds and boxes, words with text, boxes, font, colour, order key and link, graphics
// with their pieces and stamps, images, links and tables.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ocr/ocr_data_path.h"
#include "engine/pdf_converter.h"
#include "engine/text_measure.h"
#include "engine/worker/job_builder.h"
#include "pgdump/page_json.h"
#include "util/ascii_text.h"
#include "util/paths.h"
#include "util/text_convert.h"

#ifdef PGDUMP_QT_MEASURE
#include <QGuiApplication>

#include "platform/measure_text.h"
#endif

namespace {

const char kUsage[] =
    "usage: pgdump input.pdf [--pages R] [--format F] [--password P] [--layout-mode N]\n"
    "              [--table-method M] [--ocr] [--lang L]\n"
    "  R: \"All Pages\" (default) or a list such as 1,3-5\n"
    "  F: docx pptx xlsx csv txt epub html image rtf doc, or the format's number (default docx)\n"
    "  N: layout mode of Word, RTF and DOC (default 1)\n"
    "  M: table method of Excel and CSV, 1 by borders (default 2, by text structure)\n"
    "  --ocr: read the pages with OCR in language L: nld eng fra deu ita pol por rus spa swe\n"
    "         (default eng), with the language data in tessdata/ next to this program\n";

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

int ParseFormat(const std::string& text) {
    const std::string lower = LowerAscii(text);
    for (int format = 1; format <= 10; ++format)
        if (lower == std::to_string(format) ||
            (!lower.empty() && lower == LowerAscii(FormatName(format))))
            return format;
    return 0;
}

struct Options {
    std::string input;
    std::string pages;
    std::string password;
    int format = 1;
    int layoutMode = 1;
    int tableMethod = 2;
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
            options.format = ParseFormat(argv[++i]);
            if (!options.format) return false;
        } else if (arg == "--password" && hasValue) {
            options.password = argv[++i];
        } else if (arg == "--layout-mode" && hasValue) {
            if (!ParseNumber(argv[++i], options.layoutMode)) return false;
        } else if (arg == "--table-method" && hasValue) {
            if (!ParseNumber(argv[++i], options.tableMethod)) return false;
        } else if (arg == "--ocr") {
            options.ocr = true;
        } else if (arg == "--lang" && hasValue) {
            options.language = OcrLanguageIndex(argv[++i]);
            if (options.language < 0) return false;
        } else if (!arg.empty() && arg[0] != '-' && options.input.empty()) {
            options.input = arg;
        } else {
            return false;
        }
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
    return BuildConvertJob(request, "");
}

// The converter options the job run sets, for a page the user marked nothing on: tables are
// then searched for automatically.
void SetUpConverter(CPdfConverter& converter, const CConvertJob& job) {
    converter.format = job.format;
    converter.layoutMode = job.layoutMode;
    converter.keepImages = job.format == kFormatEpub && job.epubKeepImages;
    converter.tableAsImage = job.format == kFormatEpub && job.epubTableAsImage;
    converter.useUserTableAreas = false;
    if (job.imageSize >= 1) converter.imageSize = job.imageSize;
    converter.ocr = job.ocr;
    if (job.ocr) {
        converter.ocrLanguage = job.ocrLanguage;
        converter.ocrDataPath = ProgramFolder() + "/";
        converter.measureText = MeasureTextForOcr;
    }
}

int Run(const Options& options, MeasureTextFn measure) {
    CPdfConverter converter;
    converter.format = options.format;
    converter.measureText = measure;
    converter.ocr = options.ocr;
    InstallMeasureText(measure);
    if (options.ocr &&
        !OcrLanguageDataPresent(ProgramFolder(), OcrLanguageCode(options.language))) {
        std::fprintf(
            stderr, "pgdump: %s\n",
            MissingOcrLanguageMessage(ProgramFolder(), OcrLanguageCode(options.language)).c_str());
        return 1;
    }
    const int count = OpenDocument(converter, options.input, options.password, "");
    if (count < 0) {
        std::fprintf(stderr, "pgdump: cannot open %s (%d)\n", options.input.c_str(), count);
        return 1;
    }
    if (!ValidatePageRange(options.pages, count)) {
        std::fprintf(stderr, "pgdump: page range \"%s\" does not fit %d pages\n",
                     options.pages.c_str(), count);
        return 1;
    }
    const CConvertJob job = MakeJob(options, count);
    SetUpConverter(converter, job);
    const bool tableFlag = JobRunsTableDetection(job);
    std::printf("{\"document\":%s,\"pageCount\":%d,\"pages\":[",
                JsonString(Utf8ToWide(options.input)).c_str(), count);
    bool first = true;
    for (int32_t number : job.pages) {
        converter.dropPreviousPage = job.format != kFormatXlsx && job.format != kFormatCsv;
        nsPDFData::CTextPage* page =
            ConvertPage(converter, number, tableFlag, job.detectOption1, job.detectOption2);
        if (page) page->pageNumber = number;
        std::printf("%s%s", first ? "" : ",\n", page ? PageToJson(*page).c_str() : "null");
        first = false;
    }
    std::printf("]}\n");
    converter.CloseDocument();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
#ifdef PGDUMP_QT_MEASURE
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return Run(options, MeasureText);
#else
    return Run(options, EvenMeasure);
#endif
}
