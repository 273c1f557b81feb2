#pragma once

// The process's one OCR engine, in the engine module that is loaded on first use from the
// program's folder and stays until the process ends. A lease holds the engine for one page at
// a time, so two threads can never drive it at once (conversions use it from the worker thread
// only).

#include <mutex>
#include <string>

class OcrEngineApi;

class OcrEngineLease {
public:
    OcrEngineLease(std::unique_lock<std::mutex> lock, OcrEngineApi* engine)
        : lock_(std::move(lock)), engine_(engine) {}

    // Null when the module could not be loaded (OcrEngineLoadError says why).
    OcrEngineApi* engine() const { return engine_; }

private:
    std::unique_lock<std::mutex> lock_;
    OcrEngineApi* engine_;
};

// The engine, its module loaded on the first call; waits while another thread holds it. The
// calling thread then runs the engine's parallel work on one thread.
OcrEngineLease AcquireOcrEngine();

// Loads the module unless done already: empty when the engine is there, else the message of a
// job that needs it ("the OCR engine could not be loaded: " and the reason).
std::string OcrEngineLoadError();

// The file name of the module, looked for in the program's folder.
const char* OcrEngineModuleName();
