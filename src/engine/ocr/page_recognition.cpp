#include "engine/ocr/page_recognition.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/ocr/ocr_data_path.h"
#include "engine/ocr/ocr_engine.h"
#include "engine/ocr/page_fill.h"
#include "engine/ocr/result_walk.h"
#include "util/saturating_cast.h"

using nsPDFData::CTextPage;
using tesseract::PageSegMode;
using tesseract::TessBaseAPI;

namespace {

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};

bool FileOpens(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Pixel values of an image below 288 dpi, as they would be at 288.
void ScaleToOcrFrame(RecognisedWords& words, float imageDpi) {
    if (imageDpi == kOcrImageDpi || !(imageDpi > 0)) return;
    const double f = kOcrImageDpi / static_cast<double>(imageDpi);
    auto scale = [f](int& v) { v = TruncateToInt32(std::round(v * f)); };
    for (RecognisedWord& word : words) {
        scale(word.left);
        scale(word.top);
        scale(word.right);
        scale(word.bottom);
        scale(word.pointSize);
    }
}

void FillPage(TessBaseAPI& engine, OcrVariant variant, CTextPage& page, float imageDpi) {
    std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
    if (!it) return;
    RecognisedWords words = ReadRecognisedWords(*it);
    ScaleToOcrFrame(words, imageDpi);
    if (variant == OcrVariant::kLayout) {
        FillPageWithWords(words, page);
    } else {
        FillPageWithText(words, page);
    }
}

}  // namespace

bool RecognizePixToPage(TessBaseAPI& engine, Pix* image, const std::string& path,
                        OcrVariant variant, CTextPage& page, float imageDpi) {
    engine.SetInputName(path.c_str());
    engine.SetImage(image);
    const PageSegMode mode = engine.GetPageSegMode();
    if (mode == tesseract::PSM_OSD_ONLY || mode == tesseract::PSM_AUTO_ONLY) {
        // Layout only: nothing to read into the page.
        std::unique_ptr<tesseract::PageIterator> it(engine.AnalyseLayout());
        return it != nullptr;
    }
    if (engine.Recognize(nullptr) < 0) return false;
    FillPage(engine, variant, page, imageDpi);
    return true;
}

bool RecognizeImageFileToPage(TessBaseAPI& engine, const std::string& path, OcrVariant variant,
                              CTextPage& page, float imageDpi) {
    if (!FileOpens(path)) {
        std::fprintf(stderr, "Image file %s cannot be opened!\n", path.c_str());
        return false;
    }
    std::unique_ptr<Pix, PixDeleter> image(pixRead(path.c_str()));
    if (!image) return true;
    return RecognizePixToPage(engine, image.get(), path, variant, page, imageDpi);
}

OcrResult RecognizePageImage(const OcrPageRequest& request, CTextPage& page) {
    const std::string folder = OcrTessdataFolder(request.dataPath);
    if (!OcrLanguageDataPresent(request.dataPath, request.language)) {
        return OcrResult::kMissingLanguage;
    }
    const OcrEngineLease lease = AcquireOcrEngine();
    TessBaseAPI& engine = lease.engine();
    ReleaseOcrEngineState(engine);
    // A non-empty data path makes the engine read this folder and nothing the environment
    // names.
    if (engine.Init(folder.c_str(), request.language.c_str(), tesseract::OEM_DEFAULT, nullptr, 0,
                    nullptr, nullptr, false) != 0) {
        return OcrResult::kMissingLanguage;
    }
    if (engine.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK) {
        engine.SetPageSegMode(tesseract::PSM_AUTO);
    }
    const bool read = RecognizeImageFileToPage(engine, request.imagePath, request.variant, page,
                                               request.imageDpi);
    // Neither the image, the results nor the language data are kept past the page.
    ReleaseOcrEngineState(engine);
    return read ? OcrResult::kRecognised : OcrResult::kFailed;
}
