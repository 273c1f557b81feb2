#pragma once

// Building a job from what the file list holds for one file, as the main window does it when
// the file's turn comes; tools build theirs the same way.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "worker/convert_job.h"

// What a file of the list holds for its conversion, with the list's defaults.
struct ConvertRequest {
    std::string inputPath;  // UTF-8
    int32_t fileId = 1;
    OutputFormat format = kFormatDocx;
    int32_t pageCount = 0;
    std::string pageRange;  // empty, "All Pages" or a list such as "1,3-5"
    bool encrypted = false;
    std::string userPassword;  // UTF-8
    std::string ownerPassword;
    int32_t layoutMode = 1;
    bool epubBlankLines = true;
    bool epubKeepImages = true;
    bool epubTableAsImage = true;
    int32_t imageDpi = 96;
    int32_t tableMethod = 2;              // 1 tables by borders, 2 by text structure
    std::array<uint8_t, 4> sheetFlags{};  // one sheet, keep formatting, tables only, spare
    bool showPageNumber = false;
    bool ocr = false;
    int32_t ocrLanguage = 1;  // index into the OCR language codes ("eng")
    std::wstring fontName;
    bool autoDetection = true;
};

// "docx", "pptx", "xlsx", "csv", "txt", "epub", "Html", "image", "rtf", "doc"; empty for
// other codes.
std::string FormatName(OutputFormat format);
// ".docx" and the like; empty for the folder formats (CSV, HTML, page images) and unknown codes.
std::string FormatExtension(OutputFormat format);
bool OutputIsFolder(OutputFormat format);

// "nld", "eng", "fra", "deu", "ita", "pol", "por", "rus", "spa", "swe" by index; empty outside.
std::string OcrLanguageCode(int index);
// The index of a language code, or -1.
int OcrLanguageIndex(const std::string& code);

// Whether a page range is valid for a document of `pageCount` pages: empty, "all pages" in any
// letter case, or ascending numbers and runs such as 1,3-5,10; a run may end on the page it
// starts on (3-3).
bool ValidatePageRange(const std::string& range, int pageCount);
// The pages of a range that passed ValidatePageRange, in the order of the text.
std::vector<int32_t> BuildPageList(int pageCount, const std::string& range);

// The input's file name without its ".pdf" extension.
std::string InputBaseName(const std::string& inputPath);

// A free output path in the folder: the input's base name with the format's extension, with
// "(1)", "(2)", ... added while the name is taken (by anything, a file or a folder), the base
// cut at a whole character where the name would pass the file system's limit. Nothing is
// made: the job claims the name when its output is complete, moving on to the next free
// "(n)" if the name was taken meanwhile.
std::string MakeOutputPath(const std::string& folder, const std::string& inputPath,
                           OutputFormat format);

// Whether page conversion runs table detection for the job: not for Excel and CSV unless their
// tables are found by borders, not for EPUB unless its tables become pictures.
bool JobRunsTableDetection(const CConvertJob& job);

// The job for the request, writing to `outputPath`; the request's page range must have passed
// ValidatePageRange.
CConvertJob BuildConvertJob(const ConvertRequest& request, const std::string& outputPath);
