#pragma once

// Some libraries do not survive an allocation that fails inside them: fontconfig crashes, and
// Qt's fonts call it. Before a call into one, a job makes sure memory is not nearly gone, and
// fails for want of memory, with its reason and clean-up, where the library would have crashed.
//
// Running out of memory has one path: std::bad_alloc, which only a job's and each thread's
// boundary catches (the job fails naming memory, a thread reports its failure). Where our code
// runs inside the engine's calls it becomes the engine's memory error instead, and the page the
// engine gave up on warns that memory ran out.

#include <cstddef>

// Room every such call is given: far more than one font look-up or measure takes.
constexpr size_t kLibraryCallHeadroom = 8 << 20;

// Throws std::bad_alloc unless a block of `bytes` can be allocated now.
void RequireMemoryHeadroom(size_t bytes = kLibraryCallHeadroom);

// Throws std::bad_alloc unless `bytes` of address space can be mapped now: for a library that
// maps files (its plugins) rather than allocating, where a block from the heap's free room
// would prove nothing.
void RequireAddressSpace(size_t bytes);
