#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/entry_numbers.h"
#include "layout_test_util.h"

namespace {

using namespace layouttest;

using Texts = std::vector<std::wstring>;

// The texts of each paragraph's lines of the block.
std::vector<Texts> Paragraphs(const CTextLine& block) {
    std::vector<Texts> out;
    for (const CTextBase* para : block.members) out.push_back(LineTexts(para));
    return out;
}

CTextLine* Para(std::initializer_list<CTextBase*> lines) {
    return MakeContainer(kKindParagraph, lines);
}

// Entries whose one-digit numbers the page set in a column of their own past the leaders join
// their entries, each on its baseline; a column of which one number stands beside no entry
// (a column of figures) keeps all of them.
TEST(JoinEntryNumbers, AColumnOfNumbersJoinsItsEntriesAllOrNone) {
    std::unique_ptr<CTextLine> block(MakeContainer(
        kKindBlock, {Para({SizedTextLine(L"1 Introduction", 80, 100),
                           SizedTextLine(L"1.1 About . . . . .", 95, 112)}),
                     Para({SizedTextLine(L"7", 500, 100), SizedTextLine(L"8", 500, 112)})}));
    JoinEntryNumbers(*block);
    EXPECT_EQ(Paragraphs(*block),
              (std::vector<Texts>{{L"1 Introduction 7", L"1.1 About . . . . . 8"}}));

    std::unique_ptr<CTextLine> figures(MakeContainer(
        kKindBlock, {Para({SizedTextLine(L"Apples", 80, 100), SizedTextLine(L"Pears", 80, 112)}),
                     Para({SizedTextLine(L"7", 500, 100), SizedTextLine(L"8", 500, 112),
                           SizedTextLine(L"9", 500, 124)})}));
    JoinEntryNumbers(*figures);
    EXPECT_EQ(Paragraphs(*figures),
              (std::vector<Texts>{{L"Apples", L"Pears"}, {L"7", L"8", L"9"}}));
}

// Columns of running text keep their lines: a number alone on a line of the right column stays
// there, though a line of the left column ends on its baseline.
TEST(JoinEntryNumbers, AColumnOfTextKeepsItsNumbers) {
    std::unique_ptr<CTextLine> block(MakeContainer(
        kKindBlock,
        {Para({SizedTextLine(L"left column text", 80, 100),
               SizedTextLine(L"runs on here", 80, 112)}),
         Para({SizedTextLine(L"right column text", 300, 100), SizedTextLine(L"12", 300, 112)})}));
    JoinEntryNumbers(*block);
    EXPECT_EQ(Paragraphs(*block), (std::vector<Texts>{{L"left column text", L"runs on here"},
                                                      {L"right column text", L"12"}}));
}

// Within one paragraph, a number joins the line ending nearest to its left on its baseline
// only as the last thing on it, and never another number.
TEST(JoinEntryNumbers, OnlyTheLastNumberOfABaselineJoinsAnEntry) {
    struct Case {
        std::vector<std::pair<std::wstring, float>> pieces;  // text and x, on one baseline
        Texts lines;
    };
    const Case cases[] = {
        {{{L"6 Commandes pour composer", 80}, {L"139", 300}}, {L"6 Commandes pour composer 139"}},
        {{{L"Entry", 80}, {L"12", 200}, {L"more", 300}}, {L"Entry", L"12", L"more"}},
        {{{L"Label", 80}, {L"12", 200}, {L"15", 300}}, {L"Label", L"12", L"15"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CTextLine> para(Para({}));
        for (const auto& [text, x] : c.pieces) para->members.push_back(SizedTextLine(text, x, 100));
        std::unique_ptr<CTextLine> block(MakeContainer(kKindBlock, {para.release()}));
        JoinEntryNumbers(*block);
        EXPECT_EQ(Paragraphs(*block), std::vector<Texts>{c.lines}) << c.pieces.size();
    }
}

}  // namespace
