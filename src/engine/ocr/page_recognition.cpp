/*
 * Takes one page image through recognition: checks the language data, leases the engine, reads the
 * image into a word list and fills the page from it. The page is written only when the read
 * reports words. Results of a lower-resolution image are scaled up first, because the layout fill
 * assumes 288 dpi.
 */
#include "engine/ocr/page_recognition.h"

#include <cmath>

#include "engine/ocr/ocr_data_path.h"
#include "engine/ocr/ocr_engine.h"
#include "engine/ocr/ocr_engine_api.h"
#include "engine/ocr/page_fill.h"
#include "util/saturating_cast.h"

using nsPDFData::CTextPage;

namespace {

// Pixel values of an image below 288 dpi, as they would be at 288.
void ScaleToOcrFrame(RecognisedWords& words, float imageDpi) {
    // Written as !(x > 0) so that NaN also leaves the words unscaled.
    if (imageDpi == kOcrImageDpi || !(imageDpi > 0)) return;
    // At 144 dpi the factor is 2, so a left edge of 101 becomes 202.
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

void FillPage(RecognisedWords& words, OcrVariant variant, CTextPage& page, float imageDpi) {
    // Changes the list in place, so it may run only once for each reading.
    ScaleToOcrFrame(words, imageDpi);
    if (variant == OcrVariant::kLayout) {
        FillPageWithWords(words, page);
    } else {
        FillPageWithText(words, page);
    }
}

}  // namespace

OcrResult RecognizePageImage(const OcrPageRequest& request, CTextPage& page) {
    const std::string folder = OcrTessdataFolder(request.dataPath);
    // Tested before the lease, so a missing language file does not cause the engine module to be
    // loaded.
    if (!OcrLanguageDataPresent(request.dataPath, request.language)) {
        return OcrResult::kMissingLanguage;
    }
    RecognisedWords words;
    OcrReadStatus status;
    {
        // The enclosing braces end the lease before the page is filled, so another thread need not
        // wait for that.
        const OcrEngineLease lease = AcquireOcrEngine();
        if (!lease.engine()) return OcrResult::kNoEngine;
        const OcrReadRequest read{folder.c_str(), request.language.c_str(),
                                  request.imagePath.c_str()};
        status = lease.engine()->Read(read, words);
    }
    switch (status) {
        case OcrReadStatus::kWords:
            FillPage(words, request.variant, page, request.imageDpi);
            return OcrResult::kRecognised;
        case OcrReadStatus::kNothingToFill:
            return OcrResult::kRecognised;
        case OcrReadStatus::kMissingLanguage:
            return OcrResult::kMissingLanguage;
        case OcrReadStatus::kFailed:
            break;
    }
    return OcrResult::kFailed;
}
