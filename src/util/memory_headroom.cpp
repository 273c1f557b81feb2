#include "util/memory_headroom.h"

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
