#pragma once
// The CRC-32 of ZIP entries (polynomial 0xEDB88320, reflected, pre- and post-inverted).

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 for a new one) over `size` bytes; with carry-less multiplication where the
// processor has it (several times as fast on the megabytes of a document's XML).
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t size);
// The same by tables alone, on every processor.
uint32_t UpdateCrc32ByTables(uint32_t crc, const uint8_t* data, size_t size);
