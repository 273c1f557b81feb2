#pragma once

// Per-thread pseudo-random numbers with the Windows run-time constants, so that a thread seeded
// with 0 gives 38, 7719, 21238, 2437, ... A thread that never seeds starts from seed 1.

#include <cstdint>

inline constexpr int32_t kRandomMax = 0x7FFF;

void SeedRandom(uint32_t seed);

// The next number of the calling thread, 0..kRandomMax.
int32_t NextRandom();
