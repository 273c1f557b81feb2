#pragma once

// The memory of a converter's page rasters, kept from page to page: a fresh raster for every
// page made the allocator map, fault in and give back megabytes each time.

#include <cstddef>
#include <memory>

class CRasterBuffer {
public:
    // Memory for one raster of `bytes` (contents left from earlier rasters, or undefined when
    // just made), or null while it is lent to another raster or when it cannot grow.
    unsigned char* Lend(size_t bytes);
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
