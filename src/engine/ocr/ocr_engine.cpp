#include "engine/ocr/ocr_engine.h"

#include <tesseract/baseapi.h>

namespace {

std::mutex engineMutex;

}  // namespace

OcrEngineLease AcquireOcrEngine() {
    std::unique_lock<std::mutex> lock(engineMutex);
    // Never freed: the engine lives as long as the process.
    static tesseract::TessBaseAPI* engine = new tesseract::TessBaseAPI;
    return OcrEngineLease(std::move(lock), *engine);
}

void ReleaseOcrEngineState(tesseract::TessBaseAPI& engine) {
    engine.End();
}
