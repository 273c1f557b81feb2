#pragma once

// Reading a converted page the way the writers do: blocks top to bottom, their paragraphs
// left to right, the lines and tables of each paragraph, the words of each line; then the
// page's text boxes. Header-only, for the page conversion tests.

#include <functional>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace page_walk {

// Every word of the page in reading order; table cells are read cell by cell.
inline std::vector<const nsPDFData::CTextWord*> ReadingOrderWords(
    const nsPDFData::CTextPage& page) {
    using namespace nsPDFData;
    std::vector<const CTextWord*> words;
    std::function<void(const CTextBase*)> walk = [&](const CTextBase* item) {
        if (!item) return;
        if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
            words.push_back(word);
            return;
        }
        if (const auto* table = dynamic_cast<const CLogicTable*>(item)) {
            for (const LogicTableCell* cell : table->cells) walk(cell->content);
            return;
        }
        if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
            for (const CTextBase* child : line->children) walk(child);
            for (const CTextBase* member : line->members) walk(member);
        }
    };
    for (const CTextBase* item : page.items) walk(item);
    for (const PageTextBox* box : page.textBoxes) walk(box->item);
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
