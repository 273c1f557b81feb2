#pragma once

// Whether a big initial (a drop capital) and the text set beside it are one word of the page.

#include "model/text_items.h"

namespace nsPDFData {

// A letter of the alphabets that set drop capitals (Latin with its accented letters, Greek,
// Cyrillic), whatever the program's locale: "É" is as much a letter as "E".
bool IsInitialLetter(wchar_t c);

// The initial is the first letter of `rest`'s word: the rest opens with a letter and the page
// put no blank before it ("O" "nce", and "T" "HIS" in capitals as some journals set it). A blank
// drawn before the rest makes the initial a word of its own ("A" " big").
bool InitialStartsWord(const CTextWord& initial, const CTextWord& rest);

}  // namespace nsPDFData
