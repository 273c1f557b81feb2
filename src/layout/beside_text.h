#pragma once

// Marks drawn beside text (a square answer box before its answer, a bullet drawn as a path):
// tied to the flow paragraph of the line they stand beside, so that a writer places them from
// that paragraph rather than from the page, and they keep their line when a reader lays the
// text out a little taller or shorter than the page.

#include "model/text_items.h"

namespace nsPDFData {

// Marks groups of touching small paths (touching no larger one) between 0.3 and two line
// heights wide and high whose middle lies in a line's height, next to one of its words; records
// them in the line's layout group
// (`besideGraphics`) and sets their `besideText`. Runs on a laid-out flowing page.
void AnchorMarksBesideText(CTextPage& page);

}  // namespace nsPDFData
