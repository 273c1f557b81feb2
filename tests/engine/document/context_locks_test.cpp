// The engine's locks, shared by every context of the process: under contention each lock lets
// one thread in at a time and wakes the threads that wait; the allocation lock guards only what
// clones of one context share, and contexts of their own on several threads allocate and count
// references without it.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <mupdf/fitz.h>

#include "engine/document/context_locks.h"
#include "engine/document/engine_alloc.h"

namespace {

constexpr int kThreads = 4;

template <typename Work>
void OnThreads(Work work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
}

TEST(EngineLocks, EachLockButTheAllocationLockAdmitsOneThreadAtATime) {
    const fz_locks_context* locks = EngineLocks();
    constexpr int kRounds = 20000;
    for (int lock = 0; lock < FZ_LOCK_MAX; ++lock) {
        if (lock == FZ_LOCK_ALLOC) continue;
        SCOPED_TRACE(lock);
        long counter = 0;  // only the lock guards it
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        OnThreads([&] {
            for (int i = 0; i < kRounds; ++i) {
                locks->lock(locks->user, lock);
                if (inside.fetch_add(1) != 0) overlapped = true;
                ++counter;
                // Holding the lock a while now and then sends the others to sleep on it.
                if (i % 64 == 0) std::this_thread::yield();
                inside.fetch_sub(1);
                locks->unlock(locks->user, lock);
            }
        });
        EXPECT_FALSE(overlapped);
        EXPECT_EQ(counter, long(kThreads) * kRounds);
    }
}

TEST(EngineLocks, ContextsOnSeveralThreadsAllocateThroughThem) {
    std::atomic<int> failures{0};
    OnThreads([&failures] {
        fz_context* ctx = fz_new_context(EngineAllocator(), EngineLocks(), FZ_STORE_DEFAULT);
        if (!ctx) {
            ++failures;
            return;
        }
        fz_try(ctx) {
            for (int i = 0; i < 5000; ++i) {
                fz_buffer* buffer = fz_new_buffer(ctx, 16 + i % 256);
                fz_append_byte(ctx, buffer, i & 0xff);
                fz_buffer* kept = fz_keep_buffer(ctx, buffer);
                fz_drop_buffer(ctx, buffer);
                if (kept->len != 1) ++failures;
                fz_drop_buffer(ctx, kept);
            }
        }
        fz_catch(ctx)++ failures;
        fz_drop_context(ctx);
    });
    EXPECT_EQ(failures, 0);
}

}  // namespace
