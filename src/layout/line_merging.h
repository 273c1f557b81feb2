#pragma once

// Joining the pieces of one visual line that the PDF drew separately, and dropping text that was
// drawn twice.

#include <cstdint>
#include <vector>

#include "model/text_items.h"

namespace nsPDFData {

// Merges Q's words into P: words of both that overlap the lines' common region are de-duplicated
// (a word whose text the overlapping word contains is dropped; slivers sharing a boundary
// character are trimmed). Returns false, with every word and both lines exactly as they were,
// when two overlapping words have unrelated texts or either line is a table. On success Q holds
// no words, P's words run left to right and P's box is recomputed. Dropped words belong to
// neither line; they get `mark` as order key when it is negative and are appended to `dropped`
// when given (the caller then owns them). Never destroys a word.
bool MergeLineWords(CTextLine& p, CTextLine& q, int32_t mark,
                    std::vector<CTextWord*>* dropped = nullptr);

// MergeLineWords for lines that own their words: the dropped duplicates are destroyed.
bool MergeOwnedLineWords(CTextLine& p, CTextLine& q);

// True when one block's first-line text contains the other's: which = 0 when B's text lies in
// A's, which = 1 when A's lies in B's. False when either first line is a table or missing.
bool FindContainedLine(int& which, CTextLine& blockB, CTextLine& blockA);

// MergeLineWords on the first lines of the two blocks; on success the first line's boxes are
// copied to the first paragraph and the block of each side.
bool MergeFirstLines(CTextLine& blockA, CTextLine& blockB, int32_t mark,
                     std::vector<CTextWord*>* dropped = nullptr);

// The first pipeline step over the collected one-line blocks: joins runs of one line, drops
// duplicates and takes big initials and oversized pieces out as text boxes.
void MergeOverlappingLines(CTextPage& page);

// The same for plain text: a big initial joins the line it begins instead of becoming a text
// box, which plain text would write after the page's text.
void MergeOverlappingLinesJoiningInitials(CTextPage& page);

// The same for reflowed output: one-line blocks in one font that share a band get one height,
// and a big initial joins the text that follows it instead of becoming a text box.
void MergeOverlappingLinesForReflow(CTextPage& page);

// When each block holds a single line in one font, both in the same font and size (within 0.1),
// the taller block with its paragraph, line and words takes the shorter one's y and height.
void AlignSameFontLines(CTextLine& blockA, CTextLine& blockB);

}  // namespace nsPDFData
