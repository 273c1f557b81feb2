#include "util/allocator_tuning.h"

#include <malloc.h>

void KeepLargeBlocksInHeap() {
    // The largest threshold the allocator takes; freed memory is given back to the system only
    // once twice that lies unused at the heap's end.
    constexpr int kMapThreshold = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
}
