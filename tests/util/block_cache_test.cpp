// Blocks kept by a converting thread for C++'s new and delete: a kept block serves only requests
// it holds; only a thread that asked keeps blocks, no more than its limit, and gives everything
// back when it ends; the program's own new and delete go through the blocks kept.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "util/block_cache.h"
#include "util/sanitizer_build.h"

namespace {

// Blocks of every size up to past the largest kept, given back in a shuffled order, then asked
// for again in another: every block handed out holds what was asked, and a block given back is
// handed out again for a request of its own size.
TEST(KeptBlocks, ABlockServesOnlyRequestsItHolds) {
    std::thread([] {
        KeepBlocksOnThisThread();
        std::mt19937 random(7);
        std::vector<void*> blocks;
        for (size_t size = 0; size <= 1100; ++size) blocks.push_back(NewKeptBlock(size));
        std::shuffle(blocks.begin(), blocks.end(), random);
        for (void* block : blocks) DeleteKeptBlock(block);
        EXPECT_GT(KeptBlockBytes(), 0u);

        std::vector<size_t> sizes;
        for (size_t size = 0; size <= 1100; ++size) sizes.push_back(size);
        std::shuffle(sizes.begin(), sizes.end(), random);
        blocks.clear();
        for (size_t size : sizes) {
            void* block = NewKeptBlock(size);
            ASSERT_NE(block, nullptr);
            ASSERT_GE(malloc_usable_size(block), size) << size;
            blocks.push_back(block);
        }
        for (void* block : blocks) DeleteKeptBlock(block);

        void* again = NewKeptBlock(200);
        DeleteKeptBlock(again);
        EXPECT_EQ(NewKeptBlock(200), again);
        DeleteKeptBlock(again);
        EXPECT_TRUE(FreeKeptBlocks());
        EXPECT_EQ(KeptBlockBytes(), 0u);
        EXPECT_FALSE(FreeKeptBlocks());
    }).join();
}

// However many blocks a thread frees, it keeps no more than its limit, and none unless it
// asked; large blocks are never kept; blocks made on one thread are kept by the thread that
// frees them.
TEST(KeptBlocks, AThreadKeepsNoMoreThanItsLimit) {
    std::vector<void*> blocks;
    for (size_t i = 0; i < 3 * kMostKeptBlockBytes / 1000; ++i) blocks.push_back(std::malloc(1000));
    std::thread([&] {
        DeleteKeptBlock(blocks.back());
        blocks.pop_back();
        EXPECT_EQ(KeptBlockBytes(), 0u);
    }).join();
    size_t keptThere = 0;
    std::thread([&] {
        KeepBlocksOnThisThread();
        for (void* block : blocks) DeleteKeptBlock(block);
        keptThere = KeptBlockBytes();
        DeleteKeptBlock(std::malloc(4096));
        EXPECT_EQ(KeptBlockBytes(), keptThere);
    }).join();
    EXPECT_GT(keptThere, kMostKeptBlockBytes / 2);
    EXPECT_LE(keptThere, kMostKeptBlockBytes);
}

// A block deleted twice while its thread keeps it, whether it is still the first of its list or
// others of its size came after it, or deleted again on another thread that keeps blocks, and a
// kept block whose link a write after its delete replaced by an address: each ends the process
// with its reason, as the C library's lists do, instead of handing one block to two owners.
TEST(KeptBlocksDeathTest, ADoubleDeleteOrAnOverwrittenLinkEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*fault)();
        const char* reason;
    } cases[] = {
        {"deleted twice at once",
         [] {
             void* block = NewKeptBlock(100);
             DeleteKeptBlock(block);
             DeleteKeptBlock(block);
         },
         "a block was deleted twice"},
        {"deleted twice, others between",
         [] {
             void* block = NewKeptBlock(100);
             void* other = NewKeptBlock(100);
             void* third = NewKeptBlock(100);
             DeleteKeptBlock(block);
             DeleteKeptBlock(other);
             DeleteKeptBlock(third);
             DeleteKeptBlock(block);
         },
         "a block was deleted twice"},
        {"deleted twice, the thread at its limit",
         [] {
             std::vector<void*> blocks;
             for (size_t i = 0; i < 2 * kMostKeptBlockBytes / 1000; ++i)
                 blocks.push_back(NewKeptBlock(1000));
             for (void* block : blocks) DeleteKeptBlock(block);
             DeleteKeptBlock(blocks.front());
         },
         "a block was deleted twice"},
        {"deleted on another thread that keeps blocks while its own keeps it",
         [] {
             static void* block = nullptr;
             block = NewKeptBlock(100);
             DeleteKeptBlock(block);
             std::thread([] {
                 KeepBlocksOnThisThread();
                 DeleteKeptBlock(block);
             }).join();
         },
         "a block was deleted twice \\(on two threads\\)"},
        {"link overwritten",
         [] {
             static char target[64];
             void* block = NewKeptBlock(100);
             DeleteKeptBlock(block);
             // What a dangling pointer's write leaves: a plain address.
             *static_cast<void**>(block) = target;
             NewKeptBlock(100);
             NewKeptBlock(100);
         },
         "a kept block's link was overwritten"},
        {"link cleared",
         [] {
             void* block = NewKeptBlock(40);
             DeleteKeptBlock(NewKeptBlock(40));
             DeleteKeptBlock(block);
             *static_cast<void**>(block) = nullptr;
             NewKeptBlock(40);
         },
         "a kept block's link was overwritten"},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(std::thread([&c] {
                         KeepBlocksOnThisThread();
                         c.fault();
                     }).join(),
                     c.reason)
            << c.name;
    }
}

