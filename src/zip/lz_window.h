#pragma once
// First half of the deflate coder: the sliding input window with its hash chains and the
// longest-match search over them.

#include <cstdint>
#include <memory>
#include <string>

#include "zip/deflate_stream.h"

constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 258;
constexpr unsigned kWindowSize = 0x8000;
// Lookahead kept while input remains: a longest match plus the next match's start.
constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;
constexpr unsigned kMaxDistance = kWindowSize - kMinLookahead;
// A match of the minimum length further back than this costs more than its literals.
constexpr unsigned kTooFar = 4096;

struct MatchLimits {
    unsigned goodLength;  // chains are searched a quarter as far after a match this long
    unsigned niceLength;  // a match this long ends the search
    unsigned maxChain;    // chain steps searched at most
};

// Two 32 KiB halves of input; positions are offsets into it. When the position passes the
// upper half's limit, the upper half moves down and every position with it.
class CLzWindow {
public:
    CLzWindow(const MatchLimits& limits, const DeflateReadFn& read, std::string& error);

    // Reads the first 64 KiB (and more while the lookahead is short).
    void Start();

    // Adds `pos` to its hash chain when three input bytes start there; returns the previous
    // head of that chain, or 0 (no candidate).
    unsigned Insert(unsigned pos) { return pos + kMinMatch <= InputEnd() ? InsertString(pos) : 0; }

    // Adds the positions in [from, to) where three input bytes start, as Insert would one by
    // one: the positions a match covers. The hash and the arrays stay in registers throughout.
    void InsertRun(unsigned from, unsigned to);

    // Restarts the rolling hash at `pos`, skipping what lies between.
    void RehashAt(unsigned pos) {
        hash_ = window_[pos];
        UpdateHash(window_[pos + 1]);
    }

    // The longest match at the position that beats `prevLength`, searched from the chain
    // position `candidate`; its start goes to matchStart. Gives prevLength when none beats it.
    unsigned LongestMatch(unsigned candidate, unsigned prevLength);

    // Reads more input while less than kMinLookahead bytes remain, sliding when needed.
    void Refill() {
        while (lookahead < kMinLookahead && !eof_) Fill();
    }

    // Whether Refill would read. It then asks for FillSize bytes at most, and one fill of that
    // many (or all that is left) leaves enough lookahead.
    bool NeedsInput() const { return lookahead < kMinLookahead && !eof_; }
    unsigned FillSize() const {
        return kWindowBytes - lookahead - position +
               (position >= kWindowSize + kMaxDistance ? kWindowSize : 0);
    }
    // What Start asks for at most.
    static constexpr unsigned kStartSize = 2 * kWindowSize;

    uint8_t At(unsigned pos) const { return window_[pos]; }
    const uint8_t* Data() const { return window_; }
    unsigned InputEnd() const { return position + lookahead; }

    unsigned position = 0;    // the position being coded
    unsigned lookahead = 0;   // input bytes from the position on
    unsigned matchStart = 0;  // start of the last match found
    long blockStart = 0;      // start of the current block; negative once slid out

private:
    static unsigned NextHash(unsigned hash, uint8_t c) {
        return ((hash << 5) ^ c) & (kHashSize - 1);
    }
    void UpdateHash(uint8_t c) { hash_ = NextHash(hash_, c); }
    // Puts `pos` in front of the chain `head` starts: its links are the head and the first three
    // links of the head's own.
    static void Chain(uint64_t* links, unsigned pos, unsigned head) {
        links[pos & (kWindowSize - 1)] = (links[head & (kWindowSize - 1)] << 16) | head;
    }
    unsigned InsertString(unsigned pos) {
        UpdateHash(window_[pos + kMinMatch - 1]);
        unsigned head = head_[hash_];
        Chain(links_, pos, head);
        head_[hash_] = static_cast<uint16_t>(pos);
        return head;
    }
    void Fill();
    void Slide();
    void ReadInput(unsigned size);
    void Fail(const char* text) {
        if (error_.empty()) error_ = text;
    }

    static constexpr unsigned kHashSize = 0x8000;
    static constexpr unsigned kWindowBytes = 2 * kWindowSize;
    // Both halves, and slack for the match search, which reads whole words past the match.
    static constexpr unsigned kWindowBuffer = 2 * kWindowSize + 512;

    // The window, the heads and the chains in one block: as separate heap blocks they could
    // land megabytes apart, and the chain walk then ran up to a fifth slower depending on where.
    struct Arrays {
        alignas(64) uint8_t window[kWindowBuffer];
        alignas(64) uint16_t head[kHashSize];  // latest position of each hash, 0 for none
        // By position, the next four earlier positions of its chain, nearest in the low 16 bits:
        // the search waits on one load for four candidates instead of one load for each. Only
        // links up to the chain's first 0 are ever read, and those were written in this stream,
        // so the block's links need no clearing. A slot is only read while the position it
        // names is within reach, and until then the links it copied are unchanged (slides move
        // every link alike).
        alignas(64) uint64_t links[kWindowSize];
    };

    // Gives the block back to its thread's spare: a package of thousands of parts packs each
    // with a window of its own, and a fresh quarter megabyte each time was mapped and cleared
    // anew (most of the time of such a package in the sanitizer build).
    struct ArraysReturn {
        void operator()(Arrays* arrays) const;
    };
    using ArraysBlock = std::unique_ptr<Arrays, ArraysReturn>;
    static std::unique_ptr<Arrays>& Spare();
    // The thread's spare block, or a new one, with its window and heads cleared.
    static ArraysBlock TakeArrays();

    const MatchLimits limits_;
    const DeflateReadFn& read_;
    std::string& error_;
    const ArraysBlock arrays_;
    uint8_t* const window_;
    uint16_t* const head_;
    uint64_t* const links_;
    unsigned hash_ = 0;
    bool eof_ = false;
};
