// libFuzzer target: bytes become a random page that runs through every layout pipeline.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "layout_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> problems = layouttest::RunPipelinesOnBytes(data, size);
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::abort();
    }
    return 0;
}
