#include "engine/document/engine_alloc.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Blocks below this size grow as asked: their copies are cheap. The engine grows a text's
// glyphs 36 at a time (720 bytes), copying them all at each step where the block cannot grow in
// place: a long text paid for its glyphs many times over (2.5 % of a plain-text job).
constexpr size_t kRoomFrom = 1024;

void* Allocate(void*, size_t size) {
    return std::malloc(size);
}

void* Reallocate(void*, void* old, size_t size) {
    if (old && size >= kRoomFrom) {
        const size_t usable = malloc_usable_size(old);
        // Growth into the room given before, or a shrink by less than half, keeps the block.
        if (size <= usable && size >= usable / 2) return old;
        // Room for half as much again, where the sum still fits in a size; short of memory,
        // just the size asked for.
        if (size > usable && size / 2 <= SIZE_MAX - size) {
            if (void* grown = std::realloc(old, size + size / 2)) return grown;
        }
    }
    return std::realloc(old, size);
}

void Free(void*, void* block) {
    std::free(block);
}

const fz_alloc_context kAllocator = {nullptr, Allocate, Reallocate, Free};

}  // namespace

const fz_alloc_context* EngineAllocator() {
    return &kAllocator;
}
