#pragma once

// How far a word processor's file raises a script for LibreOffice to raise it as far as the page
// does: LibreOffice keeps a run's raise as a share of its size and moves the letters by that
// share of the font's height, taller than its size (some 15 % for Times).

#include "model/text_items.h"

// The raise (+) or lowering (-) to write, in points.
float WrittenRaise(const nsPDFData::CTextWord& word);
