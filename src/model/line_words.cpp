/*
 * Collects the words among a line's children, with one template serving both the const and the
 * mutable overload.
 */
#include "model/line_words.h"

namespace nsPDFData {

namespace {

template <typename Word, typename Line>
std::vector<Word*> WordsOf(Line& line) {
    std::vector<Word*> words;
    // Children for which AsWord gives null are skipped, so fewer may be stored.
    words.reserve(line.children.size());
    for (auto* child : line.children)
        if (Word* word = AsWord(child)) words.push_back(word);
    return words;
}

}  // namespace

std::vector<const CTextWord*> LineWords(const CTextLine& line) {
    return WordsOf<const CTextWord>(line);
}

std::vector<CTextWord*> LineWords(CTextLine& line) {
    return WordsOf<CTextWord>(line);
}

}  // namespace nsPDFData
