#pragma once

// The engine's allocator. The engine grows some blocks by a fixed step (the glyphs of one text
// string, for one); a block that grows step by step is copied again and again, so a string
// of millions of glyphs took time in the square of its length. Large blocks that grow get
// room to grow into, which keeps every growth copy-free but a few.

#include <mupdf/fitz.h>

// The allocator for fz_new_context; it lives for the whole program.
const fz_alloc_context* EngineAllocator();

// Whether the engine's last refused request on this thread asked for more than the process could
// ever have (the machine's memory and swap, or its address-space limit): one object asking for
// more than there is, such as a sampled function of 51 GB, not the heap run dry. Cleared by the
// call. An engine memory error caught after such a refusal lost that object only.
bool TakeOversizedRefusal();
