#include "engine/document/engine_alloc.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "util/block_cache.h"

namespace {

// Blocks below this size grow as asked: their copies are cheap. The engine grows a text's
// glyphs 36 at a time (720 bytes), copying them all at each step where the block cannot grow in
// place: a long text paid for its glyphs many times over (2.5 % of a plain-text job).
constexpr size_t kRoomFrom = 1024;

thread_local bool tOversizedRefusal = false;

// The most memory the process could ever have: the machine's memory and swap, or its
// address-space limit where that is less.
double MostMemory() {
    double most = std::numeric_limits<double>::infinity();
    struct sysinfo info {};
    if (sysinfo(&info) == 0)
        most = (double(info.totalram) + double(info.totalswap)) * std::max(1u, info.mem_unit);
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        most = std::min(most, double(limit.rlim_cur));
    return most;
}

// Notes whether a refused request was one no heap of this process could meet, however much of
// it were free; any other refusal is memory run out.
void NoteRefusal(size_t size) {
    tOversizedRefusal = double(size) > MostMemory();
}

// Short of memory, the blocks this thread keeps for C++ go back first.
void* Allocate(void*, size_t size) {
    void* block = std::malloc(size);
    if (!block && size != 0 && FreeKeptBlocks()) block = std::malloc(size);
    if (!block && size != 0) NoteRefusal(size);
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
    if (!block && size != 0) NoteRefusal(size);
    return block;
}

void Free(void*, void* block) {
    std::free(block);
}

const fz_alloc_context kAllocator = {nullptr, Allocate, Reallocate, Free};

}  // namespace

bool TakeOversizedRefusal() {
    const bool oversized = tOversizedRefusal;
    tOversizedRefusal = false;
    return oversized;
}

const fz_alloc_context* EngineAllocator() {
    return &kAllocator;
}
