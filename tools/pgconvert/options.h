#pragma once

// The command line of pgconvert.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/output_format.h"

struct PgconvertOptions {
    OutputFormat format = kFormatDocx;
    std::string pages;  // empty: all pages
    bool ocr = false;
    bool showPageNumber = false;  // page headers in plain text
    int language = 1;             // index of the OCR language ("eng")
    std::string password;
    std::string passwordFile;  // where to read the password; "-": the standard input
    bool help = false;         // --help: print the usage and nothing else
    int tableMethod = 2;
    int layoutMode = 1;
    // Spreadsheet options: one sheet, keep formatting, tables only, spare.
    std::array<uint8_t, 4> sheetFlags{};
    // EPUB: blank line between paragraphs, keep images, convert tables as images.
    bool epubBlankLines = true;
    bool epubKeepImages = true;
    bool epubTableAsImage = true;
    std::string input;
    std::string outputFolder;
};

extern const char kPgconvertUsage[];

// Reads the arguments after the program name; on failure returns false with a message. With
// --help the rest is not read.
bool ParsePgconvertOptions(const std::vector<std::string>& args, PgconvertOptions& options,
                           std::string& error);
