#pragma once

// Text set at a slant (a watermark across a page): its words are put back on a level line
// about the line's centre, so that a box turned by the same angle about that centre shows
// them where the page has them.

#include <cstdint>
#include <vector>

#include "model/page_model.h"

// An angle (degrees counter-clockwise) more than a few degrees off the level and upside down;
// quarter turns are told apart before.
bool IsSlantedTextAngle(int32_t angle);

// An angle (degrees counter-clockwise) within a few degrees of upside down. Such a line reads
// in its own direction: its words are turned back in place, as slanted ones are.
bool IsUpsideDownTextAngle(int32_t angle);

// Gives every word of `line` (and each of its characters) its box before the turn by `angle`,
// then the line the union of its words. `heights`: each word's glyph height (ascender to
// descender), its font size where missing.
void UnturnSlantedLine(nsPDFData::CTextLine& line, int32_t angle,
                       const std::vector<float>& heights);
