#pragma once

// Raised and lowered text: an exponent, a subscript or a footnote mark is set in a smaller size
// on a baseline of its own, a clear part of its line's size above or below the line's. Writers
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

// Sets the raise of each word of the line against the baseline of its largest words.
void MarkLineScripts(CTextLine& line);

}  // namespace nsPDFData
