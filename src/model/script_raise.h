#pragma once

// Raised and lowered text: an exponent, a subscript or a footnote mark is set in a smaller size
// on a baseline of its own, a clear part of its base's size above or below the base's. Writers
// keep that offset; the line builders keep such a word in the line it was raised from.

#include "model/text_items.h"

namespace nsPDFData {

// How far a word of `size` whose baseline stands at page y `baseline` is raised (+) or lowered
// (-) as a script of a line of `lineSize` set on `lineBaseline`, in points; 0 where it is no
// script of that line (as large, too small, too near the baseline or too far from it, or a
// baseline unknown).
float ScriptRaise(float size, float baseline, float lineSize, float lineBaseline);

// `word` stands as a script of `base` (see ScriptRaise), the word beside it.
bool IsScriptOf(const CTextWord& word, const CTextWord& base);

// The smaller of the two words stands under the larger one's baseline further than any
// script is lowered, in a smaller size: a limit set under a display operator, or a line of
// smaller text below, which a line's next word does not continue.
bool StandsUnderAsLine(const CTextWord& a, const CTextWord& b);

// The baseline a line's text stands on and the size of that text: of the baselines its words
// share, the one holding the largest text among those that hold a fair part of the line's
// text. A lone larger glyph (an icon, a big operator, a drop capital) or the parts of a
// built-up fraction do not make the baseline. Size 0 where no word knows its baseline.
struct LineBaseline {
    float size = 0;
    float baseline = 0;
};
LineBaseline TextBaselineOf(const CTextLine& line);

// The text of one line is set in a smaller size than the other's and its baseline stands over
// the other's further than any script is raised, or under it further than a limit is dropped:
// a label set over an arrow between two letters of the line, clear of them, is a line of its
// own however near its box comes to the line's.
bool StandsApartAsLine(const CTextLine& a, const CTextLine& b);

// The same whatever the two texts' sizes: lines of one size whose baselines stand that far
// apart (a page number set under the line beside it) are two lines, not a line and its script.
bool StandsOnBaselineOfItsOwn(const CTextLine& a, const CTextLine& b);

// Sets the raise of each word of the line: a word on the line's text baseline stands on it,
// unless it is the script of a larger word off that baseline it touches (an exponent or a
// subscript holding more of the line than its base), and so does a word beside a word of its
// own size there (a code sign drawn off the baseline); a smaller word beside a larger one it
// touches (before it, or after it for a leading script) is raised or lowered by its offset
// from that word's baseline, on top of that word's own raise, unless it stands level with it
// or beside a word of its size on it; any other smaller word that touches a word by its offset
// from the line's text baseline, down to half an em under a word of its size over that
// baseline (a fraction's denominator). A word a blank or more from the words on both sides (a
// number drawn in a disc) stands flat.
void MarkLineScripts(CTextLine& line);

// Raises the words of a line joined from others that stood flat on a line of their own but
// touch a larger word of the joined line off their baseline: the index drawn back under its
// base's end, which opened a line of its own. A word before a larger glyph that reaches well
// into that glyph's box (a list number drawn inside a box glyph) is no script of it. Two
// words of one size, one over the line's text baseline and one under it (a stack that opened a
// line of its own), are raised and lowered from that baseline. Words already raised, words on
// the line's text baseline and other words that touch no base keep their raise.
void MarkJoinedScripts(CTextLine& line);

}  // namespace nsPDFData
