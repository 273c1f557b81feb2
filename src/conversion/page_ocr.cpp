/*
 * Reads a rendered page image into the converter's current page, with the job's options choosing
 * the recognition variant and whether word sizes are fitted afterwards. A failed read is reported
 * on the console, flagged in pageImageUnread and answered with a blank page of the same box.
 * Callers therefore go on with the returned reference, not with the page they passed in.
 */
#include "conversion/page_ocr.h"

#include <cstdio>
#include <memory>

#include "engine/document/pdf_converter.h"
#include "engine/ocr/font_fit.h"
#include "engine/ocr/ocr_data_path.h"
#include "engine/ocr/ocr_engine.h"
#include "engine/ocr/page_recognition.h"
#include "engine/text/text_measure.h"
#include "model/output_format.h"

using nsPDFData::CTextPage;

namespace {

bool FormatIsRead(int32_t format) {
    return format != kFormatHtml && format != kFormatPageImages;
}

bool FormatFitsFontSizes(int32_t format) {
    return format == kFormatDocx || format == kFormatPptx || format == kFormatEpub ||
           format == kFormatRtf || format == kFormatDoc;
}

// All values are copied before currentPage is assigned: `failed` is the converter's current page,
// and the assignment ends its life.
CTextPage& ReplaceWithEmptyPage(CPdfConverter& converter, const CTextPage& failed) {
    auto empty = std::make_unique<CTextPage>();
    empty->x = failed.x;
    empty->y = failed.y;
    empty->w = failed.w;
    empty->h = failed.h;
    empty->pageNumber = failed.pageNumber;
    empty->measureText = failed.measureText;
    empty->stop = failed.stop;
    empty->imageAreas = failed.imageAreas;
    converter.currentPage = std::move(empty);
    return *converter.currentPage;
}

}  // namespace

CTextPage& RecognizePage(CPdfConverter& converter, CTextPage& page, const std::string& imagePath) {
    const ConvertOptions& options = converter.options;
    // A format without recognition gets its page back as it was, and pageImageUnread is not
    // touched.
    if (!FormatIsRead(options.format)) return page;
    OcrPageRequest request;
    request.imagePath = imagePath;
    request.dataPath = options.ocrDataPath;
    request.language = options.ocrLanguage;
    request.variant = options.format == kFormatText ? OcrVariant::kText : OcrVariant::kLayout;
    // The page image's resolution: page conversion leaves it here.
    request.imageDpi = converter.capture.renderDpi;
    const OcrResult result = RecognizePageImage(request, page);
    if (result != OcrResult::kRecognised) {
        if (result == OcrResult::kMissingLanguage) {
            std::fprintf(
                stderr, "%s\n",
                MissingOcrLanguageMessage(options.ocrDataPath, options.ocrLanguage).c_str());
        } else if (result == OcrResult::kNoEngine) {
            std::fprintf(stderr, "%s\n", OcrEngineLoadError().c_str());
        }
        std::fputs("Error during processing.\n", stdout);
        converter.pageImageUnread = true;
        return ReplaceWithEmptyPage(converter, page);
    }
    // Fitting measures the recognised words, so it comes after a successful read; Excel, CSV and
    // plain text keep the sizes recognition gave them.
    if (FormatFitsFontSizes(options.format)) {
        FitRecognisedFontSizes(page, [&converter](const nsPDFData::CTextWord& word) {
            return FitFontSize(word, converter);
        });
    }
    return page;
}
