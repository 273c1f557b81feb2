#pragma once

// Random collected pages for the layout invariant tests and the fuzz target: one block per
// collected line in one to three columns, split runs, shadows, big initials, overlapping lines,
// detected tables and, optionally, decorations, paths and images. Every word carries a unique
// tag in `linkAnchor`, which the layout passes never touch.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <set>

#include "model/text_items.h"

namespace layouttest {

// A source of random decisions.
class Entropy {
public:
    virtual ~Entropy() = default;
    // 16 random bits.
    virtual uint32_t Next() = 0;
    uint32_t Below(uint32_t bound) { return bound == 0 ? 0 : Next() % bound; }
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    float Between(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Below(10001)) / 10000.0f;
    }
};

class SeededEntropy : public Entropy {
public:
    explicit SeededEntropy(uint32_t seed) : rng_(seed) {}
    uint32_t Next() override { return rng_() & 0xFFFFu; }

private:
    std::mt19937 rng_;
};

// Reads the decisions from bytes; zeros once they run out.
class ByteEntropy : public Entropy {
public:
    ByteEntropy(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t Next() override {
        uint32_t v = 0;
        for (int k = 0; k < 2; ++k) v = (v << 8) | (pos_ < size_ ? data_[pos_++] : 0u);
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

struct PageOptions {
    bool duplicates = false;  // repeated and overlapping texts that the passes may drop
    bool extremes = false;    // degenerate and non-finite font sizes and boxes
    bool graphics = false;    // decoration lines, highlight boxes, paths and images
};

struct RandomPage {
    std::unique_ptr<nsPDFData::CTextPage> page;
    std::set<int32_t> tags;  // the tag of every word on the page
};

RandomPage MakeRandomPage(Entropy& entropy, const PageOptions& options);

// Options drawn from the entropy itself (for the fuzz target).
PageOptions DrawOptions(Entropy& entropy);

}  // namespace layouttest
