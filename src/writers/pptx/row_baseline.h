#pragma once

// Where a presentation reader sets the baseline of a line of exact height, and the height that
// puts it where the page has it. LibreOffice gives an exact line's surplus or shortfall to the
// part above the baseline: the baseline stands the line's depth above its bottom, the depth of
// the run that reaches lowest, a raised or lowered run counted at the size it is written in.

#include <vector>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"

// The page's baseline of the words (a script's less its raise), when they agree on it within a
// point; NaN otherwise.
float RowPageBaseline(const std::vector<const nsPDFData::CTextWord*>& words);

// How far below the baseline the reader sets the words' lowest run; NaN where a word cannot be
// measured.
float RowReaderDepth(const SlideContext& slide,
                     const std::vector<const nsPDFData::CTextWord*>& words);
