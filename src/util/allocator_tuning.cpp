#include "util/allocator_tuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "util/block_cache.h"
#include "util/sanitizer_build.h"

namespace {

// The largest threshold the allocator takes; freed memory is given back to the system only
// once twice that lies unused at the heap's end.
constexpr int kMapThreshold = 32 << 20;
// The allocator's own default.
constexpr int kReturnThreshold = 128 << 10;
// A block whose free makes the allocator merge its small free blocks (below the size it would
// map on its own).
constexpr size_t kMergeBlock = 64 << 10;
// Room a converting thread's heap is given at once: more than a page conversion's working set
// (its raster included), less than the threshold, so the block comes from the heap.
constexpr size_t kThreadHeapRoom = 16 << 20;

// Under a sanitizer the sanitizer's allocator serves every block: the C library's heap holds
// nothing to give back, and trimming it, never set up, from two threads at once races with its
// first set-up (a crash in the library's trim).
constexpr bool kLibraryHeap = !PAGINOR_SANITIZED;

// Whether the heap keeps its large blocks (the allocator's thresholds were set here).
std::atomic<bool> largeBlocksKept{false};

// Whether the process runs under a limit of its address space (`ulimit -v`).
bool AddressSpaceLimited() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// Asks the system to back the whole pages of [block, block + size) with huge pages. A
// conversion touches its heap fresh all the way up (page models, rasters, package windows), and
// on a virtual machine a first touch of a small page can cost 10 µs or more: a huge page is one
// fault for 512 of them. A system without huge pages refuses the advice and nothing changes; the
// advice stays with the heap's mapping once the block is freed.
void AdviseHugePages(void* block, size_t size) {
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + size) & ~(page - 1);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace

void KeepLargeBlocksInHeap() {
    // Every thread's heap of its own reserves 64 MB of address space, and a thread whose heap
    // cannot be reserved asks again at each allocation, a failing system call every time: under
    // a limit the threads share one heap.
    if (kLibraryHeap && AddressSpaceLimited()) mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
    // No fast bins: a page's model frees tens of thousands of small blocks, and each large
    // allocation after that (the engine's run of the next page) first merged them all anyway.
    // Freed small blocks are merged as they come, and the per-thread cache still serves most.
    mallopt(M_MXFAST, 0);
    largeBlocksKept = true;
}

void WidenThreadHeap() {
    if (!largeBlocksKept || !kLibraryHeap) return;
    void* volatile block = std::malloc(kThreadHeapRoom);
    if (block) AdviseHugePages(block, kThreadHeapRoom);
    std::free(block);
}

void ReturnFreedMemory() {
    if (!kLibraryHeap) return;
    // The small blocks this thread keeps for C++ count as freed.
    FreeKeptBlocks();
    // Small frees wait in the allocator's lists; freeing one block this large merges them and,
    // with the threshold lowered, gives back the free space at the end of this thread's heap.
    if (largeBlocksKept) mallopt(M_TRIM_THRESHOLD, kReturnThreshold);
    void* volatile block = std::malloc(kMergeBlock);
    std::free(block);
    malloc_trim(0);
    if (largeBlocksKept) mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
}
