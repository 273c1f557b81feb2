#include "util/block_cache.h"

#include <malloc.h>

#include <cstdlib>

namespace {

// Blocks are kept by the C library's chunk size, in steps of 16 bytes: a chunk of 16k bytes
// holds 16k - 8. Chunks from 32 bytes (the library's smallest, room for the list's link) up to
// 1 KB are kept.
constexpr size_t kFirstClass = 2;
constexpr size_t kClasses = 65;

// Plain data, so that reaching it costs no check whether it was made yet.
struct KeptBlocks {
    void* first[kClasses];
    size_t bytes;
    bool keeping;  // asked for, until the thread's end gave them back
};
thread_local KeptBlocks kept;

// Gives the thread's blocks back when it ends; after that, blocks are freed at once.
struct EndWatch {
    ~EndWatch() {
        kept.keeping = false;
        FreeKeptBlocks();
    }
};
thread_local EndWatch endWatch;

// The class whose blocks all hold `size` bytes.
size_t ClassFor(size_t size) {
    return (size + 8 + 15) >> 4;
}

// The class a block of `usable` bytes serves every request of.
size_t ClassOf(size_t usable) {
    return (usable + 8) >> 4;
}

}  // namespace

void KeepBlocksOnThisThread() noexcept {
    if (kept.keeping) return;
    // Reaching it makes it, and has it destroyed when the thread ends.
    static_cast<void>(&endWatch);
    kept.keeping = true;
}

void* NewKeptBlock(size_t size) noexcept {
    // The size is compared before its class is worked out, which a size near the top would wrap.
    if (size <= ((kClasses - 1) << 4) - 8) {
        const size_t k = ClassFor(size);
        if (void* block = kept.first[k]) {
            kept.first[k] = *static_cast<void**>(block);
            kept.bytes -= k << 4;
            return block;
        }
    }
    const size_t asked = size == 0 ? 1 : size;
    void* block = std::malloc(asked);
    if (!block && FreeKeptBlocks()) block = std::malloc(asked);
    return block;
}

void DeleteKeptBlock(void* block) noexcept {
    if (!block) return;
    if (!kept.keeping) {
        std::free(block);
        return;
    }
    const size_t k = ClassOf(malloc_usable_size(block));
    if (k < kFirstClass || k >= kClasses || kept.bytes + (k << 4) > kMostKeptBlockBytes) {
        std::free(block);
        return;
    }
    *static_cast<void**>(block) = kept.first[k];
    kept.first[k] = block;
    kept.bytes += k << 4;
}

size_t KeptBlockBytes() noexcept {
    return kept.bytes;
}

bool FreeKeptBlocks() noexcept {
    if (kept.bytes == 0) return false;
    for (void*& first : kept.first) {
        while (void* block = first) {
            first = *static_cast<void**>(block);
            std::free(block);
        }
    }
    kept.bytes = 0;
    return true;
}
