#include "engine/document/context_locks.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include <mupdf/fitz.h>

#include "engine/document/engine_version.h"

namespace {

// One atomic operation each way while no other thread holds it; a thread that finds it held
// sleeps in the kernel until the holder lets go.
class EngineLock {
public:
    constexpr EngineLock() = default;

    void Lock() {
        int state = kFree;
        if (state_.compare_exchange_strong(state, kHeld, std::memory_order_acquire)) return;
        // Held: mark it contended so that the holder wakes a sleeper when it lets go.
        if (state != kContended) state = state_.exchange(kContended, std::memory_order_acquire);
        while (state != kFree) {
            Futex(FUTEX_WAIT_PRIVATE, kContended);
            state = state_.exchange(kContended, std::memory_order_acquire);
        }
    }

    void Unlock() {
        if (state_.exchange(kFree, std::memory_order_release) == kContended) {
            Futex(FUTEX_WAKE_PRIVATE, 1);
        }
    }

private:
    static constexpr int kFree = 0;
    static constexpr int kHeld = 1;
    static constexpr int kContended = 2;  // held, and a thread may be waiting

    void Futex(int operation, int value) {
        // A wait returns at once when the state is no longer `value`, and may wake spuriously:
        // the caller checks the state again either way.
        ::syscall(SYS_futex, reinterpret_cast<int*>(&state_), operation, value, nullptr, nullptr,
                  0);
    }

    std::atomic<int> state_{kFree};
};

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the kernel waits on the lock's word itself");

// Constant-initialised and never destroyed: a context may still be dropped while the process
// ends.
EngineLock locks[FZ_LOCK_MAX];

// The allocation lock guards what one context shares with its clones: its allocations,
// reference counts and resource store. Every context here is made on its own, never cloned,
// and used by one thread at a time, so that lock has nothing to guard; the engine takes it
// around every allocation, free and reference count, where even uncontended atomic operations
// cost 7 % of a text conversion. The other locks stay process-wide: under them the engine sets
// state that all contexts share (the JPEG 2000 decoder's allocator context, FreeType).
// Relies on 1.21 taking FZ_LOCK_ALLOC only for what a context shares with its clones.
bool Guarded(int lock) {
    return lock != FZ_LOCK_ALLOC;
}

void Lock(void*, int lock) {
    if (Guarded(lock)) locks[lock].Lock();
}

void Unlock(void*, int lock) {
    if (Guarded(lock)) locks[lock].Unlock();
}

}  // namespace

const fz_locks_context* EngineLocks() {
    static const fz_locks_context engineLocks{nullptr, Lock, Unlock};
    return &engineLocks;
}
