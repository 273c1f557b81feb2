#pragma once

// Large blocks (page rasters, page XML, sheet parts) are kept in the allocator's heap instead of
// being mapped fresh for every allocation and unmapped at every free: a conversion makes and
// drops such blocks page after page, and each fresh mapping is paid again in page faults. Small
// blocks are merged when freed rather than gathered for a later merge. Call
// once at the start of a program, before its threads start. Under an address-space limit the
// threads share one heap.
void KeepLargeBlocksInHeap();

// Widens the calling thread's heap at once to what a page conversion uses: the allocator widens
// a thread's heap only by what each allocation lacks, a few pages and one system call at a time.
// The room costs no memory until it is used, and is backed by huge pages where the system has
// them (one page fault for 2 MB instead of one for each 4 KB; what is resident grows by 2 MB
// steps). For the start of a converting thread, once large blocks are kept in the heap (else it
// does nothing).
void WidenThreadHeap();

// Gives the memory freed so far back to the system: the free space at the end of this thread's
// heap and every whole free page inside it. For after a large passing use (the page tree of a
// document of thousands of pages), whose memory would otherwise stay resident for the rest of
// the run.
void ReturnFreedMemory();
