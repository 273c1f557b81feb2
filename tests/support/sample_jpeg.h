#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// A real 2 x 2 baseline JPEG file (red, green / blue, white).
const std::vector<uint8_t>& SampleJpeg();

}  // namespace testkit
