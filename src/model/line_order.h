#pragma once

// The reading order of a line's words: left to right, but a stack (an index above and one
// below a letter, a fraction's numerator over its denominator) is read one part whole after
// the other from the top down, where left to right would take their letters in turns ("B"
// with "1,2" over "1,39" reads "B1,21,39", not "B11,,239"; a fraction 1 over 4 not "41").

#include <list>

#include "model/text_items.h"

namespace nsPDFData {

// Orders a line's words (`children`) for reading; words without scripts stay in left-to-right
// order, and a list already read that way is left as it is.
void OrderLineWords(std::list<CTextBase*>& children);

}  // namespace nsPDFData
