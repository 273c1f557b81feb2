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

}  // namespace

// The coder of one stream. It codes while its input suffices and waits for more where it would
// read less than it asks for, so that it codes the same however its input arrives.
class CDeflater {
public:
    CDeflater(int level, const DeflateReadFn& read, const DeflateWriteFn& write, std::string& error)
        : maxLazy_(kLevels[level - 1].maxLazy),
          lazy_(level > 3),
          error_(error),
          out_(write),
          blocks_(out_, level, error),
          window_(kLevels[level - 1].limits, read, error) {}

    // Codes on while `ready(n)` says n bytes can be read whole (or the input has ended); true
    // once the stream is finished.
    template <typename Ready>
    bool Resume(const Ready& ready) {
        CLzWindow& w = window_;
        if (!started_) {
            if (!ready(CLzWindow::kStartSize)) return false;
            w.Start();
            started_ = true;
        }
        for (;;) {
            if (w.NeedsInput()) {
                if (!ready(w.FillSize())) return false;
                w.Refill();
            }
            if (w.lookahead == 0 || out_.Failed()) break;
            if (lazy_)
                LazyStep();
            else
                GreedyStep();
        }
        if (lazy_ && matchAvailable_) blocks_.TallyLiteral(w.At(w.position - 1), BlockInput());
        Flush(true);
        if (!out_.Finish() && error_.empty()) error_ = "write error";
        return true;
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
        window_.InsertRun(from + 1, from + length);
    }
    void LazyStep();
    void GreedyStep();

    const unsigned maxLazy_;  // the level's
    const bool lazy_;
    std::string& error_;
    CBitWriter out_;
    CDeflateBlockCoder blocks_;
    CLzWindow window_;
    bool started_ = false;
    // Carried from step to step.
    unsigned matchLength_ = kMinMatch - 1;
    bool matchAvailable_ = false;
};

// Lazy evaluation: a match is only taken when the match at the next position is not longer;
// otherwise the byte before goes out as a literal and the new match waits in turn.
// Both kinds of step stop coming once the output failed: the stream is lost anyway.
void CDeflater::LazyStep() {
    CLzWindow& w = window_;
    const unsigned candidate = w.Insert(w.position);
    const unsigned prevLength = matchLength_;
    const unsigned prevMatch = w.matchStart;
    matchLength_ = kMinMatch - 1;
    if (candidate != 0 && prevLength < maxLazy_ && w.position - candidate <= kMaxDistance) {
        matchLength_ = std::min(w.LongestMatch(candidate, prevLength), w.lookahead);
        if (matchLength_ == kMinMatch && w.position - w.matchStart > kTooFar) --matchLength_;
    }
    if (prevLength >= kMinMatch && matchLength_ <= prevLength) {
        const unsigned start = w.position - 1;
        bool flush = blocks_.TallyMatch(start - prevMatch, prevLength, BlockInput());
        // The first two positions of the match are in their chains already.
        InsertCovered(w.position, prevLength - 1);
        w.lookahead -= prevLength - 1;
        w.position = start + prevLength;
        matchAvailable_ = false;
        matchLength_ = kMinMatch - 1;
        if (flush) Flush(false);
    } else {
        if (matchAvailable_ && blocks_.TallyLiteral(w.At(w.position - 1), BlockInput()))
            Flush(false);
        matchAvailable_ = true;
        ++w.position;
        --w.lookahead;
    }
}

// Greedy matching of the fast levels: every match found is taken at once.
void CDeflater::GreedyStep() {
    CLzWindow& w = window_;
    const unsigned candidate = w.Insert(w.position);
    unsigned matchLength = 0;
    if (candidate != 0 && w.position - candidate <= kMaxDistance)
        matchLength = std::min(w.LongestMatch(candidate, kMinMatch - 1), w.lookahead);
    bool flush;
    if (matchLength >= kMinMatch) {
        flush = blocks_.TallyMatch(w.position - w.matchStart, matchLength, BlockInput());
        if (matchLength <= maxLazy_) InsertCovered(w.position, matchLength);
        w.lookahead -= matchLength;
        w.position += matchLength;
        if (matchLength > maxLazy_) w.RehashAt(w.position);
    } else {
        flush = blocks_.TallyLiteral(w.At(w.position), BlockInput());
        --w.lookahead;
        ++w.position;
    }
    if (flush) Flush(false);
}

std::string DeflateCompress(int level, const DeflateReadFn& read, const DeflateWriteFn& write) {
    if (level < 1 || level > 8) return "bad pack level";
    std::string error;
    auto deflater = std::make_unique<CDeflater>(level, read, write, error);
    deflater->Resume([](unsigned) { return true; });
    return error;
}

CDeflateStream::CDeflateStream(int level, DeflateWriteFn write)
    : write_(std::move(write)),
      read_([this](uint8_t* buffer, size_t size) { return Take(buffer, size); }) {
    if (level < 1 || level > 8)
        error_ = "bad pack level";
    else
        deflater_ = std::make_unique<CDeflater>(level, read_, write_, error_);
}

CDeflateStream::~CDeflateStream() = default;

bool CDeflateStream::Write(const void* data, size_t size) {
    if (!deflater_ || ended_ || !error_.empty()) return false;
    // The coder reads what waits and then the piece where it lies (a page body is megabytes):
    // only what it leaves of the piece is copied, for the next write.
    piece_ = static_cast<const uint8_t*>(data);
    pieceSize_ = size;
    pieceTaken_ = 0;
    deflater_->Resume([this](unsigned wanted) { return Waiting() >= wanted; });
    if (taken_ == pending_.size()) {
        pending_.clear();
        taken_ = 0;
    } else if (taken_ >= pending_.size() / 2) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(taken_));
        taken_ = 0;
    }
    pending_.insert(pending_.end(), piece_ + pieceTaken_, piece_ + pieceSize_);
    piece_ = nullptr;
    pieceSize_ = 0;
    pieceTaken_ = 0;
    return error_.empty();
}

std::string CDeflateStream::Finish() {
    if (deflater_ && !ended_) {
        ended_ = true;
        deflater_->Resume([](unsigned) { return true; });
    }
    pending_.clear();
    pending_.shrink_to_fit();
    taken_ = 0;
    return error_;
}

long CDeflateStream::Take(uint8_t* buffer, size_t size) {
    const size_t waited = std::min(size, pending_.size() - taken_);
    std::copy_n(pending_.data() + taken_, waited, buffer);
    taken_ += waited;
    const size_t fresh = std::min(size - waited, pieceSize_ - pieceTaken_);
    if (fresh > 0) std::copy_n(piece_ + pieceTaken_, fresh, buffer + waited);
    pieceTaken_ += fresh;
    return static_cast<long>(waited + fresh);
}

uint16_t DeflateLevelFlags(int level) {
    if (level <= 2) return 4;
    if (level >= 8) return 2;
    return 0;
}
