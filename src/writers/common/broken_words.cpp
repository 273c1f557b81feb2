#include "writers/common/broken_words.h"

#include <utility>

void CBrokenWords::NoteText(const std::wstring& text) {
    size_t k = 0;
    while (k < text.size()) {
        if (!IsWordCharacter(text[k])) {
            ++k;
            continue;
        }
        const size_t start = k;
        while (k < text.size() && IsWordCharacter(text[k])) ++k;
        words_.insert(FoldWord(text.substr(start, k - start)));
    }
}

void CBrokenWords::NoteHyphen(WrittenHyphen hyphen) {
    hyphens_.push_back(std::move(hyphen));
}

std::vector<WrittenHyphen> CBrokenWords::HyphensToDrop() const {
    std::vector<WrittenHyphen> drop;
    for (const WrittenHyphen& hyphen : hyphens_) {
        if (words_.count(hyphen.word) > 0) drop.push_back(hyphen);
    }
    return drop;
}

void CBrokenWords::Clear() {
    words_.clear();
    hyphens_.clear();
}
