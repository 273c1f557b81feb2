#pragma once

// Structural checks of a laid-out page: the tree shape the writers expect, boxes that hold
// their children, and every word owned exactly once.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/text_items.h"

namespace layouttest {

struct InvariantOptions {
    // Every tag of `tags` must be found (no word may have been dropped as a duplicate).
    bool allWords = true;
    // Paragraphs and blocks may be empty (pipelines that do not clean up).
    bool allowEmpty = false;
    // Containers hold their children's boxes (off for pages with non-finite measures, whose
    // unions mean nothing).
    bool checkBoxes = true;
    // Detected tables may still wait in the page's table areas (reflowed pages keep them there).
    bool tableAreasStay = false;
};

// After flow analysis: every layout group of the page's paragraphs and text boxes has a line
// spacing rule, and its measures and its words' spacing are finite numbers.
std::vector<std::string> CheckFlowMeasures(const nsPDFData::CTextPage& page);

// The problems found; empty when the page is sound.
std::vector<std::string> CheckLaidOutPage(const nsPDFData::CTextPage& page,
                                          const std::set<int32_t>& tags,
                                          const InvariantOptions& options);

}  // namespace layouttest
