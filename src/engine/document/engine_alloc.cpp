#include "engine/document/engine_alloc.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>

#include "util/block_cache.h"

namespace {

// Blocks below this size grow as asked: their copies are cheap. The engine grows a text's
// glyphs 36 at a time (720 bytes), copying them all at each step where the block cannot grow in
// place: a long text paid for its glyphs many times over (2.5 % of a plain-text job).
constexpr size_t kRoomFrom = 1024;

// Short of memory, the blocks this thread keeps for C++ go back first.
void* Allocate(void*, size_t size) {
    void* block = std::malloc(size);
    if (!block && size != 0 && FreeKeptBlocks()) block = std::malloc(size);
    return block;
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
    void* block = std::realloc(old, size);
    if (!block && size != 0 && FreeKeptBlocks()) block = std::realloc(old, size);
    return block;
}

void Free(void*, void* block) {
    std::free(block);
}

const fz_alloc_context kAllocator = {nullptr, Allocate, Reallocate, Free};

}  // namespace

const fz_alloc_context* EngineAllocator() {
    return &kAllocator;
}
