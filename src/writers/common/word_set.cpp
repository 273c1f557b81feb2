/*
 * Keeps words in an open-addressing hash table with linear probing. Insert and Contains hash the
 * word and let Find walk on from the slot the low bits name; a slot with a zero tag means the word
 * is absent. Insert calls Grow before Find, so the table exists and keeps free slots.
 */
#include "writers/common/word_set.h"

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 1024;

}  // namespace

uint64_t CWordSet::Hash(const wchar_t* word, size_t length) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t k = 0; k < length; ++k)
        hash = (hash ^ static_cast<uint32_t>(word[k])) * 0x100000001b3ull;
    // Mixed so that the slot, taken from the low bits, depends on every character.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 32);
}

// Needs a table with a free slot, since the loop ends only there or at a match. Characters are
// compared last, so words whose tags collide stay apart.
size_t CWordSet::Find(uint64_t hash, const wchar_t* word, size_t length) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.tag == 0) return at;
        if (slot.tag == tag && slot.length == length &&
            std::equal(word, word + length, chars_.data() + slot.start))
            return at;
    }
}

void CWordSet::Grow() {
    std::vector<Slot> old(std::max(kFirstSlots, 2 * slots_.size()));
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.tag == 0) continue;
        // The old entries are all different words, so a free slot is sought without comparing.
        size_t at = slot.low & mask;
        while (slots_[at].tag != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void CWordSet::Insert(const wchar_t* word, size_t length) {
    if (length > UINT32_MAX || chars_.size() + length > UINT32_MAX) return;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint64_t hash = Hash(word, length);
    Slot& slot = slots_[Find(hash, word, length)];
    if (slot.tag != 0) return;
    slot = {Tag(hash), static_cast<uint32_t>(hash), static_cast<uint32_t>(length),
            static_cast<uint32_t>(chars_.size())};
    chars_.insert(chars_.end(), word, word + length);
    ++count_;
}

bool CWordSet::Contains(const std::wstring& word) const {
    // Before the first Insert there are no slots, and Find must not run on an empty table.
    if (count_ == 0 || word.size() > UINT32_MAX) return false;
    return slots_[Find(Hash(word.data(), word.size()), word.data(), word.size())].tag != 0;
}

void CWordSet::Clear() {
    chars_.clear();
    slots_.clear();
    count_ = 0;
}
