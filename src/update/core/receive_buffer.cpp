/*
 * Passes bytes between two threads under one mutex: one appends, the other takes everything held.
 */
#include "update/core/receive_buffer.h"

#include <new>

bool CReceiveBuffer::Append(const char* bytes, size_t count) {
    std::lock_guard<std::mutex> hold(lock_);
    try {
        if (data_.size() + count > data_.capacity()) {
            // Reserves 131072 bytes beyond the need, so small blocks don't each reallocate.
            data_.reserve(data_.size() + count + kStep);
        }
        data_.insert(data_.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::vector<char> CReceiveBuffer::TakeData() {
    std::vector<char> taken;
    std::lock_guard<std::mutex> hold(lock_);
    if (data_.empty()) return taken;
    taken.assign(data_.begin(), data_.end());
    // clear() keeps the capacity for the next blocks.
    data_.clear();
    return taken;
}
