// The engine's locks, shared by every context of the process: under contention each lock lets
// one thread in at a time and wakes the threads that wait; the allocation lock guards only what
// clones of one context share, and contexts of their own on several threads allocate and count
// references without it. Large blocks keep their bytes through every growth and shrink, get
// room to grow into, and pass between the contexts of several threads.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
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

// A context of the thread's own, dropped with it.
struct OwnContext {
    fz_context* ctx = fz_new_context(EngineAllocator(), EngineLocks(), FZ_STORE_DEFAULT);
    ~OwnContext() { fz_drop_context(ctx); }
};

// The byte at `at` of a block marked by `owner`: each block's bytes tell where they came from.
unsigned char Mark(int owner, size_t at) {
    return static_cast<unsigned char>(owner * 131 + at * 7 + at / 4093);
}

void MarkBytes(unsigned char* block, int owner, size_t from, size_t to) {
    for (size_t at = from; at < to; ++at) block[at] = Mark(owner, at);
}

// The first byte below `size` that is not `owner`'s, or `size`; with `sampled`, of every 509th
// byte and the last 4 KiB only, which keeps checks at every step of a growth cheap.
size_t FirstWrongByte(const unsigned char* block, int owner, size_t size, bool sampled = false) {
    const size_t tail = size > 4096 ? size - 4096 : 0;
    for (size_t at = 0; at < size; at += sampled && at < tail ? 509 : 1)
        if (block[at] != Mark(owner, at)) return at;
    return size;
}

// A block grown a little at a time from 64 KiB to 4 MiB, as the engine grows a long string's
// glyphs, then shrunk: every byte written before each step is still there after it, and the
// growth is copied a few times only, not at every step.
TEST(EngineAllocator, LargeBlocksKeepTheirBytesAndGrowWithFewCopies) {
    constexpr size_t kStep = 4096;
    constexpr size_t kLargest = 4u << 20;
    std::atomic<int> failures{0};
    std::atomic<int> mostMoves{0};
    std::vector<std::thread> threads;
    for (int owner = 0; owner < kThreads; ++owner) {
        threads.emplace_back([&, owner] {
            OwnContext own;
            fz_context* ctx = own.ctx;
            size_t size = 64u << 10;
            auto* block = static_cast<unsigned char*>(fz_malloc_no_throw(ctx, size));
            if (!block) {
                ++failures;
                return;
            }
            MarkBytes(block, owner, 0, size);
            int moves = 0;
            for (; size < kLargest; size += kStep) {
                auto* grown =
                    static_cast<unsigned char*>(fz_realloc_no_throw(ctx, block, size + kStep));
                if (!grown) break;
                moves += grown != block;
                block = grown;
                if (FirstWrongByte(block, owner, size, true) != size) ++failures;
                MarkBytes(block, owner, size, size + kStep);
            }
            if (size < kLargest) ++failures;
            // A shrink by a quarter keeps the block; to a tenth it gives the rest back.
            for (const size_t smaller : {size - size / 4, size / 10, size / 40}) {
                auto* shrunk =
                    static_cast<unsigned char*>(fz_realloc_no_throw(ctx, block, smaller));
                if (!shrunk) {
                    ++failures;
                    break;
                }
                block = shrunk;
                size = smaller;
                if (FirstWrongByte(block, owner, size) != size) ++failures;
            }
            fz_free(ctx, block);
            int most = mostMoves.load();
            while (moves > most && !mostMoves.compare_exchange_weak(most, moves)) {
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    // 1008 growth steps; with half its size again as room a block moves about ten times.
    EXPECT_LE(mostMoves, 20);
}

// Blocks made by one thread's context are grown, checked and freed by the others' (a page's
// data outlives the thread that made it): each keeps its maker's bytes.
TEST(EngineAllocator, LargeBlocksPassBetweenTheContextsOfSeveralThreads) {
    struct Block {
        unsigned char* bytes = nullptr;
        size_t size = 0;
        int owner = 0;
    };
    std::mutex poolLock;
    std::vector<Block> pool;  // shared by every thread
    std::atomic<int> failures{0};
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int self = 0; self < kThreads; ++self) {
        threads.emplace_back([&, self] {
            OwnContext own;
            fz_context* ctx = own.ctx;
            for (int round = 0; round < kRounds; ++round) {
                Block block;
                {
                    std::lock_guard<std::mutex> lock(poolLock);
                    if (!pool.empty() && round % 3 != 0) {
                        block = pool.back();
                        pool.pop_back();
                    }
                }
                if (!block.bytes) {
                    block.size = (64u << 10) + size_t(round) * 1031;
                    block.owner = self;
                    block.bytes = static_cast<unsigned char*>(fz_malloc_no_throw(ctx, block.size));
                    if (!block.bytes) {
                        ++failures;
                        continue;
                    }
                    MarkBytes(block.bytes, self, 0, block.size);
                }
                if (FirstWrongByte(block.bytes, block.owner, block.size, true) != block.size)
                    ++failures;
                // Grown by this thread: by a little (into its room) or by half again.
                const size_t grown = block.size + (round % 2 ? 777 : block.size / 2);
                auto* bytes =
                    static_cast<unsigned char*>(fz_realloc_no_throw(ctx, block.bytes, grown));
                if (!bytes) {
                    ++failures;
                    fz_free(ctx, block.bytes);
                    continue;
                }
                block.bytes = bytes;
                if (FirstWrongByte(block.bytes, block.owner, block.size, true) != block.size)
                    ++failures;
                MarkBytes(block.bytes, block.owner, block.size, grown);
                block.size = grown;
                if (block.size > (2u << 20)) {
                    fz_free(ctx, block.bytes);
                    continue;
                }
                std::lock_guard<std::mutex> lock(poolLock);
                pool.push_back(block);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    OwnContext own;
    for (const Block& block : pool) {
        EXPECT_EQ(FirstWrongByte(block.bytes, block.owner, block.size), block.size);
        fz_free(own.ctx, block.bytes);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
