#pragma once

// The locks every MuPDF context of the process is made with, so that converters may run on
// several threads at once (the preview while a batch converts).

#include <mupdf/fitz.h>

// One lock per MuPDF lock, shared by every context; lives as long as the process.
const fz_locks_context* EngineLocks();
