#pragma once

// One queued conversion: everything the worker needs to turn one PDF into one output. A plain
// value, copied into and out of the queue.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/output_format.h"

// Bytes of the spreadsheet options block.
enum SheetOptionByte { kSheetOneSheet = 0, kSheetKeepFormatting = 1, kSheetTablesOnly = 2 };

struct CConvertJob {
    std::string inputPath;       // UTF-8
    std::string outputPath;      // UTF-8; a folder for CSV, HTML and page images
    std::wstring title;          // the input file's name without ".pdf"; the EPUB title
    std::wstring sheetName;      // for the border-mode workbook's finish call; left empty
    std::vector<int32_t> pages;  // 1-based page numbers, in conversion order
    // Passwords as the user typed them, UTF-8; the converter also tries code page 936.
    std::string userPassword;
    std::string ownerPassword;
    OutputFormat format = kFormatDocx;
    int32_t layoutMode = 1;
    bool epubBlankLines = false;
    bool epubKeepImages = false;
    bool epubTableAsImage = false;
    int32_t imageSize = 0;    // dpi of JPEG page images
    int32_t fileId = 0;       // 1-based position in the file list; echoed in every status
    int32_t tableMethod = 0;  // 1 tables by borders, other values by text structure
    std::array<uint8_t, 4> sheetOptions{};
    bool showPageNumber = false;
    uint8_t detectOption1 = 0;
    uint8_t detectOption2 = 0;
    bool ocr = false;
    std::string ocrLanguage;  // "eng", "deu", ...
    std::wstring userFont;    // replaces every word's family when not empty
    bool honourAutoDetect = false;
};
