/*
 * Keeps measured extents in a hash table with linear probing. Slots hold entry numbers, entries
 * hold the key and extent, and the characters of all texts lie end to end in one array. Families
 * are replaced by small numbers, so a key compares one integer instead of a name. Add makes room
 * before it probes, which keeps free slots for every search to end on.
 */
#include "platform/extent_table.h"

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 1024;
constexpr uint32_t kNoFamily = UINT32_MAX;

}  // namespace

uint32_t CExtentTable::FamilyNumber(const std::wstring& family, bool make) {
    // An unknown family that is only looked up leaves this remembered pair as it was.
    if (lastNumber_ != kNoFamily && family == lastFamily_) return lastNumber_;
    uint32_t number = kNoFamily;
    const auto found = families_.find(family);
    if (found != families_.end()) {
        number = found->second;
    } else if (make) {
        number = static_cast<uint32_t>(families_.size());
        families_.emplace(family, number);
    }
    if (number != kNoFamily) {
        lastFamily_.assign(family);
        lastNumber_ = number;
    }
    return number;
}

uint64_t CExtentTable::Hash(const std::wstring& text, uint32_t family, uint32_t sizeBits, bool bold,
                            bool italic) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const wchar_t c : text) hash = (hash ^ static_cast<uint32_t>(c)) * 0x100000001b3ull;
    // Italic takes bit 0, bold bit 1, the size bits 2 to 33 and the family those from 34 up, so
    // they do not overlap.
    hash ^= (uint64_t{family} << 34) ^ (uint64_t{sizeBits} << 2) ^ (uint64_t{bold} << 1) ^
            uint64_t { italic };
    hash *= 0xbf58476d1ce4e5b9ull;
    // Brings high bits down, since the slot is picked from the low bits alone.
    return hash ^ (hash >> 31);
}

size_t CExtentTable::SlotOf(uint64_t hash, const std::wstring& text, uint32_t family,
                            uint32_t sizeBits, bool bold, bool italic) const {
    const size_t mask = slots_.size() - 1;
    // Ends only at a match or a free slot, so the slots must be neither empty nor full.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0) return at;
        const Entry& e = entries_[slot - 1];
        // The lengths are compared before the characters, which keeps std::equal within the stored
        // text.
        if (e.hash == hash && e.family == family && e.sizeBits == sizeBits && e.bold == bold &&
            e.italic == italic && e.textLength == text.size() &&
            std::equal(text.begin(), text.end(), chars_.data() + e.textStart))
            return at;
    }
}

const CExtentTable::Extent* CExtentTable::Find(const std::wstring& text, const std::wstring& family,
                                               uint32_t sizeBits, bool bold, bool italic) {
    // Without entries there may be no slots at all, and SlotOf needs some.
    if (entries_.empty() || text.size() > UINT32_MAX) return nullptr;
    const uint32_t number = FamilyNumber(family, false);
    if (number == kNoFamily) return nullptr;
    const uint64_t hash = Hash(text, number, sizeBits, bold, italic);
    const uint32_t slot = slots_[SlotOf(hash, text, number, sizeBits, bold, italic)];
    // Points into `entries_`: a later Add may move or clear it, so use it before then.
    return slot == 0 ? nullptr : &entries_[slot - 1].extent;
}

void CExtentTable::Add(const std::wstring& text, const std::wstring& family, uint32_t sizeBits,
                       bool bold, bool italic, Extent extent) {
    if (text.size() > UINT32_MAX) return;
    // Has to come before FamilyNumber, because clearing also forgets the family numbers.
    if (entries_.size() >= capacity_) Clear();
    // With 1024 slots the 512th entry still fits (2 * 512 = 1024); the 513th doubles them first.
    // Growing later would leave `slot` dangling.
    if (2 * (entries_.size() + 1) > slots_.size()) Grow();
    const uint32_t number = FamilyNumber(family, true);
    const uint64_t hash = Hash(text, number, sizeBits, bold, italic);
    uint32_t& slot = slots_[SlotOf(hash, text, number, sizeBits, bold, italic)];
    if (slot != 0) return;
    // The size of `chars_` before the append is where this text starts.
    entries_.push_back({hash, chars_.size(), static_cast<uint32_t>(text.size()), number, sizeBits,
                        bold, italic, extent});
    chars_.insert(chars_.end(), text.begin(), text.end());
    slot = static_cast<uint32_t>(entries_.size());
}

void CExtentTable::Grow() {
    // Doubling from 1024 keeps the count a power of two, as the masks require.
    std::vector<uint32_t> slots(std::max(kFirstSlots, 2 * slots_.size()), 0);
    const size_t mask = slots.size() - 1;
    for (size_t n = 0; n < entries_.size(); ++n) {
        // The kept hash saves reading the text again; entries are distinct, so the first free slot
        // will do.
        size_t at = entries_[n].hash & mask;
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = static_cast<uint32_t>(n + 1);
    }
    slots_.swap(slots);
}

void CExtentTable::Clear() {
    families_.clear();
    // Otherwise the remembered family would keep a number that `families_` may give to another.
    lastNumber_ = kNoFamily;
    chars_.clear();
    entries_.clear();
    slots_.clear();
}
