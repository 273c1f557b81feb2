#pragma once

// A display formula of built-up fractions: its numerators, its line and its denominators stand
// on baselines of their own, in the formula's size. The page draws it piece by piece (a
// denominator, the sign after the fraction, the next numerator), and each line read from the
// pen runs across those baselines: set from such pieces, the formula's line took the height
// and the baseline of a piece, and its words stood several points off the page's.

#include "model/text_items.h"

namespace nsPDFData {

// Sets the words of each formula's collected lines that cut across its baselines, with the
// lines standing on those baselines beside them, again as one line per baseline, each a block
// of its own as collected lines are. Lines on one baseline, and lines whose words of one size
// stand no half a size apart over one another, stay as they are.
void SplitFormulaRows(CTextPage& page);

}  // namespace nsPDFData
