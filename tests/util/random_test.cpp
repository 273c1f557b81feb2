/*
 * Pins the exact numbers drawn after fixed seeds and checks that the generator's state is kept per
 * thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "util/random.h"

namespace {

std::vector<int32_t> Draw(int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(NextRandom());
    return values;
}

TEST(Random, FollowsTheWindowsRunTimeSequence) {
    SeedRandom(0);
    EXPECT_EQ(Draw(4), (std::vector<int32_t>{38, 7719, 21238, 2437}));
    // Seeding again restarts the sequence, however many numbers were drawn before.
    SeedRandom(0);
    EXPECT_EQ(Draw(4), (std::vector<int32_t>{38, 7719, 21238, 2437}));
}

TEST(Random, EachThreadHasItsOwnGenerator) {
    SeedRandom(0);
    // Uses up 38, so the last check expects 7719 unless another thread's seeding or draws reached
    // this sequence.
    NextRandom();
    std::vector<int32_t> unseeded;
    std::vector<int32_t> seeded;
    std::thread fresh([&] { unseeded = Draw(4); });
    std::thread other([&] {
        SeedRandom(0);
        seeded = Draw(2);
    });
    // The threads write both vectors, so these are read only after the joins.
    fresh.join();
    other.join();
    EXPECT_EQ(unseeded, (std::vector<int32_t>{41, 18467, 6334, 26500}));  // seed 1
    EXPECT_EQ(seeded, (std::vector<int32_t>{38, 7719}));
    EXPECT_EQ(NextRandom(), 7719);  // this thread's sequence went on undisturbed
}

}  // namespace
