// Format equality within 1e-10 and the style pool's numbering.

#include <gtest/gtest.h>

#include "writers/xlsx/cell_model.h"

namespace nsPDFData {
namespace {

// The middle case sits at half the tolerance and the last at twice it, so a much tighter or looser
// limit fails the test.
TEST(CellModelTest, FillColoursMatchWithinTheTolerance) {
    const struct {
        double difference;
        bool same;
    } cases[] = {{0, true}, {5e-11, true}, {2e-10, false}};
    for (const auto& c : cases) {
        CCellFmt a;
        CCellFmt b;
        a.fill.green = 0.5;
        b.fill.green = 0.5 + c.difference;
        EXPECT_EQ(SameFormat(a, b), c.same) << c.difference;
    }
}

TEST(CellModelTest, EveryBorderSideValueCounts) {
    const struct {
        double difference;
        bool same;
    } cases[] = {{5e-11, true}, {1e-9, false}};
    for (const auto& c : cases) {
        for (int side = 0; side < 4; ++side) {
            CCellFmt a;
            CCellFmt b;
            // The pointers are taken afresh because b is new on each pass. Only one side differs
            // at a time, so a comparison that skipped, say, the bottom side would fail for side 3
            // at 1e-9.
            CellSide* sides[] = {&b.border.left, &b.border.right, &b.border.top, &b.border.bottom};
            sides[side]->value += c.difference;
            EXPECT_EQ(SameFormat(a, b), c.same) << side << " " << c.difference;
        }
    }
}

TEST(CellModelTest, FontIsCarriedButNotCompared) {
    CCellFmt a;
    CCellFmt b;
    b.font.sourceName = L"Courier";
    b.font.bold = true;
    EXPECT_TRUE(SameFormat(a, b));
    b.alignment.wrapText = true;
    EXPECT_FALSE(SameFormat(a, b));
    // Wrapping is put back first, so that apart from the font, which does not count, the top style
    // is the only difference left for the next check.
    b.alignment.wrapText = false;
    b.border.topStyle = -1;
    EXPECT_FALSE(SameFormat(a, b));
}

// A format's number is its position in the pool plus 2, and asking again for an equal format
// returns the same number. Fonts are not compared, so plainAgain finds the entry of plain and the
// pool keeps the font that came first, "First".
TEST(CellModelTest, StylePoolNumbersFormatsFromTwo) {
    StylePool pool;
    CCellFmt plain;
    plain.font.sourceName = L"First";
    CCellFmt other;
    other.alignment.horizontal = 2;
    CCellFmt plainAgain;
    plainAgain.font.sourceName = L"Second";
    EXPECT_EQ(StyleIndexOf(plain, pool), 2);
    EXPECT_EQ(StyleIndexOf(plain, pool), 2);
    EXPECT_EQ(StyleIndexOf(other, pool), 3);
    EXPECT_EQ(StyleIndexOf(plainAgain, pool), 2);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0].font.sourceName, L"First");
}

TEST(CellModelTest, IndexingAnEmptyPoolAddsNothing) {
    std::vector<int32_t> numFmts;
    std::vector<CCellFillAttr> fills(2);
    std::vector<CCellBorderAttr> borders(2);
    std::vector<StyleEntry> entries;
    EXPECT_EQ(IndexStylePool({}, numFmts, fills, borders, entries), 0);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(numFmts.empty());
    EXPECT_EQ(fills.size(), 2u);
}

// The lists may already hold entries, and equal ones are reused. The default fill and border match
// the seeded entry 0, while patternKind 2 is appended as fill 1. The number formats start empty,
// so 0 and then 4 are added, which puts the third style at index 1.
TEST(CellModelTest, IndexingSharesEqualListEntries) {
    StylePool pool(3);
    pool[1].fill.patternKind = 2;
    pool[2].numFmtId = 4;
    std::vector<int32_t> numFmts;
    std::vector<CCellFillAttr> fills(1);
    std::vector<CCellBorderAttr> borders(1);
    std::vector<StyleEntry> entries;
    EXPECT_EQ(IndexStylePool(pool, numFmts, fills, borders, entries), 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].fill, 0);
    EXPECT_EQ(entries[1].fill, 1);
    EXPECT_EQ(entries[2].numFmt, 1);
    EXPECT_EQ(entries[2].border, 0);
    EXPECT_EQ(numFmts, (std::vector<int32_t>{0, 4}));
}

}  // namespace
}  // namespace nsPDFData
