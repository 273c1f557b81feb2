#include "util/memory_headroom.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "util/sanitizer_build.h"

// A sanitizer's allocator maps every large block afresh and ends the process on a failure of
// its own: the check would only cost time there.
constexpr bool kChecked = !PAGINOR_SANITIZED;

void RequireMemoryHeadroom(size_t bytes) {
    if (!kChecked) return;
    // The block comes from the heap's free end and goes back to it: nothing is touched, and
    // what the library then allocates finds that room.
    void* volatile block = std::malloc(bytes);
    if (!block) throw std::bad_alloc();
    std::free(block);
}

void RequireAddressSpace(size_t bytes) {
    if (!kChecked) return;
    // Reserved and given back at once: nothing is touched, and no page is committed.
    void* room =
        ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    ::munmap(room, bytes);
}
