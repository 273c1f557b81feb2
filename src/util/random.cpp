/*
 * Steps a per-thread linear congruential state modulo 2^32 and returns its bits 16 to 30.
 */
#include "util/random.h"

namespace {
thread_local uint32_t g_state = 1;
}

void SeedRandom(uint32_t seed) {
    g_state = seed;
}

int32_t NextRandom() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int32_t>((g_state >> 16) & 0x7FFFu);
}
