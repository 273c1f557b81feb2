#include "zip/huffman_tree.h"

#include <algorithm>

namespace {

constexpr int kHeapSize = 2 * kLiteralLengthCodes + 1;

// Working storage of one tree build: a binary heap of symbols and internal nodes ordered by
// frequency, then by depth, so that equal frequencies prefer the shallower subtree.
class TreeBuilder {
public:
    TreeBuilder(HuffmanTree& tree, const HuffmanTreeShape& shape, BlockCost& cost)
        : tree_(tree), shape_(shape), cost_(cost) {}

    bool Build();

private:
    bool Smaller(int n, int m) const {
        return freq_[n] < freq_[m] || (freq_[n] == freq_[m] && depth_[n] <= depth_[m]);
    }
    void SiftDown(int k);
    void FillHeap();
    void MergeNodes();
    void AssignLengths();
    void LimitLengths(int overflow);

    HuffmanTree& tree_;
    const HuffmanTreeShape& shape_;
    BlockCost& cost_;
    std::array<uint32_t, kHeapSize> freq_{};
    std::array<uint8_t, kHeapSize> depth_{};
    std::array<int, kHeapSize> parent_{};
    std::array<int, kHeapSize> length_{};
    std::array<int, kHeapSize> heap_{};
    int heapLen_ = 0;
    int heapMax_ = kHeapSize;
    std::array<int, kMaxCodeBits + 1> counts_{};
};

void TreeBuilder::SiftDown(int k) {
    int v = heap_[k];
    int j = k << 1;
    while (j <= heapLen_) {
        if (j < heapLen_ && Smaller(heap_[j + 1], heap_[j])) ++j;
        if (Smaller(v, heap_[j])) break;
        heap_[k] = heap_[j];
        k = j;
        j <<= 1;
    }
    heap_[k] = v;
}

void TreeBuilder::FillHeap() {
    int maxCode = -1;
    for (int n = 0; n < shape_.elements; ++n) {
        freq_[n] = tree_.freq[n];
        tree_.codes[n].length = 0;
        if (freq_[n] != 0) heap_[++heapLen_] = maxCode = n;
    }
    // A decoder needs at least two codes; a dummy symbol of frequency 1 is added, whose cost
    // is taken off again because it is never sent.
    while (heapLen_ < 2) {
        int added = maxCode < 2 ? ++maxCode : 0;
        heap_[++heapLen_] = added;
        freq_[added] = tree_.freq[added] = 1;
        cost_.dynamicBits -= 1;
        if (shape_.fixedCodes) cost_.fixedBits -= shape_.fixedCodes[added].length;
    }
    tree_.maxCode = maxCode;
    for (int n = heapLen_ / 2; n >= 1; --n) SiftDown(n);
}

void TreeBuilder::MergeNodes() {
    int node = shape_.elements;
    do {
        int n = heap_[1];
        heap_[1] = heap_[heapLen_--];
        SiftDown(1);
        int m = heap_[1];
        heap_[--heapMax_] = n;
        heap_[--heapMax_] = m;
        freq_[node] = freq_[n] + freq_[m];
        depth_[node] = std::max(depth_[n], depth_[m]) + 1;
        parent_[n] = parent_[m] = node;
        heap_[1] = node++;
        SiftDown(1);
    } while (heapLen_ >= 2);
    heap_[--heapMax_] = heap_[1];
}

// Gives every node its depth, clipped to the longest length allowed, and prices the block.
void TreeBuilder::AssignLengths() {
    int overflow = 0;
    length_[heap_[heapMax_]] = 0;
    int h = heapMax_ + 1;
    for (; h < kHeapSize; ++h) {
        int n = heap_[h];
        int bits = length_[parent_[n]] + 1;
        if (bits > shape_.maxLength) {
            bits = shape_.maxLength;
            ++overflow;
        }
        length_[n] = bits;
        if (n > tree_.maxCode) continue;  // internal node
        ++counts_[bits];
        int extra = 0;
        if (shape_.extraBits && n >= shape_.extraBase)
            extra = shape_.extraBits[n - shape_.extraBase];
        int64_t f = freq_[n];
        cost_.dynamicBits += f * (bits + extra);
        if (shape_.fixedCodes) cost_.fixedBits += f * (shape_.fixedCodes[n].length + extra);
    }
    if (overflow > 0) LimitLengths(overflow);
}

// Moves leaves that came out too deep up to the longest length allowed, keeping the code
// complete, then hands the lengths back to the leaves from the least frequent on.
void TreeBuilder::LimitLengths(int overflow) {
    const int maxLength = shape_.maxLength;
    do {
        int bits = maxLength - 1;
        while (counts_[bits] == 0) --bits;
        --counts_[bits];
        counts_[bits + 1] += 2;
        --counts_[maxLength];
        overflow -= 2;
    } while (overflow > 0);

    int h = kHeapSize;
    for (int bits = maxLength; bits != 0; --bits) {
        int n = counts_[bits];
        while (n != 0) {
            int m = heap_[--h];
            if (m > tree_.maxCode) continue;
            if (length_[m] != bits) {
                cost_.dynamicBits += (static_cast<int64_t>(bits) - length_[m]) * freq_[m];
                length_[m] = bits;
            }
            --n;
        }
    }
}

bool TreeBuilder::Build() {
    FillHeap();
    MergeNodes();
    AssignLengths();
    for (int n = 0; n <= tree_.maxCode; ++n) tree_.codes[n].length = length_[n];
    counts_[0] = 0;
    return AssignHuffmanCodes(tree_.codes.data(), tree_.maxCode, counts_);
}

}  // namespace

bool AssignHuffmanCodes(HuffmanCode* codes, int maxCode,
                        const std::array<int, kMaxCodeBits + 1>& counts) {
    std::array<unsigned, kMaxCodeBits + 1> next{};
    unsigned code = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        code = (code + counts[bits - 1]) << 1;
        next[bits] = code;
    }
    if (code + counts[kMaxCodeBits] != (1u << kMaxCodeBits)) return false;
    for (int n = 0; n <= maxCode; ++n) {
        int length = codes[n].length;
        if (length != 0) codes[n].code = ReverseBits(next[length]++, length);
    }
    return true;
}

bool BuildHuffmanTree(HuffmanTree& tree, const HuffmanTreeShape& shape, BlockCost& cost) {
    TreeBuilder builder(tree, shape, cost);
    return builder.Build();
}
