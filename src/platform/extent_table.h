#pragma once

// The extents of texts measured so far, by text, family, size and style. A page's words are
// measured again and again while it is laid out: a lookup hashes the text once, and compares
// characters only with an entry of the same hash. The table starts afresh once it holds
// `capacity` texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CExtentTable {
public:
    using Extent = std::pair<float, float>;  // width and line height

    explicit CExtentTable(size_t capacity) : capacity_(capacity) {}

    // The kept extent, or null.
    const Extent* Find(const std::wstring& text, const std::wstring& family, uint32_t sizeBits,
                       bool bold, bool italic);
    // Keeps the extent of a text not kept yet.
    void Add(const std::wstring& text, const std::wstring& family, uint32_t sizeBits, bool bold,
             bool italic, Extent extent);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t hash;
        size_t textStart;  // in chars_
        uint32_t textLength;
        uint32_t family;
        uint32_t sizeBits;
        bool bold;
        bool italic;
        Extent extent;
    };

    // The family's number, made when `make` is set; UINT32_MAX for a family not numbered.
    uint32_t FamilyNumber(const std::wstring& family, bool make);
    static uint64_t Hash(const std::wstring& text, uint32_t family, uint32_t sizeBits, bool bold,
                         bool italic);
    // The slot of the entry, or the free slot where it would go.
    size_t SlotOf(uint64_t hash, const std::wstring& text, uint32_t family, uint32_t sizeBits,
                  bool bold, bool italic) const;
    void Grow();
    void Clear();

    size_t capacity_;
    std::unordered_map<std::wstring, uint32_t> families_;
    // The family asked last: words of one font come one after another.
    std::wstring lastFamily_;
    uint32_t lastNumber_ = UINT32_MAX;
    std::vector<wchar_t> chars_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;  // entry number + 1, 0 for free; a power of two, half used
};
