#pragma once

// Where one output paragraph ends and the next begins among the lines of a laid-out paragraph:
// each run of lines that reads as one paragraph becomes a layout group.

#include "layout/flow_line_fitting.h"
#include "model/measure_text.h"
#include "model/text_items.h"

namespace nsPDFData {

// Replaces the paragraph's lines by layout groups of consecutive lines. rightBoundary is the x a
// line may run to; nextTop the y of what follows the paragraph, or -1 when nothing does.
void GroupFlowLines(MeasureTextFn measure, CTextLine& paragraph, float rightBoundary, float nextTop,
                    FittedFonts& fonts);

// A new layout group for the container: a copy (owning words as the container does) when the
// container is a copy.
CTextLine* NewLayoutGroup(const CTextLine& container);

}  // namespace nsPDFData
