#pragma once

// Where the marks drawn beside a paragraph's lines (see layout/beside_text.h) are placed from.

#include "model/text_items.h"

// The page height from which the group's marks are placed down (the marks' offsets are their
// page places less it). LibreOffice sets the baseline of an exact line taller than the text at
// four fifths of its height, lower than the page has it by four fifths of the difference, so
// the marks move down with it.
float BesideMarksTop(const nsPDFData::CTextLine& group);
