#pragma once

// The paragraph pass: joins lines that overlap almost completely, takes colliding tables and
// oversized lines out as text boxes, and stacks runs of lines that still overlap.

#include <vector>

#include "model/measure_text.h"
#include "model/text_items.h"

namespace nsPDFData {

// The overlap pass, then the stacking pass, on every paragraph of every block; then each
// block's box is recomputed.
void BuildParagraphs(CTextPage& page);

// The same for reflowed output: overlapping lines are always joined (no text boxes) and runs
// are stacked without regard to tables.
void BuildReflowParagraphs(CTextPage& page);

// How a run of touching lines is stacked: evenly, or keeping the page's pitch where the lines
// tell their baselines (reflowed output, which keeps no place, parts paragraphs at gaps the
// even run does not show).
enum class RunPitch { kEven, kPageBaselines };

// Lays the run's lines and tables out one under another between top and bottom, in proportion
// to their measured text heights; with kPageBaselines, lines of one height whose words tell the
// page's baselines stand as far above them as their text reaches. An entry may stand in the run
// twice.
void StackLines(const std::vector<CTextBase*>& run, float top, float bottom, MeasureTextFn measure,
                RunPitch pitch);

// The page y of the baseline the line's text stands on (not its scripts'); NaN where no word
// tells it or the item is no line.
float LineTextBaseline(const CTextBase& item);

// Moves each word down by `shift`, gives it its measured height times `scale`, and keeps its
// bottom above `limit`.
void ShiftLineWords(CTextLine& line, float shift, float scale, float limit);

// A table's box height; otherwise the largest measured word height, -1 without words. Words
// may be left with their widths unmeasured (see MeasureWordHeight).
float LineTextHeight(CTextBase& item, MeasureTextFn measure);

// As LineTextHeight, without the reach of the line's scripts.
float LineBodyHeight(CTextBase& item, MeasureTextFn measure);

}  // namespace nsPDFData
