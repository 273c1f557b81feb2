#include "writers/common/broken_words.h"

#include <algorithm>
#include <utility>

void CBrokenWords::NoteText(const std::wstring& text) {
    // Most words of a document come again and again: the folded word is built in one buffer
    // and copied into the set only the first time.
    const wchar_t* const chars = text.data();
    const size_t size = text.size();
    size_t k = 0;
    while (k < size) {
        if (!IsWordCharacter(chars[k])) {
            ++k;
            continue;
        }
        size_t end = k + 1;
        while (end < size && IsWordCharacter(chars[end])) ++end;
        folded_.resize(end - k);
        std::transform(chars + k, chars + end, folded_.begin(), FoldCharacter);
        words_.Insert(folded_.data(), folded_.size());
        k = end;
    }
}

void CBrokenWords::NoteHyphen(WrittenHyphen hyphen) {
    hyphens_.push_back(std::move(hyphen));
}

std::vector<WrittenHyphen> CBrokenWords::HyphensToDrop() const {
    std::vector<WrittenHyphen> drop;
    for (const WrittenHyphen& hyphen : hyphens_) {
        if (words_.Contains(hyphen.word)) drop.push_back(hyphen);
    }
    return drop;
}

void CBrokenWords::Clear() {
    words_.Clear();
    hyphens_.clear();
}
