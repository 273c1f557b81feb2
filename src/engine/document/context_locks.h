#pragma once

// The locks every MuPDF context of the process is made with, so that converters may run on
// several threads at once (the preview while a batch converts). Each context is used by one
// thread at a time and never cloned.

#include <mupdf/fitz.h>

// One lock per MuPDF lock, shared by every context, but for the allocation lock, which guards
// only what clones of one context share; lives as long as the process.
const fz_locks_context* EngineLocks();
