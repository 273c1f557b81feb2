// The recycling memory resource: blocks given back serve the next requests of their size and
// alignment only, a container filled and cleared again and again asks its upstream for no more
// than it held at once, and every block goes back upstream, as it came, when the resource goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/recycling_resource.h"

namespace {

// Counts what is taken from and given back to the system's allocator.
class CountingResource : public std::pmr::memory_resource {
public:
    long live = 0;
    long made = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override {
        void* block = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        ++live;
        ++made;
        return block;
    }
    void do_deallocate(void* block, size_t bytes, size_t alignment) override {
        --live;
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

TEST(RecyclingResource, GivesABlockBackForItsOwnSizeAndAlignmentOnly) {
    CountingResource upstream;
    {
        CRecyclingResource recycling(&upstream);
        void* a = recycling.allocate(48, 8);
        void* b = recycling.allocate(48, 8);
        EXPECT_NE(a, b);
        recycling.deallocate(a, 48, 8);
        EXPECT_EQ(recycling.allocate(48, 8), a);
        recycling.deallocate(b, 48, 8);
        // Another size or alignment takes a block of its own.
        void* wider = recycling.allocate(48, 64);
        void* larger = recycling.allocate(64, 8);
        void* tiny = recycling.allocate(1, 1);
        EXPECT_NE(wider, b);
        EXPECT_NE(larger, b);
        EXPECT_NE(tiny, b);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(wider) % 64, 0u);
        EXPECT_EQ(recycling.allocate(48, 8), b);
        EXPECT_EQ(upstream.made, 5);
        recycling.deallocate(wider, 48, 64);
        recycling.deallocate(larger, 64, 8);
        recycling.deallocate(tiny, 1, 1);
        recycling.deallocate(a, 48, 8);
        recycling.deallocate(b, 48, 8);
        EXPECT_EQ(upstream.live, 5);
    }
    EXPECT_EQ(upstream.live, 0);
}

TEST(RecyclingResource, AContainerFilledAgainAsksForNoMoreThanItHeldAtOnce) {
    CountingResource upstream;
    {
        CRecyclingResource recycling(&upstream);
        std::vector<std::wstring> texts;
        for (int i = 0; i < 300; ++i) texts.push_back(L"word" + std::to_wstring(i % 50));
        std::pmr::unordered_multimap<std::wstring_view, int> words(&recycling);
        // The first round grows the buckets from none, the later ones from the 16 asked: from the
        // second round on every block is one kept from before.
        long afterSecond = 0;
        for (int round = 0; round < 20; ++round) {
            words.clear();
            if (words.bucket_count() > 16) words.rehash(16);
            for (int i = 0; i < 300; ++i) words.emplace(texts[size_t(i)], i);
            EXPECT_EQ(words.count(L"word7"), 6u);
            if (round == 1) afterSecond = upstream.made;
        }
        EXPECT_EQ(upstream.made, afterSecond);
    }
    EXPECT_EQ(upstream.live, 0);
}

}  // namespace
