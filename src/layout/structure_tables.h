#pragma once

// Shared pieces of the text-structure table builders.

#include "model/text_items.h"

namespace nsPDFData {

// Marks every word of the line as taken into a table cell (order key -1).
void MarkLineWordsTaken(CTextLine& line);

}  // namespace nsPDFData
