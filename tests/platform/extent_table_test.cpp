/*
 * Takes one table of 5000 entries from empty to overflowing: a miss, hits and near misses on the
 * first entries, thousands of adds, then the add that clears it. The steps share that table and
 * its running count, so an entry added or dropped early moves the point where it fills.
 */
#include "platform/extent_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Measured = CExtentTable::Extent;

// An extent is found again only under its own text, family, size and style, across the
// table's growth, and the table starts afresh once full.
TEST(ExtentTable, KeepsEachMeasureUnderItsWholeKey) {
    CExtentTable table(5000);
    EXPECT_EQ(table.Find(L"word", L"Arial", 12, false, false), nullptr);
    table.Add(L"word", L"Arial", 12, false, false, {20, 13.8f});
    table.Add(L"", L"Arial", 12, false, false, {0, 13.8f});
    const Measured* found = table.Find(L"word", L"Arial", 12, false, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, Measured(20, 13.8f));
    // An empty text is a key too, and its zero width comes back as an entry, unlike the nullptr of
    // a miss.
    ASSERT_NE(table.Find(L"", L"Arial", 12, false, false), nullptr);
    struct Miss {
        const wchar_t* text;
        const wchar_t* family;
        uint32_t size;
        bool bold;
        bool italic;
    };
    // Each row changes one part of the stored key; "wor", "words" and "Arial Black" catch a
    // comparison that stops at the shorter string.
    const Miss misses[] = {
        {L"Word", L"Arial", 12, false, false},  {L"wor", L"Arial", 12, false, false},
        {L"words", L"Arial", 12, false, false}, {L"word", L"Arial Black", 12, false, false},
        {L"word", L"Arial", 13, false, false},  {L"word", L"Arial", 12, true, false},
        {L"word", L"Arial", 12, false, true},   {L"word", L"Times", 12, false, false},
    };
    for (const Miss& m : misses)
        EXPECT_EQ(table.Find(m.text, m.family, m.size, m.bold, m.italic), nullptr) << m.text;

    // Families taking turns, and thousands of texts.
    for (int n = 0; n < 4000; ++n) {
        const std::wstring family = n % 3 == 0 ? L"Times" : L"Arial";
        table.Add(std::to_wstring(n), family, 10, n % 2 == 0, false, {float(n), 1});
    }
    for (int n = 0; n < 4000; ++n) {
        const std::wstring family = n % 3 == 0 ? L"Times" : L"Arial";
        const Measured* e = table.Find(std::to_wstring(n), family, 10, n % 2 == 0, false);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_EQ(e->first, float(n));
        // Each number went in at one weight only: 6 is there in bold Times, so regular must miss.
        EXPECT_EQ(table.Find(std::to_wstring(n), family, 10, n % 2 != 0, false), nullptr);
    }
    ASSERT_NE(table.Find(L"word", L"Arial", 12, false, false), nullptr);
    // 2 + 4000 + 998 distinct keys fill the table exactly, with nothing cleared yet.
    for (int n = 4000; n < 4998; ++n) table.Add(std::to_wstring(n), L"Arial", 10, false, false, {});
    EXPECT_EQ(table.size(), 5000u);
    // The 5001st key clears the rest but is itself kept, hence size 1.
    table.Add(L"next", L"Courier", 9, false, false, {7, 9});
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Find(L"word", L"Arial", 12, false, false), nullptr);
    ASSERT_NE(table.Find(L"next", L"Courier", 9, false, false), nullptr);
    EXPECT_EQ(table.Find(L"next", L"Courier", 9, false, false)->first, 7);
}

}  // namespace
