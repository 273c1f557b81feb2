#pragma once

// Large blocks (page rasters, page XML, sheet parts) are kept in the allocator's heap instead of
// being mapped fresh for every allocation and unmapped at every free: a conversion makes and
// drops such blocks page after page, and each fresh mapping is paid again in page faults. Call
// once at the start of a program, before its threads start.
void KeepLargeBlocksInHeap();
