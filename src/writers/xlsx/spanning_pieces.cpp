#include "writers/xlsx/spanning_pieces.h"

#include <algorithm>

namespace nsPDFData {

namespace {

float RightEdge(const CTextBase& item) {
    return item.x + item.w;
}

// Two pieces of one row, next to each other; a piece overlapping both by more than a point
// reaches over them: it starts left of `before` and ends right of `after`.
struct RowPair {
    float before = 0;  // the smaller right edge, less the least overlap
    float after = 0;   // the larger left edge, plus the least overlap
    int32_t row = 0;
};

constexpr float kMinSpanOverlap = 1.0f;

// The pairs of neighbouring pieces (left to right) of every row that holds several.
std::vector<RowPair> RowPairs(const std::vector<CSortCell>& group) {
    std::vector<size_t> order;
    for (size_t p = 0; p < group.size(); ++p) {
        if (group[p].item->w > kMinSpanOverlap) order.push_back(p);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (group[a].row != group[b].row) return group[a].row < group[b].row;
        return group[a].item->x < group[b].item->x;
    });
    std::vector<RowPair> pairs;
    for (size_t k = 1; k < order.size(); ++k) {
        const CSortCell& left = group[order[k - 1]];
        const CSortCell& right = group[order[k]];
        if (left.row != right.row) continue;
        pairs.push_back({std::min(RightEdge(*left.item), RightEdge(*right.item)) - kMinSpanOverlap,
                         std::max(left.item->x, right.item->x) + kMinSpanOverlap, left.row});
    }
    return pairs;
}

// One sweep from the right: the pairs a piece could reach over are those
// that end right of its left edge; of them it needs one that starts before its right edge, of
// another row, so the two pairs of distinct rows that start first are kept.
}  // namespace

std::vector<char> MarkSpanningPieces(const std::vector<CSortCell>& group) {
    std::vector<char> spanning(group.size(), 0);
    std::vector<RowPair> pairs = RowPairs(group);
    std::sort(pairs.begin(), pairs.end(),
              [](const RowPair& a, const RowPair& b) { return a.before > b.before; });
    std::vector<size_t> pieces;
    for (size_t p = 0; p < group.size(); ++p) {
        if (group[p].alone == 0 && group[p].item->w > kMinSpanOverlap) pieces.push_back(p);
    }
    std::sort(pieces.begin(), pieces.end(),
              [&](size_t a, size_t b) { return group[a].item->x > group[b].item->x; });
    const RowPair* first = nullptr;   // the pair that starts first
    const RowPair* second = nullptr;  // the one that starts first of another row than `first`
    size_t next = 0;
    for (size_t p : pieces) {
        const CSortCell& piece = group[p];
        for (; next < pairs.size() && pairs[next].before > piece.item->x; ++next) {
            const RowPair& pair = pairs[next];
            if (!first || pair.after < first->after) {
                if (first && first->row != pair.row) second = first;
                first = &pair;
            } else if (pair.row != first->row && (!second || pair.after < second->after)) {
                second = &pair;
            }
        }
        const RowPair* reach = first && first->row != piece.row ? first : second;
        if (reach && reach->after < RightEdge(*piece.item)) spanning[p] = 1;
    }
    return spanning;
}

}  // namespace nsPDFData
