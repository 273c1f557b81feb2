#pragma once

// A set of words that only grows: its words lie end to end in one buffer and the table holds
// their hashes and places. A document notes every word it shows, most of them many times; a
// set of strings allocated a node and a string for each and hashed each word twice over.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CWordSet {
public:
    // Adds the word unless it is there already.
    void Insert(const wchar_t* word, size_t length);
    bool Contains(const std::wstring& word) const;
    void Clear();

private:
    // Sixteen bytes, so that four share a cache line: the table outgrows the caches.
    struct Slot {
        uint32_t tag = 0;     // the hash's upper half, never 0; 0: free
        uint32_t low = 0;     // its lower half: a growth places the words without hashing them
        uint32_t length = 0;  // words longer than 4 G characters are not noted
        uint32_t start = 0;   // first character in chars_, which holds at most 4 G of them
    };

    static uint64_t Hash(const wchar_t* word, size_t length);
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1; }
    // The slot holding the word, or the free slot where it would go.
    size_t Find(uint64_t hash, const wchar_t* word, size_t length) const;
    void Grow();

    std::vector<wchar_t> chars_;
    std::vector<Slot> slots_;  // a power of two of them, at most half used
    size_t count_ = 0;
};
