#pragma once

// A memory resource that keeps the blocks given back to it for the next requests of the same
// size and alignment, and gives them all back to its upstream when it goes. For a container
// that is filled, cleared and filled again many times (a line's words by text, line after
// line): a block is taken and given back in a few instructions, where the standard pool
// resources search their pools for every block. Not for use from several threads at once.

#include <cstddef>
#include <memory_resource>
#include <vector>

class CRecyclingResource : public std::pmr::memory_resource {
public:
    explicit CRecyclingResource(
        std::pmr::memory_resource* upstream = std::pmr::new_delete_resource());
    ~CRecyclingResource() override;

    CRecyclingResource(const CRecyclingResource&) = delete;
    CRecyclingResource& operator=(const CRecyclingResource&) = delete;

private:
    // The blocks of one size and alignment given back, linked through their first bytes.
    struct Kept {
        size_t bytes;
        size_t alignment;
        void* first;
    };

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    Kept* Find(size_t bytes, size_t alignment);

    std::pmr::memory_resource* const upstream_;
    // One entry for each size and alignment asked so far (a container asks for a few).
    std::vector<Kept> kept_;
};
