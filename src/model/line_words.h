#pragma once

// The words of a text line, for code that works on a line word by word.

#include <vector>

#include "model/text_items.h"

namespace nsPDFData {

// The words of a line, in order.
std::vector<const CTextWord*> LineWords(const CTextLine& line);
std::vector<CTextWord*> LineWords(CTextLine& line);

}  // namespace nsPDFData
