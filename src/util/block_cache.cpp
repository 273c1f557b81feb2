#include "util/block_cache.h"

#include <malloc.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    bool keeping;   // asked for, until the thread's end gave them back
    uintptr_t key;  // what this thread's kept blocks hold in their second word
    size_t slot;    // this thread's place among the keeping threads, 0 for none
};
thread_local KeptBlocks kept;

// A kept block's first word links it to the next of its list, stored as the C library stores
// its own links (mixed with the place it lies at, shifted by a page) and with the process's key,
// whose low bits make any aligned value written there (an address, a null, through a dangling
// pointer) come out unaligned, which ends the process instead of handing out a block of the
// writer's choosing. Its second word holds the key while the block is kept: a block given back
// with the key in place is looked for in its list, and one found there was given back twice,
// which ends the process instead of handing the block to two owners.
struct KeptLink {
    uintptr_t next;
    uintptr_t key;
};
static_assert(sizeof(KeptLink) <= (kFirstClass << 4) - 8, "the smallest kept block holds a link");

std::atomic<uintptr_t> processKey{0};

// The threads that keep blocks, each in a slot of its own while it keeps them. A thread's key is
// the process's key with its slot number in the top byte: a block given back with another
// keeping thread's key is in that thread's list, given back twice across threads. Slot 0 is
// for a thread that found none free, whose blocks only its own deletes check.
constexpr size_t kKeyerSlots = 256;
constexpr int kSlotShift = 56;
std::atomic<bool> slotTaken[kKeyerSlots];

size_t TakeSlot() {
    for (size_t slot = 1; slot < kKeyerSlots; ++slot) {
        bool free = false;
        if (slotTaken[slot].compare_exchange_strong(free, true, std::memory_order_acq_rel))
            return slot;
    }
    return 0;
}

// The slot of the keeping thread whose key `key` is, other than this thread's; 0 for none.
size_t OtherKeepersSlot(uintptr_t key) {
    const uintptr_t slotBits = key ^ processKey.load(std::memory_order_relaxed);
    if (slotBits == 0 || (slotBits & ((uintptr_t{1} << kSlotShift) - 1)) != 0) return 0;
    const size_t slot = slotBits >> kSlotShift;
    if (slot == kept.slot || !slotTaken[slot].load(std::memory_order_acquire)) return 0;
    return slot;
}

[[noreturn]] void EndOnCorruption(const char* what) {
    // No allocation here: the heap is not to be trusted.
    const char prefix[] = "fatal: ";
    static_cast<void>(!::write(STDERR_FILENO, prefix, sizeof prefix - 1));
    size_t length = 0;
    while (what[length]) ++length;
    static_cast<void>(!::write(STDERR_FILENO, what, length));
    std::abort();
}

// A random key, made once for the process; never zero.
void MakeProcessKey() {
    if (processKey.load(std::memory_order_relaxed) != 0) return;
    uintptr_t key = 0;
    if (::getrandom(&key, sizeof key, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof key))
        key = reinterpret_cast<uintptr_t>(&key) * 0x9E3779B97F4A7C15u;
    key |= 1;
    uintptr_t none = 0;
    processKey.compare_exchange_strong(none, key, std::memory_order_relaxed);
}

constexpr uintptr_t kAlignment = alignof(std::max_align_t);

// What a link at `place` is mixed with: never a multiple of the blocks' alignment.
uintptr_t LinkMask(const uintptr_t* place) {
    const uintptr_t mixed =
        (reinterpret_cast<uintptr_t>(place) >> 12) ^ processKey.load(std::memory_order_relaxed);
    return (mixed & ~(kAlignment - 1)) | kAlignment / 2;
}

uintptr_t Protect(const uintptr_t* place, void* next) {
    return LinkMask(place) ^ reinterpret_cast<uintptr_t>(next);
}

void* Reveal(const uintptr_t* place) {
    const uintptr_t next = LinkMask(place) ^ *place;
    if (next % kAlignment != 0)
        EndOnCorruption("a kept block's link was overwritten (a write after delete)\n");
    return reinterpret_cast<void*>(next);
}

// Ends the process when `block` is already in list `k`.
void RefuseSecondDelete(const void* block, size_t k) {
    for (void* at = kept.first[k]; at; at = Reveal(&static_cast<KeptLink*>(at)->next))
        if (at == block) EndOnCorruption("a block was deleted twice\n");
}

// Gives the thread's blocks back when it ends, and its slot after them; after that, blocks are
// freed at once.
struct EndWatch {
    ~EndWatch() {
        kept.keeping = false;
        FreeKeptBlocks();
        if (kept.slot != 0) slotTaken[kept.slot].store(false, std::memory_order_release);
        kept.slot = 0;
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
    MakeProcessKey();
    // Reaching it makes it, and has it destroyed when the thread ends.
    static_cast<void>(&endWatch);
    kept.slot = TakeSlot();
    kept.key = processKey.load(std::memory_order_relaxed) ^ (uintptr_t{kept.slot} << kSlotShift);
    kept.keeping = true;
}

void* NewKeptBlock(size_t size) noexcept {
    // The size is compared before its class is worked out, which a size near the top would wrap.
    if (size <= ((kClasses - 1) << 4) - 8) {
        const size_t k = ClassFor(size);
        if (void* block = kept.first[k]) {
            auto* link = static_cast<KeptLink*>(block);
            kept.first[k] = Reveal(&link->next);
            link->key = 0;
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
    if (k < kFirstClass || k >= kClasses) {
        std::free(block);
        return;
    }
    auto* link = static_cast<KeptLink*>(block);
    const uintptr_t key = kept.key;
    // Looked for before the limit is: a kept block handed to free() would be the library's twice.
    if (link->key == key) RefuseSecondDelete(block, k);
    if (OtherKeepersSlot(link->key) != 0)
        EndOnCorruption("a block was deleted twice (on two threads)\n");
    if (kept.bytes + (k << 4) > kMostKeptBlockBytes) {
        std::free(block);
        return;
    }
    link->next = Protect(&link->next, kept.first[k]);
    link->key = key;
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
            auto* link = static_cast<KeptLink*>(block);
            first = Reveal(&link->next);
            // Not read as kept by a later delete, whoever holds the block by then.
            link->key = 0;
            std::free(block);
        }
    }
    kept.bytes = 0;
    return true;
}
