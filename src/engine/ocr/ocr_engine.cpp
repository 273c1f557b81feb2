/*
 * Loads the engine module once per process and hands its engine out under one mutex. Acquiring
 * takes the mutex, loads the module if needed and prepares the calling thread; the lease then
 * carries the lock until it is destroyed. A failed load is kept with its reason and not tried
 * again.
 */
#include "engine/ocr/ocr_engine.h"

#include <dlfcn.h>

#include "engine/ocr/ocr_engine_api.h"
#include "util/paths.h"

namespace {

std::mutex engineMutex;

struct LoadedEngine {
    OcrEngineApi* engine = nullptr;
    std::string error;
};

// Only the module in the program's own folder is loaded, never one a path from outside names.
LoadedEngine LoadEngineModule() {
    LoadedEngine loaded;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        loaded.error = "the program's folder is unknown";
        return loaded;
    }
    const std::string path = JoinPath(folder, OcrEngineModuleName());
    // Never closed: the engine lives as long as the process.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        loaded.error = reason ? reason : "cannot open " + path;
        return loaded;
    }
    using Entry = OcrEngineApi* (*)(int);
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kOcrEngineEntryName));
    loaded.engine = entry ? entry(kOcrEngineApiVersion) : nullptr;
    if (!loaded.engine) loaded.error = path + " is not this program's OCR engine module";
    return loaded;
}

const LoadedEngine& Engine() {
    // A local static is initialised once even when threads arrive together, so OcrEngineLoadError
    // can call this without the mutex.
    static const LoadedEngine loaded = LoadEngineModule();
    return loaded;
}

}  // namespace

const char* OcrEngineModuleName() {
    return PAGINOR_OCR_ENGINE_MODULE;
}

OcrEngineLease AcquireOcrEngine() {
    // std::mutex is not recursive, so a thread must give up its lease before it asks for another.
    std::unique_lock<std::mutex> lock(engineMutex);
    OcrEngineApi* engine = Engine().engine;
    if (engine) engine->KeepParallelWorkOnThisThread();
    // Moving the lock keeps the mutex held after the return, even when the engine is null.
    return OcrEngineLease(std::move(lock), engine);
}

std::string OcrEngineLoadError() {
    const std::string& reason = Engine().error;
    return reason.empty() ? reason : "the OCR engine could not be loaded: " + reason;
}
