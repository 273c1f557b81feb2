#pragma once

// The engine's allocator. The engine grows some blocks by a fixed step (the glyphs of one text
// string, for one); a block that grows step by step is copied again and again, so a string
// of millions of glyphs took time in the square of its length. Large blocks that grow get
// room to grow into, which keeps every growth copy-free but a few.

#include <mupdf/fitz.h>

// The allocator for fz_new_context; it lives for the whole program.
const fz_alloc_context* EngineAllocator();
