#include "engine/ocr/ocr_engine.h"

#include <omp.h>
#include <tesseract/baseapi.h>

namespace {

std::mutex engineMutex;

}  // namespace

OcrEngineLease AcquireOcrEngine() {
    std::unique_lock<std::mutex> lock(engineMutex);
    // The engine's parallel regions ask for several threads, and those threads spin waiting for
    // each other when the cores are busy; our pages are read one at a time anyway. No active
    // level lets every region on this thread run on it alone, whatever OMP_NUM_THREADS or
    // OMP_THREAD_LIMIT say (the runtime reads those once, when it loads, so setting them here
    // would be too late). The setting belongs to the calling thread, so it is made per lease.
    omp_set_max_active_levels(0);
    // Never freed: the engine lives as long as the process.
    static tesseract::TessBaseAPI* engine = new tesseract::TessBaseAPI;
    return OcrEngineLease(std::move(lock), *engine);
}

void ReleaseOcrEngineState(tesseract::TessBaseAPI& engine) {
    engine.End();
}
