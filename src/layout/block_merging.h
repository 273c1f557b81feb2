#pragma once

// Tables into blocks, and the merging of blocks that share a band of the page and of paragraphs
// that overlap horizontally.

#include "model/text_items.h"

namespace nsPDFData {

// Wraps the table of each detected area into a new block (block, paragraph, table) at the end
// of the page's items, levelling its font sizes first on OCR pages, and empties the page's
// table-area list. The table moves out of its area into the block; the emptied area records,
// which the page owns, are destroyed.
void InsertTablesIntoBlocks(CTextPage& page, bool ocr);

// Whether a small label set over or under a line, between two of its words (an arrow's), stays
// a block of its own where the two only touch. Placed output keeps it at its own height; read
// output keeps it in the line it labels.
enum class LabelLines { kApart, kInLine };

// Merges blocks that overlap vertically by more than one point.
void MergeOverlappingBlocks(CTextPage& page, LabelLines labels = LabelLines::kApart);

// Merges the block's paragraphs that overlap horizontally, until the job's `stop` is raised.
void MergeBlockLines(CTextLine& block, const StopToken& stop = StopToken());

// The same, and also paragraphs side by side on one band less than 4 points apart.
void MergeReflowParagraphs(CTextLine& block, const StopToken& stop = StopToken());

}  // namespace nsPDFData
