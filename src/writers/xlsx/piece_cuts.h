#pragma once

// Where the lines of a page are cut into cell pieces: at gaps wider than 0.8 of a word's font
// size, and also at narrower gaps the page shows to be column boundaries.

#include <vector>

#include "model/page_model.h"

namespace nsPDFData {

struct LineCuts {
    CTextLine* line = nullptr;
    std::vector<CTextWord*> words;  // empty when a child of the line is no word
    std::vector<char> cutBefore;    // one per word: a piece starts at this word (never the first)
    bool joined = false;            // words of another line joined to the line's own
};

// The line's words and the cuts before words more than 0.8 of their font size after the
// previous word's end.
LineCuts WideGapCuts(CTextLine& line);

// Adds cuts where the lines show columns closer than a wide gap, between two words that hold a
// letter or digit each:
// - a gap whose next word starts (or whose previous word ends) at the same x on the two rows
//   next to it, the gap staying clear there, between words of text (not leader dots): a column
//   boundary of rows set close together; a gap of the line's word spacing only where the rows
//   carrying the gap on show its other side elsewhere within the gap's pieces (not the same
//   words repeated row after row, nor a cell of another column), never after a word that those
//   rows repeat at its place ("The article", "The editorial"), and never inside a piece of
//   running text (six words of letters);
// - a word of a row already cut into cells that starts, after a gap other than a word space,
//   where a cell of a row above starts: the column's left edge a header or the rows above set.
// - a gap where two rows next to it set the piece's two sides as two cells of text, lined up
//   with its outer edges (a left-aligned interval against a right-aligned count);
// Never between the digit groups of one number ("15 455"), between words of a monospaced font
// (a listing, whatever font its line numbers take), or between two pieces of one text run less
// than half a blank apart (a word set in two pieces). A line whose blanks agree under a blank
// of its font (a tight heading) has them as its word space.
void AddColumnCuts(std::vector<LineCuts>& lines);

}  // namespace nsPDFData
