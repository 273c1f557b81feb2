#pragma once

// A list's bullets and the items they mark: the layout may keep a bullet as a line of its own,
// yet the page reads "• Item" as one phrase.

#include <vector>

#include "writers/xlsx/piece_cuts.h"

namespace nsPDFData {

// Joins a line that is one list mark (•, ◦, ▪, ‣, ●, ○, ■, □, ∙) to the line on its row
// that starts no more than a word space after it: the mark's line is left without a line
// (to be dropped), the item's line gets the mark as its first word and `joined`.
void JoinListMarks(std::vector<LineCuts>& lines);

}  // namespace nsPDFData
