#pragma once

// Large blocks (page rasters, page XML, sheet parts) are kept in the allocator's heap instead of
// being mapped fresh for every allocation and unmapped at every free: a conversion makes and
// drops such blocks page after page, and each fresh mapping is paid again in page faults. Call
// once at the start of a program, before its threads start.
void KeepLargeBlocksInHeap();

// While alive, memory freed at the end of a heap goes back to the system, as does, at its end,
// every whole free page: for the frees after a large passing use (the page tree of a document
// of thousands of pages), whose memory would otherwise stay resident for the rest of the run.
class FreedMemoryReturned {
public:
    FreedMemoryReturned();
    ~FreedMemoryReturned();
    FreedMemoryReturned(const FreedMemoryReturned&) = delete;
    FreedMemoryReturned& operator=(const FreedMemoryReturned&) = delete;
};
