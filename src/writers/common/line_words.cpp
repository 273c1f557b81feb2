/*
 * Filters a line's children down to its words; the pointers refer to the line's own items.
 */
#include "writers/common/line_words.h"

std::vector<const nsPDFData::CTextWord*> LineWords(const nsPDFData::CTextLine& line) {
    std::vector<const nsPDFData::CTextWord*> words;
    for (const nsPDFData::CTextBase* child : line.children)
        if (const nsPDFData::CTextWord* word = nsPDFData::AsWord(child)) words.push_back(word);
    return words;
}
