#pragma once

// Font-size levelling of OCR pages: one size per table, and one size per run of lines of similar
// size in a paragraph.

#include <cstdint>
#include <list>
#include <map>

#include "model/text_items.h"

namespace nsPDFData {

// Truncated font size to number of words.
using SizeHistogram = std::map<int32_t, int32_t>;

// The key with the highest count; ties go to the smallest key; 0 when empty.
int32_t MostFrequentSize(const SizeHistogram& histogram);

// The most frequent truncated font size of the line's words; 0 without words.
int32_t DominantFontSize(const CTextLine& line);

void SetWordsFontSize(CTextBase& line, int32_t size);

// SetWordsFontSize on the members from `first` up to, not including, `end`; on `first` alone
// when the two are equal and `first` is a member.
void SetLineFontSize(CTextLine& paragraph, std::list<CTextBase*>::iterator first,
                     std::list<CTextBase*>::iterator end, int32_t size);

// Every word of every cell gets the table's most frequent size.
void NormaliseTableFontSize(CLogicTable& table);

// Levels the sizes of runs of similar lines in every paragraph of the page.
void LevelParagraphFontSizes(CTextPage& page);

}  // namespace nsPDFData
