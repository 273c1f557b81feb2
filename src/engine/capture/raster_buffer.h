#pragma once

// The memory of a converter's page rasters, kept from page to page: a fresh raster for every
// page made the allocator map, fault in and give back megabytes each time.

#include <cstddef>
#include <memory>

class CRasterBuffer {
public:
    // Memory for one raster of `bytes`, or null while it is lent to another raster or when it
    // cannot grow. `fresh` tells that the memory is new and its contents undefined.
    unsigned char* Lend(size_t bytes, bool& fresh);
    // Ends the loan; the memory stays for the next raster.
    void Return() { lent_ = false; }
    // Frees the memory unless it is lent.
    void Release();
    size_t size() const { return size_; }

private:
    std::unique_ptr<unsigned char[]> memory_;
    size_t size_ = 0;
    bool lent_ = false;
};
