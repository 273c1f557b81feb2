#pragma once

// Pieces of a row that reach over two pieces of another row.

#include <vector>

#include "writers/xlsx/cell_model.h"

namespace nsPDFData {

// A piece of a row with others that overlaps two neighbouring pieces of another row by more
// than a point each stands where two columns meet (a long cell of one row over the columns of
// the next): it must neither start a column nor widen one while the columns form, or the
// columns it reaches over merge and their values change places. Pieces must have their rows.
// One entry per piece of the group, 1 for such a piece; O(n log n) in the group's size.
std::vector<char> MarkSpanningPieces(const std::vector<CSortCell>& group);

}  // namespace nsPDFData
