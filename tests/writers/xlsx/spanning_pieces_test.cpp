// Pieces reaching over two pieces of another row, found by one sweep, against every pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "writers/xlsx/spanning_pieces.h"

namespace nsPDFData {
namespace {

// Every piece against every other: the rule the sweep must give.
std::vector<char> SpanningByEveryPair(const std::vector<CSortCell>& group) {
    std::vector<char> spanning(group.size(), 0);
    for (size_t p = 0; p < group.size(); ++p) {
        const CTextLine& piece = *group[p].item;
        if (group[p].alone != 0) continue;
        std::vector<int32_t> rowsMet;
        for (const CSortCell& other : group) {
            if (other.row == group[p].row) continue;
            const float overlap = std::min(piece.x + piece.w, other.item->x + other.item->w) -
                                  std::max(piece.x, other.item->x);
            if (!(overlap > 1.0f)) continue;
            if (std::find(rowsMet.begin(), rowsMet.end(), other.row) != rowsMet.end()) {
                spanning[p] = 1;
                break;
            }
            rowsMet.push_back(other.row);
        }
    }
    return spanning;
}

struct Pieces {
    std::vector<std::unique_ptr<CTextLine>> lines;
    std::vector<CSortCell> group;

    void Add(int32_t row, float x, float w, bool alone) {
        lines.push_back(std::make_unique<CTextLine>(kKindLine));
        lines.back()->x = x;
        lines.back()->y = 12.0f * static_cast<float>(row);
        lines.back()->w = w;
        lines.back()->h = 10;
        CSortCell cell;
        cell.item = lines.back().get();
        cell.row = row;
        cell.alone = alone ? 1 : 0;
        group.push_back(cell);
    }
};

TEST(SpanningPieces, SweepMarksWhatEveryPairMarks) {
    // Rows of pieces side by side (as rows are made: no two pieces of a row overlap much),
    // some wide, some alone, some narrower than the least overlap.
    std::mt19937 random(7);
    for (int page = 0; page < 300; ++page) {
        Pieces pieces;
        const int rows = 1 + static_cast<int>(random() % 12);
        for (int32_t row = 1; row <= rows; ++row) {
            const int count = 1 + static_cast<int>(random() % 6);
            float x = static_cast<float>(random() % 40);
            for (int k = 0; k < count; ++k) {
                const float w = static_cast<float>(random() % 900) / 10.0f;
                pieces.Add(row, x, w, count == 1);
                x += w + static_cast<float>(random() % 60) / 10.0f - 0.5f;
            }
        }
        ASSERT_EQ(MarkSpanningPieces(pieces.group), SpanningByEveryPair(pieces.group))
            << "page " << page;
    }
}

TEST(SpanningPieces, EdgesOfTheLeastOverlap) {
    // Row 2 has pieces at [0, 10] and [20, 30]; the wide piece of row 1 is looked at.
    const struct {
        float x;
        float right;
        bool spans;
    } cases[] = {
        {0, 30, true},         // over both
        {8.9f, 21.1f, true},   // 1.1 into each
        {9.0f, 21.1f, false},  // exactly 1 into the first: no overlap beyond a point
        {8.9f, 21.0f, false}, {12, 40, false},  // over the second only
    };
    for (const auto& c : cases) {
        Pieces pieces;
        pieces.Add(1, c.x, c.right - c.x, false);
        pieces.Add(1, 200, 10, false);
        pieces.Add(2, 0, 10, false);
        pieces.Add(2, 20, 10, false);
        EXPECT_EQ(MarkSpanningPieces(pieces.group)[0], c.spans ? 1 : 0) << c.x << " to " << c.right;
    }
}

}  // namespace
}  // namespace nsPDFData
