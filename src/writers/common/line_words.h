#pragma once

// The words of a text line, for the writers that lay out a line word by word.

#include <vector>

#include "model/text_items.h"

// The words of a line, in order.
std::vector<const nsPDFData::CTextWord*> LineWords(const nsPDFData::CTextLine& line);
