// pgdump: converts pages of a PDF as a conversion job of the given format would, and prints
// the page model as JSON: items with kinds and boxes, words with text, boxes, font, colour,
// order key and link, graphics with their pieces and stamps, images, links and tables.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/pdf_converter.h"
#include "engine/worker/job_builder.h"
#include "pgdump/page_json.h"
#include "util/text_convert.h"

#ifdef PGDUMP_QT_MEASURE
#include <QGuiApplication>

#include "platform/measure_text.h"
#endif

namespace {

const char kUsage[] =
    "usage: pgdump input.pdf [--pages R] [--format F] [--password P]\n"
    "  R: \"All Pages\" (default) or a list such as 1,3-5\n"
    "  F: docx pptx xlsx csv txt epub html image rtf doc, or the format's number (default docx)\n";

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

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int ParseFormat(const std::string& text) {
    const std::string lower = Lower(text);
    for (int format = 1; format <= 10; ++format)
        if (lower == std::to_string(format) ||
            (!lower.empty() && lower == Lower(FormatName(format))))
            return format;
    return 0;
}

struct Options {
    std::string input;
    std::string pages;
    std::string password;
    int format = 1;
};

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
        } else if (!arg.empty() && arg[0] != '-' && options.input.empty()) {
            options.input = arg;
        } else {
            return false;
        }
    }
    return !options.input.empty();
}

int Run(const Options& options, MeasureTextFn measure) {
    CPdfConverter converter;
    converter.format = options.format;
    converter.measureText = measure;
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
    std::printf("{\"document\":%s,\"pageCount\":%d,\"pages\":[",
                JsonString(Utf8ToWide(options.input)).c_str(), count);
    bool first = true;
    for (int32_t number : BuildPageList(count, options.pages)) {
        nsPDFData::CTextPage* page = ConvertPage(converter, number, true, 0, 0);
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
