#pragma once

namespace nsPDFData {

// A pen jump along the text longer than this many font sizes stands for a blank.
constexpr float kBlankGapEm = 0.15f;

}  // namespace nsPDFData