// The C library's count of the bytes its blocks hold now.
size_t BytesInUse() {
    return mallinfo2().uordblks;
}

// A thread that ends gives its kept blocks back to the C library.
// A block one thread kept and handed out again, or gave back to the C library, is deleted once
// on another thread that keeps blocks without being taken for one deleted twice.
TEST(KeptBlocks, ABlockHandedOnIsDeletedOnceElsewhere) {
    std::thread([] {
        KeepBlocksOnThisThread();
        // A size the C library and the sanitizer's allocator both give exactly.
        void* block = NewKeptBlock(104);
        DeleteKeptBlock(block);
        void* again = NewKeptBlock(104);
        ASSERT_EQ(again, block);
        void* given = NewKeptBlock(200);
        DeleteKeptBlock(given);
        ASSERT_TRUE(FreeKeptBlocks());
        std::thread([again] {
            KeepBlocksOnThisThread();
            DeleteKeptBlock(again);
            EXPECT_GT(KeptBlockBytes(), 0u);
            void* reused = std::malloc(200);
            DeleteKeptBlock(reused);
            FreeKeptBlocks();
        }).join();
    }).join();
}

TEST(KeptBlocks, AThreadsBlocksGoBackWhenItEnds) {
#if PAGINOR_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator keeps its own count";
#endif
    // Half of what a thread keeps at most.
    constexpr size_t kBlocks = kMostKeptBlockBytes / 2 / 208;
    const size_t before = BytesInUse();
    size_t keptThere = 0;
    std::thread([&] {
        KeepBlocksOnThisThread();
        std::vector<void*> blocks;
        for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(NewKeptBlock(200));
        for (void* block : blocks) DeleteKeptBlock(block);
        keptThere = KeptBlockBytes();
    }).join();
    EXPECT_GE(keptThere, kBlocks * 200);
    EXPECT_LT(BytesInUse(), before + kBlocks * 200 / 10);
}

// The program's new and delete keep their blocks (the library's own would not).
TEST(KeptBlocks, TheProgramsNewAndDeleteKeepBlocks) {
#if PAGINOR_SANITIZED
    GTEST_SKIP() << "the sanitizer's new and delete stay";
#endif
    std::thread([] {
        KeepBlocksOnThisThread();
        auto* first = new std::vector<int>(30);
        const void* where = first->data();
        delete first;
        EXPECT_GT(KeptBlockBytes(), 0u);
        const auto second = std::make_unique<std::vector<int>>(30);
        EXPECT_EQ(second->data(), where);
    }).join();
}

}  // namespace
