#include "writers/common/broken_words.h"

#include <utility>

void CBrokenWords::NoteText(const std::wstring& text) {
    // Most words of a document come again and again: the folded word is built in one buffer
    // and copied into the set only the first time.
    size_t k = 0;
    while (k < text.size()) {
        if (!IsWordCharacter(text[k])) {
            ++k;
            continue;
        }
        folded_.clear();
        while (k < text.size() && IsWordCharacter(text[k]))
            folded_.push_back(FoldCharacter(text[k++]));
        if (words_.find(folded_) == words_.end()) words_.insert(folded_);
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
