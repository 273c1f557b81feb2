#pragma once

// The engine code reaches into MuPDF 1.21's own bookkeeping: the page map of a document
// (`fwd_page_map`, `map_page_count`, `page_map_nesting`, `file_reading_linearly`), the
// reference its map lookup keeps, and which of its locks guard what. Another release may change
// any of these, and a build against it would drop references twice or race; each use says what
// it relies on.

#include <mupdf/fitz/version.h>

#if !defined(FZ_VERSION_MAJOR) || !defined(FZ_VERSION_MINOR) || FZ_VERSION_MAJOR != 1 || \
    FZ_VERSION_MINOR != 21
#error \
    "Paginor's engine layer is written for MuPDF 1.21: check each use of the engine's internals (see engine_version.h) before building with another release"
#endif
