#pragma once

// Words of a converted page read as the writers read them (the model's page walk), and word
// lists to compare them with. Header-only, for the page conversion tests.

#include <string>
#include <vector>

#include "model/page_model.h"
#include "model/page_walk.h"

namespace page_walk {

// Every word of the page in reading order; table cells are read cell by cell.
inline std::vector<const nsPDFData::CTextWord*> ReadingOrderWords(
    const nsPDFData::CTextPage& page) {
    std::vector<const nsPDFData::CTextWord*> words;
    nsPDFData::ForEachWord(page, [&](const nsPDFData::CTextWord& word) { words.push_back(&word); });
    return words;
}

inline std::vector<std::wstring> Texts(const std::vector<const nsPDFData::CTextWord*>& words) {
    std::vector<std::wstring> texts;
    for (const nsPDFData::CTextWord* word : words) texts.push_back(word->text);
    return texts;
}

// The words of a text split at spaces.
inline std::vector<std::wstring> SplitWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text + L" ") {
        if (c != L' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace page_walk
