#include "zip/deflate_coder.h"

#include <algorithm>
#include <memory>

#include "zip/deflate_block_coder.h"
#include "zip/lz_window.h"

namespace {

struct LevelConfig {
    MatchLimits limits;
    unsigned maxLazy;  // no search after a match this long (greedy levels: no re-hash)
};

constexpr LevelConfig kLevels[] = {
    {{4, 8, 4}, 4},    {{4, 16, 8}, 5},     {{4, 32, 32}, 6},    {{4, 16, 16}, 4},
    {{8, 32, 32}, 16}, {{8, 128, 128}, 16}, {{8, 128, 256}, 32}, {{32, 258, 1024}, 128},
};

class CDeflater {
public:
    CDeflater(int level, const DeflateReadFn& read, const DeflateWriteFn& write, std::string& error)
        : config_(kLevels[level - 1]),
          error_(error),
          out_(write),
          blocks_(out_, level, error),
          window_(config_.limits, read, error) {}

    void Run(bool lazy) {
        window_.Start();
        if (lazy)
            CompressLazy();
        else
            CompressGreedy();
        if (!out_.Finish() && error_.empty()) error_ = "write error";
    }

private:
    long BlockInput() const { return static_cast<long>(window_.position) - window_.blockStart; }
    void Flush(bool last) {
        const uint8_t* input =
            window_.blockStart >= 0 ? window_.Data() + window_.blockStart : nullptr;
        blocks_.FlushBlock(input, BlockInput(), last);
        window_.blockStart = window_.position;
    }
    // Inserts the positions after `from` that a match of `length` covers.
    void InsertCovered(unsigned from, unsigned length) {
        for (unsigned pos = from + 1; pos < from + length; ++pos) window_.Insert(pos);
    }
    void CompressLazy();
    void CompressGreedy();

    const LevelConfig config_;
    std::string& error_;
    CBitWriter out_;
    CDeflateBlockCoder blocks_;
    CLzWindow window_;
};

// Lazy evaluation: a match is only taken when the match at the next position is not longer;
// otherwise the byte before goes out as a literal and the new match waits in turn.
// Both loops stop early once the output failed: the stream is lost anyway.
void CDeflater::CompressLazy() {
    CLzWindow& w = window_;
    unsigned matchLength = kMinMatch - 1;
    bool matchAvailable = false;
    while (w.lookahead != 0 && !out_.Failed()) {
        const unsigned candidate = w.Insert(w.position);
        const unsigned prevLength = matchLength;
        const unsigned prevMatch = w.matchStart;
        matchLength = kMinMatch - 1;
        if (candidate != 0 && prevLength < config_.maxLazy &&
            w.position - candidate <= kMaxDistance) {
            matchLength = std::min(w.LongestMatch(candidate, prevLength), w.lookahead);
            if (matchLength == kMinMatch && w.position - w.matchStart > kTooFar) --matchLength;
        }
        if (prevLength >= kMinMatch && matchLength <= prevLength) {
            const unsigned start = w.position - 1;
            bool flush = blocks_.TallyMatch(start - prevMatch, prevLength, BlockInput());
            // The first two positions of the match are in their chains already.
            InsertCovered(w.position, prevLength - 1);
            w.lookahead -= prevLength - 1;
            w.position = start + prevLength;
            matchAvailable = false;
            matchLength = kMinMatch - 1;
            if (flush) Flush(false);
        } else {
            if (matchAvailable && blocks_.TallyLiteral(w.At(w.position - 1), BlockInput()))
                Flush(false);
            matchAvailable = true;
            ++w.position;
            --w.lookahead;
        }
        w.Refill();
    }
    if (matchAvailable) blocks_.TallyLiteral(w.At(w.position - 1), BlockInput());
    Flush(true);
}

// Greedy matching of the fast levels: every match found is taken at once.
void CDeflater::CompressGreedy() {
    CLzWindow& w = window_;
    unsigned matchLength = 0;
    while (w.lookahead != 0 && !out_.Failed()) {
        const unsigned candidate = w.Insert(w.position);
        if (candidate != 0 && w.position - candidate <= kMaxDistance)
            matchLength = std::min(w.LongestMatch(candidate, kMinMatch - 1), w.lookahead);
        bool flush;
        if (matchLength >= kMinMatch) {
            flush = blocks_.TallyMatch(w.position - w.matchStart, matchLength, BlockInput());
            if (matchLength <= config_.maxLazy) InsertCovered(w.position, matchLength);
            w.lookahead -= matchLength;
            w.position += matchLength;
            if (matchLength > config_.maxLazy) w.RehashAt(w.position);
            matchLength = 0;
        } else {
            flush = blocks_.TallyLiteral(w.At(w.position), BlockInput());
            --w.lookahead;
            ++w.position;
        }
        if (flush) Flush(false);
        w.Refill();
    }
    Flush(true);
}

}  // namespace

std::string DeflateCompress(int level, const DeflateReadFn& read, const DeflateWriteFn& write) {
    if (level < 1 || level > 8) return "bad pack level";
    std::string error;
    auto deflater = std::make_unique<CDeflater>(level, read, write, error);
    deflater->Run(level > 3);
    return error;
}

uint16_t DeflateLevelFlags(int level) {
    if (level <= 2) return 4;
    if (level >= 8) return 2;
    return 0;
}
