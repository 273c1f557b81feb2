#include "util/recycling_resource.h"

#include <algorithm>

namespace {

// Every block holds the link to the next kept block of its size.
size_t BlockBytes(size_t bytes) {
    return std::max(bytes, sizeof(void*));
}

size_t BlockAlignment(size_t alignment) {
    return std::max(alignment, alignof(void*));
}

void*& Link(void* block) {
    return *static_cast<void**>(block);
}

}  // namespace

CRecyclingResource::CRecyclingResource(std::pmr::memory_resource* upstream) : upstream_(upstream) {}

CRecyclingResource::~CRecyclingResource() {
    for (Kept& kept : kept_) {
        while (void* block = kept.first) {
            kept.first = Link(block);
            upstream_->deallocate(block, kept.bytes, kept.alignment);
        }
    }
}

CRecyclingResource::Kept* CRecyclingResource::Find(size_t bytes, size_t alignment) {
    for (Kept& kept : kept_) {
        if (kept.bytes == bytes && kept.alignment == alignment) return &kept;
    }
    return nullptr;
}

void* CRecyclingResource::do_allocate(size_t bytes, size_t alignment) {
    bytes = BlockBytes(bytes);
    alignment = BlockAlignment(alignment);
    Kept* kept = Find(bytes, alignment);
    if (kept && kept->first) {
        void* block = kept->first;
        kept->first = Link(block);
        return block;
    }
    // The entry is made when its size is first asked for, so that giving a block back never
    // needs memory.
    if (!kept) kept_.push_back({bytes, alignment, nullptr});
    return upstream_->allocate(bytes, alignment);
}

void CRecyclingResource::do_deallocate(void* block, size_t bytes, size_t alignment) {
    bytes = BlockBytes(bytes);
    alignment = BlockAlignment(alignment);
    Kept* kept = Find(bytes, alignment);
    if (!kept) {
        upstream_->deallocate(block, bytes, alignment);
        return;
    }
    Link(block) = kept->first;
    kept->first = block;
}
