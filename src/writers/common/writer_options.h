#pragma once

// Everything a writer is told about its job: the output, the format and its options, and the
// folders and callbacks of the process. A plain value, built once per job by the job run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/output_format.h"
#include "util/job_signals.h"

struct WriterOptions {
    OutputFormat format = kFormatDocx;
    int32_t layoutMode = 1;
    std::string outputPath;  // UTF-8; a folder for CSV, HTML and page images
    std::wstring title;      // the EPUB title
    std::wstring sheetName;  // for the border-mode workbook's finish call
    // The job's page numbers in conversion order; the page at index i is written as n = i + 1.
    std::vector<int32_t> pages;
    int32_t tableMethod = 0;  // 1 tables by borders, other values by text structure
    std::array<uint8_t, 4> sheetOptions{};
    bool showPageNumber = false;
    bool epubBlankLines = false;
    bool epubKeepImages = false;
    bool epubTableAsImage = false;
    int32_t imageSize = 0;  // dpi of JPEG page images
    bool ocr = false;
    std::string ocrLanguage;
    std::string workFolder;     // the job's own folder; the writer's temporary folders go here
    std::string programFolder;  // holds Resource/ and tessdata/
    MeasureTextFn measureText = nullptr;
    // Where page conversion writes the EPUB pictures (inside the work folder); the EPUB
    // writer's begin call makes it.
    std::string imageFolder;
    // The job's stop request and fault record, which the writer hands on to what it runs.
    JobSignals jobSignals;
};
