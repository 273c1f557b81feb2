/*
 * Keeps one block of memory that grows on demand and has one borrower at a time.
 */
#include "engine/capture/raster_buffer.h"

#include <new>

unsigned char* CRasterBuffer::Lend(size_t bytes) {
    if (lent_ || bytes == 0) return nullptr;
    if (bytes > size_) {
        // The old block goes first, so both never coexist.
        memory_.reset();
        size_ = 0;
        memory_.reset(new (std::nothrow) unsigned char[bytes]);
        if (!memory_) return nullptr;
        size_ = bytes;
    }
    lent_ = true;
    return memory_.get();
}

void CRasterBuffer::Release() {
    if (lent_) return;
    memory_.reset();
    size_ = 0;
}
