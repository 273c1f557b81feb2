#pragma once

// What the program asks of the OCR engine module, which it loads on first use so that a job
// without OCR never loads the engine and its libraries. The module holds the engine object and
// only its own code: words come back as plain values, and the program fills its pages itself.

#include "engine/ocr/recognised_word.h"

// The outcome of reading one image.
enum class OcrReadStatus {
    kWords,            // the page's words are in `words` (possibly none)
    kNothingToFill,    // nothing to put in the page: an undecodable image or a layout-only mode
    kFailed,           // the image file does not open, or recognition failed
    kMissingLanguage,  // the engine could not load the language's data
};

struct OcrReadRequest {
    const char* tessdataFolder;  // the engine reads this folder only, never the environment's
    const char* language;
    const char* imagePath;  // UTF-8
};

class OcrEngineApi {
public:
    // Makes this thread run the engine's parallel regions on itself alone; the setting belongs
    // to the calling thread, so it is made each time a thread takes the engine.
    virtual void KeepParallelWorkOnThisThread() = 0;

    // Loads the language, reads the image and frees the image, results and language data again
    // (the engine object stays). The caller holds the engine: one thread at a time.
    virtual OcrReadStatus Read(const OcrReadRequest& request, RecognisedWords& words) = 0;

protected:
    ~OcrEngineApi() = default;
};

// The module's one exported function, looked up by this name: the engine, or null when the
// module was built for another version of this interface.
constexpr int kOcrEngineApiVersion = 1;
constexpr char kOcrEngineEntryName[] = "PaginorOcrEngineApi";
extern "C" __attribute__((visibility("default"))) OcrEngineApi* PaginorOcrEngineApi(int version);
