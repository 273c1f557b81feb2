#pragma once

// Recognition of one page image into the page model with the process's OCR engine.

#include <string>

#include "model/page_model.h"

enum class OcrVariant {
    kLayout,  // lines with boxes and fonts, one paragraph and block per line
    kText,    // the engine's own blocks and paragraphs, text only
};

enum class OcrResult {
    kRecognised,       // the page holds what was read (possibly nothing)
    kFailed,           // the image file does not open, or recognition failed
    kMissingLanguage,  // the engine could not load the language's data
    kNoEngine,         // the engine module could not be loaded (OcrEngineLoadError says why)
};

constexpr float kOcrImageDpi = 288;  // four pixels per point

// What to read, and with which data: `dataPath` is the folder that holds "tessdata/" (the
// program folder).
struct OcrPageRequest {
    std::string imagePath;  // UTF-8
    std::string dataPath;
    std::string language = "eng";
    OcrVariant variant = OcrVariant::kLayout;
    // Resolution of the image: 288, or less for a page too large for the pixel budget, whose
    // words are then brought to the 288-dpi frame the page fill reads.
    float imageDpi = kOcrImageDpi;
};

// Leases the engine, drops the previous page's state, loads the language from the data path
// and reads the image into `page`. Page segmentation is automatic (no orientation detection)
// unless the engine was set otherwise.
OcrResult RecognizePageImage(const OcrPageRequest& request, nsPDFData::CTextPage& page);
