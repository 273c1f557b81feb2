#pragma once

// Some libraries do not survive an allocation that fails inside them: fontconfig crashes, and
// Qt's fonts call it. Before a call into one, a job makes sure memory is not nearly gone, and
// fails for want of memory, with its reason and clean-up, where the library would have crashed.

#include <cstddef>

// Room every such call is given: far more than one font look-up or measure takes.
constexpr size_t kLibraryCallHeadroom = 8 << 20;

// Throws std::bad_alloc unless a block of `bytes` can be allocated now.
void RequireMemoryHeadroom(size_t bytes = kLibraryCallHeadroom);
