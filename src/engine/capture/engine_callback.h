#pragma once

// Our device callbacks run C++ that allocates between the engine's C frames, where no C++
// exception may pass. This wrapper runs such code and turns a failed allocation into an engine
// memory error, thrown only after every C++ frame of the body has been left.

#include <new>

#include <mupdf/fitz.h>

template <typename Body>
void RunEngineCallback(fz_context* ctx, Body&& body) {
    bool failed = false;
    try {
        body();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory in a device callback");
}
