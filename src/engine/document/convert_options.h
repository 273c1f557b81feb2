#pragma once

// What a job asks of page conversion, fixed for the whole job: the output format and its
// options, the measure and the folders. Built in one place for the worker and the tools.

#include <cstdint>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/output_format.h"
#include "model/table_records.h"
#include "util/job_signals.h"

struct ConvertOptions {
    OutputFormat format = kFormatDocx;
    int32_t layoutMode = 0;
    bool ocr = false;
    std::string ocrLanguage = "eng";
    std::string ocrDataPath;  // folder holding "tessdata/", ending with "/"
    std::wstring userFont;    // replaces every word's family when not empty
    MeasureTextFn measureText = nullptr;
    int32_t imageSize = 0;      // dpi of JPEG page images
    std::string imageFolder;    // receives the EPUB image files
    bool keepImages = false;    // EPUB keeps its pictures
    bool tableAsImage = false;  // EPUB tables become pictures
    // Each new page keeps the previous one in the converter instead of dropping it.
    bool keepPages = false;
    // Table detection runs, with its two detection options.
    bool tableDetection = false;
    uint8_t detectOption1 = 0;
    uint8_t detectOption2 = 0;
    // The job's stop request (every new page carries it to the layout passes) and its fault
    // record, for the page images and pictures written on the way; set by the job run.
    JobSignals jobSignals;
};

// What one page's conversion gets besides the job's options: the user's marked areas of the
// page (not owned; they outlive the call) and the turn the OCR render gives the page.
struct PageInputs {
    std::vector<nsPDFData::CMarkedArea*> imageAreas;
    std::vector<nsPDFData::CMarkedArea*> tableAreas;
    bool useUserTableAreas = false;  // tables only in tableAreas, no automatic search
    int32_t rotation = 0;            // degrees
};
