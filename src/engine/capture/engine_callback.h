#pragma once

// Code the engine calls back (device calls, path walkers, stream callbacks) runs between the
// engine's C frames, where no C++ exception may pass: one would leave the engine's error stack
// pointing into frames that have returned. This wrapper runs such code and turns any exception
// into an engine error (a failed allocation into the engine's memory error), thrown only after
// every C++ frame of the body has been left.

#include <cstdio>
#include <exception>
#include <new>

#include <mupdf/fitz.h>

template <typename Body>
void RunEngineCallback(fz_context* ctx, Body&& body) {
    int code = FZ_ERROR_NONE;
    char message[96] = "";
    try {
        body();
    } catch (const std::bad_alloc&) {
        code = FZ_ERROR_MEMORY;
    } catch (const std::exception& e) {
        code = FZ_ERROR_GENERIC;
        std::snprintf(message, sizeof message, "%s", e.what());
    } catch (...) {
        code = FZ_ERROR_GENERIC;
    }
    if (code == FZ_ERROR_MEMORY) fz_throw(ctx, code, "out of memory in a device callback");
    if (code != FZ_ERROR_NONE) fz_throw(ctx, code, "failure in a device callback: %s", message);
}
