#include "zip/lz_window.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the match search loads words");

namespace {

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Length of the common prefix of a and b, at most kMaxMatch.
inline unsigned CommonLength(const uint8_t* a, const uint8_t* b) {
    for (unsigned len = 0; len < kMaxMatch; len += 8) {
        if (uint64_t diff = Load64(a + len) ^ Load64(b + len)) {
            len += static_cast<unsigned>(__builtin_ctzll(diff)) >> 3;
            return std::min(len, kMaxMatch);
        }
    }
    return kMaxMatch;
}

}  // namespace

std::unique_ptr<CLzWindow::Arrays>& CLzWindow::Spare() {
    thread_local std::unique_ptr<Arrays> spare;
    return spare;
}

CLzWindow::ArraysBlock CLzWindow::TakeArrays() {
    std::unique_ptr<Arrays>& spare = Spare();
    ArraysBlock block(spare ? spare.release() : new Arrays);
    // The window's bytes past the input take part in the match search: they start as zeros.
    std::memset(block->window, 0, sizeof block->window);
    std::memset(block->head, 0, sizeof block->head);
    return block;
}

void CLzWindow::ArraysReturn::operator()(Arrays* arrays) const {
    std::unique_ptr<Arrays> block(arrays);
    std::unique_ptr<Arrays>& spare = Spare();
    if (!spare) spare = std::move(block);
}

CLzWindow::CLzWindow(const MatchLimits& limits, const DeflateReadFn& read, std::string& error)
    : limits_(limits),
      read_(read),
      error_(error),
      arrays_(TakeArrays()),
      window_(arrays_->window),
      head_(arrays_->head),
      links_(arrays_->links) {}

void CLzWindow::Start() {
    ReadInput(kWindowBytes);
    if (lookahead == 0) return;
    Refill();
    hash_ = 0;
    for (unsigned j = 0; j < kMinMatch - 1; ++j) UpdateHash(window_[j]);
}

// Reads until `size` bytes arrived or the input ended, so that the output does not depend
// on how the reader splits its input.
void CLzWindow::ReadInput(unsigned size) {
    uint8_t* at = window_ + position + lookahead;
    unsigned got = 0;
    while (got < size && !eof_) {
        long n = read_(at + got, size - got);
        if (n < 0 || static_cast<unsigned long>(n) > size - got) {
            Fail("read error");
            eof_ = true;
        } else if (n == 0) {
            eof_ = true;
        } else {
            got += static_cast<unsigned>(n);
        }
    }
    lookahead += got;
}

void CLzWindow::InsertRun(unsigned from, unsigned to) {
    const unsigned end = InputEnd();
    if (end < kMinMatch) return;
    to = std::min(to, end - kMinMatch + 1);
    const uint8_t* const window = window_;
    uint16_t* const head = head_;
    uint64_t* const links = links_;
    unsigned hash = hash_;
    for (unsigned pos = from; pos < to; ++pos) {
        hash = NextHash(hash, window[pos + kMinMatch - 1]);
        Chain(links, pos, head[hash]);
        head[hash] = static_cast<uint16_t>(pos);
    }
    hash_ = hash;
}

void CLzWindow::Slide() {
    std::memcpy(window_, window_ + kWindowSize, kWindowSize);
    matchStart -= kWindowSize;
    position -= kWindowSize;
    blockStart -= kWindowSize;
    auto move = [](uint16_t& m) { m = m >= kWindowSize ? m - kWindowSize : 0; };
    std::for_each(head_, head_ + kHashSize, move);
    // The same for each 16-bit link of a slot: a link in the upper half keeps its low 15 bits,
    // one in the lower half becomes 0.
#if defined(__SSE2__)
    // A saturating subtraction does it for eight links at a time.
    const __m128i half = _mm_set1_epi16(static_cast<short>(kWindowSize));
    auto* slots = reinterpret_cast<__m128i*>(links_);
    for (unsigned i = 0; i < kWindowSize / 2; ++i)
        _mm_store_si128(slots + i, _mm_subs_epu16(_mm_load_si128(slots + i), half));
#else
    constexpr uint64_t kUpperHalf = 0x8000800080008000;
    std::for_each(links_, links_ + kWindowSize, [](uint64_t& slot) {
        const uint64_t upper = (slot & kUpperHalf) >> 15;
        slot &= (upper << 15) - upper;
    });
#endif
}

void CLzWindow::Fill() {
    unsigned more = kWindowBytes - lookahead - position;
    if (position >= kWindowSize + kMaxDistance) {
        Slide();
        more += kWindowSize;
    }
    if (more < 2) {
        Fail("more < 2");
        eof_ = true;
        return;
    }
    ReadInput(more);
}

unsigned CLzWindow::LongestMatch(unsigned candidate, unsigned prevLength) {
    const uint8_t* const window = window_;
    const uint64_t* const links = links_;
    const uint8_t* const scan = window + position;
    if (position + kMaxMatch + 8 > kWindowBuffer) {
        Fail("insufficient lookahead");
        return prevLength;
    }
    unsigned chain = limits_.maxChain;
    if (prevLength >= limits_.goodLength) chain >>= 2;
    // Matches may not run past the input, so that the output depends on the input alone.
    const unsigned nice = std::min(limits_.niceLength, lookahead);
    const unsigned limit = position > kMaxDistance ? position - kMaxDistance : 0;
    unsigned bestLen = prevLength;
    unsigned bestStart = matchStart;

    // A candidate can only beat bestLen when all bytes up to bestLen match: the eight bytes
    // ending there are tested first (most candidates fail that), then the first eight.
    const uint64_t scanStart = Load64(scan);
    unsigned endAt = 0;
    uint64_t endMask = 0;
    uint64_t scanEnd = 0;
    auto aimAt = [&](unsigned length) {
        endAt = length >= 7 ? length - 7 : 0;
        endMask = length >= 7 ? ~uint64_t{0} : (uint64_t{1} << (8 * (length + 1))) - 1;
        scanEnd = Load64(scan + endAt) & endMask;
    };
    // True when the candidate's match is long enough to end the search.
    auto test = [&](unsigned at) {
        const uint8_t* match = window + at;
        if ((Load64(match + endAt) & endMask) != scanEnd || ((Load64(match) ^ scanStart) & endMask))
            return false;
        const unsigned len = CommonLength(scan, match);
        if (len <= bestLen) return false;
        bestStart = at;
        bestLen = len;
        if (len >= nice) return true;
        aimAt(bestLen);
        return false;
    };
    aimAt(bestLen);
    // Four links a round: the chain walk waits on each load, and a slot names the next four
    // candidates. They are tested in chain order, each counted against the chain's limit.
    do {
        const uint64_t link = links[candidate & (kWindowSize - 1)];
        const unsigned next = static_cast<uint16_t>(link);
        const unsigned after = static_cast<uint16_t>(link >> 16);
        const unsigned third = static_cast<uint16_t>(link >> 32);
        if (test(candidate) || next <= limit || --chain == 0) break;
        if (test(next) || after <= limit || --chain == 0) break;
        if (test(after) || third <= limit || --chain == 0) break;
        if (test(third)) break;
        candidate = static_cast<unsigned>(link >> 48);
    } while (candidate > limit && --chain != 0);
    matchStart = bestStart;
    return bestLen;
}
