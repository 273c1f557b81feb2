#pragma once

// Small blocks of C++'s `new` and `delete`, kept by a converting thread for its next allocation
// of their size. A page's model is tens of thousands of such blocks, made and freed again page
// after page, and the C library keeps only seven of a size ready per thread: the rest went
// through its general lists every time. Every block is the C library's own (malloc), so any
// thread may free it and free() takes it. Only a thread that asked keeps blocks (the others
// would hold memory their work never asks for again); it keeps at most kMostKeptBlockBytes,
// gives all back when it ends, and gives them back before an allocation is failed. The programs'
// `new` and `delete` go through here (kept_new_delete.cpp), except under a sanitizer, whose
// allocator checks every block. As the C library's own lists, a block deleted twice while kept,
// on its thread or on another that keeps blocks, and a list link overwritten after a delete end
// the process (abort) rather than hand one block to two owners. A block freed at once (by a
// thread that keeps none, or past a thread's limit) is the C library's: its own checks catch
// a second delete there as far as they reach.

#include <cstddef>

constexpr size_t kMostKeptBlockBytes = size_t{1} << 20;

// Has the calling thread keep the small blocks it frees, from now until it ends.
void KeepBlocksOnThisThread() noexcept;

// A block of at least `size` bytes; a kept one of its size when there is one. Null when memory
// is out even after this thread's kept blocks went back.
void* NewKeptBlock(size_t size) noexcept;

// Keeps `block` (from NewKeptBlock or malloc) for this thread, or frees it: on a thread that did
// not ask to keep blocks, a large block, one over the thread's limit, one given back while the
// thread ends. Null does nothing.
void DeleteKeptBlock(void* block) noexcept;

// Bytes this thread keeps.
size_t KeptBlockBytes() noexcept;

// Frees every block this thread keeps; false when it kept none (an allocation that failed
// fails again).
bool FreeKeptBlocks() noexcept;
