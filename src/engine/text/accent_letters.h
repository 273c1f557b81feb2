#pragma once

// Accents a typesetter draws as glyphs of their own over or under a letter (TeX's \' and \c,
// or a combining mark placed by a shaping engine), and the precomposed Latin letter the two
// make together (Unicode's canonical composition).

#include <cstdint>

// The combining mark of a spacing accent (´ ` ¨ ˆ ˜ ¯ ˘ ˇ ˙ ˚ ¸ ˛ ˝, and ^ ~ where a TeX text
// font codes ˆ ˜) or of a combining mark of those thirteen; 0 for any other character.
int32_t AccentMark(int32_t c);

// A combining mark itself (it belongs to the letter before it), not a spacing accent.
bool IsCombiningMark(int32_t c);

// The precomposed letter of Latin `letter` (A-Z, a-z, dotless i and j) with `accent` (a
// spacing accent or its combining mark); 0 when Unicode has none.
int32_t ComposedLetter(int32_t letter, int32_t accent);
