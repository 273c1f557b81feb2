#pragma once

// The process's one OCR engine object. It is made on first use and lives until the process
// ends; a lease holds it for one page at a time, so two threads can never drive it at once
// (conversions use it from the worker thread only).

#include <mutex>

namespace tesseract {
class TessBaseAPI;
}

class OcrEngineLease {
public:
    OcrEngineLease(std::unique_lock<std::mutex> lock, tesseract::TessBaseAPI& engine)
        : lock_(std::move(lock)), engine_(engine) {}

    tesseract::TessBaseAPI& engine() const { return engine_; }

private:
    std::unique_lock<std::mutex> lock_;
    tesseract::TessBaseAPI& engine_;
};

// The engine object, made with its constructor on the first call; waits while another thread
// holds it. The calling thread then runs the engine's parallel work on one thread.
OcrEngineLease AcquireOcrEngine();

// Frees the previous page's results and language data (the object stays).
void ReleaseOcrEngineState(tesseract::TessBaseAPI& engine);
