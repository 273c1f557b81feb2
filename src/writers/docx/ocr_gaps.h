#pragma once

// Word gaps of OCR lines: the words carry only their boxes, so the blanks between them, the
// line's height and how much its text must be narrowed are measured with the job's text measure.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/docx/docx_links.h"

// The runs of one line: a run of blanks or a tab (its stop measured from `left`) between words,
// the page bookmark before the first word when asked. A word whose font cannot be measured gets
// a font that can, in the page model too.
std::wstring WriteOcrLineRuns(nsPDFData::CTextLine& line, float left, float right,
                              bool pageBookmark, int n, DocxLinks& links,
                              std::vector<int32_t>& tabStops);

// The character scale (1..100 percent) that fits the line's measured text into its room: its
// width and 80 percent of the free space up to `right`. Empty when a measure fails.
std::optional<int32_t> ComputeLineScale(nsPDFData::CTextLine& line, float right);

// The tallest measured word of the line (a table's own height); -1 when nothing was measured.
float MeasureLineHeight(nsPDFData::CTextLine& line);

// The largest font size of the line's words; -1 without words.
float MaxFontSize(const nsPDFData::CTextLine& line);

// The page bookmark "PageMark<n>" as it stands inside a paragraph.
std::wstring PageBookmark(int n);
