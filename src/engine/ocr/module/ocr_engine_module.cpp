// The OCR engine module: the engine object and everything that calls the engine's own
// libraries. The program loads it on first use.

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cstdio>
#include <memory>

#include "engine/ocr/module/result_walk.h"
#include "engine/ocr/ocr_engine_api.h"

using tesseract::PageSegMode;
using tesseract::TessBaseAPI;

namespace {

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};

bool FileOpens(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

OcrReadStatus ReadPix(TessBaseAPI& engine, Pix* image, const char* path, RecognisedWords& words) {
    engine.SetInputName(path);
    engine.SetImage(image);
    const PageSegMode mode = engine.GetPageSegMode();
    if (mode == tesseract::PSM_OSD_ONLY || mode == tesseract::PSM_AUTO_ONLY) {
        // Layout only: nothing to read into the page.
        std::unique_ptr<tesseract::PageIterator> it(engine.AnalyseLayout());
        return it ? OcrReadStatus::kNothingToFill : OcrReadStatus::kFailed;
    }
    if (engine.Recognize(nullptr) < 0) return OcrReadStatus::kFailed;
    std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
    if (!it) return OcrReadStatus::kNothingToFill;
    words = ReadRecognisedWords(*it);
    return OcrReadStatus::kWords;
}

// An image that cannot be decoded leaves the page as it is.
OcrReadStatus ReadImageFile(TessBaseAPI& engine, const char* path, RecognisedWords& words) {
    if (!FileOpens(path)) {
        std::fprintf(stderr, "Image file %s cannot be opened!\n", path);
        return OcrReadStatus::kFailed;
    }
    std::unique_ptr<Pix, PixDeleter> image(pixRead(path));
    if (!image) return OcrReadStatus::kNothingToFill;
    return ReadPix(engine, image.get(), path, words);
}

class TesseractEngine final : public OcrEngineApi {
public:
    void KeepParallelWorkOnThisThread() override {
        // The engine's parallel regions ask for several threads, and those threads spin waiting
        // for each other when the cores are busy; our pages are read one at a time anyway. No
        // active level lets every region on this thread run on it alone, whatever
        // OMP_NUM_THREADS or OMP_THREAD_LIMIT say (the runtime reads those once, when it
        // loads, so setting them here would be too late).
        omp_set_max_active_levels(0);
    }

    OcrReadStatus Read(const OcrReadRequest& request, RecognisedWords& words) override {
        engine_.End();
        // A non-empty data path makes the engine read this folder and nothing the environment
        // names.
        if (engine_.Init(request.tessdataFolder, request.language, tesseract::OEM_DEFAULT, nullptr,
                         0, nullptr, nullptr, false) != 0) {
            return OcrReadStatus::kMissingLanguage;
        }
        if (engine_.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK) {
            engine_.SetPageSegMode(tesseract::PSM_AUTO);
        }
        const OcrReadStatus status = ReadImageFile(engine_, request.imagePath, words);
        // Neither the image, the results nor the language data are kept past the page.
        engine_.End();
        return status;
    }

private:
    TessBaseAPI engine_;
};

}  // namespace

OcrEngineApi* PaginorOcrEngineApi(int version) {
    if (version != kOcrEngineApiVersion) return nullptr;
    // Never freed: the engine lives as long as the process.
    static TesseractEngine* engine = new TesseractEngine;
    return engine;
}
