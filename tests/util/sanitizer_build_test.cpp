// The programs' sanitizer guards agree with the run-time the build links, under GCC and under
// clang (the fuzz build) alike: under a sanitizer its own new and delete stay, and otherwise the
// programs' keep blocks.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "util/block_cache.h"
#include "util/sanitizer_build.h"

// Defined by the run-time of each sanitizer; null without it.
extern "C" void __asan_init() __attribute__((weak));
extern "C" void __tsan_init() __attribute__((weak));

namespace {

TEST(SanitizerBuild, TheGuardsSeeTheLinkedRunTime) {
    EXPECT_EQ(PAGINOR_ADDRESS_SANITIZER != 0, &__asan_init != nullptr);
    EXPECT_EQ(PAGINOR_THREAD_SANITIZER != 0, &__tsan_init != nullptr);
}

TEST(SanitizerBuild, OnlyABuildWithoutSanitizerKeepsBlocksOfNewAndDelete) {
    size_t kept = 0;
    std::thread([&kept] {
        KeepBlocksOnThisThread();
        delete new std::vector<int>(30);
        kept = KeptBlockBytes();
        FreeKeptBlocks();
    }).join();
    EXPECT_EQ(kept > 0, !PAGINOR_SANITIZED) << kept;
}

}  // namespace
