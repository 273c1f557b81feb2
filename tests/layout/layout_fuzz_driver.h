#pragma once

// Runs every layout pipeline over random pages and checks the result: shared by the seeded
// invariant test, its replays and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "random_page.h"

namespace layouttest {

// Builds the page from the entropy (same decisions for every pipeline), runs the decoration and
// grouping passes when it has graphics, then each pipeline, and returns the problems found.
std::vector<std::string> RunPipelinesOnSeed(uint32_t seed, const PageOptions& options);
std::vector<std::string> RunPipelinesOnBytes(const uint8_t* data, size_t size);

}  // namespace layouttest
