#include <cstddef>
#include <new>

#include "util/block_cache.h"
#include "util/sanitizer_build.h"

// The program's own `new` and `delete`: the library's array and no-throw forms call these.
// Under a sanitizer the sanitizer's stay, which check every block.
#if !PAGINOR_SANITIZED
void* operator new(size_t size) {
    for (;;) {
        if (void* block = NewKeptBlock(size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept {
    DeleteKeptBlock(block);
}

void operator delete(void* block, size_t) noexcept {
    DeleteKeptBlock(block);
}
#endif
