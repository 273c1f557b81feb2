// Random pages through every layout pipeline, flow analysis and reflow included: every word owned
// exactly once (unless dropped as a duplicate), no empty container, boxes that hold their children.

#include <gtest/gtest.h>

#include <random>

#include "layout_fuzz_driver.h"

namespace {

using layouttest::PageOptions;

std::string Join(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

TEST(LayoutInvariants, ThousandSeededPages) {
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        PageOptions options;
        options.duplicates = seed % 4 == 0;
        options.extremes = seed % 10 == 3;
        options.graphics = seed % 2 == 1;
        const std::vector<std::string> problems = layouttest::RunPipelinesOnSeed(seed, options);
        ASSERT_TRUE(problems.empty()) << "seed " << seed << Join(problems);
    }
}

// Replays of the fuzz target's input format.
TEST(LayoutInvariants, FuzzInputReplays) {
    std::vector<std::vector<uint8_t>> inputs = {
        {}, {0xFF}, std::vector<uint8_t>(64, 0xFF), std::vector<uint8_t>(300, 0x00)};
    for (uint32_t seed : {7u, 42u, 1234u, 99991u}) {
        std::mt19937 rng(seed);
        std::vector<uint8_t> bytes(2048);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        inputs.push_back(bytes);
    }
    for (size_t k = 0; k < inputs.size(); ++k) {
        const std::vector<std::string> problems =
            layouttest::RunPipelinesOnBytes(inputs[k].data(), inputs[k].size());
        EXPECT_TRUE(problems.empty()) << "input " << k << Join(problems);
    }
}

}  // namespace
