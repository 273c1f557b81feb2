#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../rtf/rtf_check.h"
#include "support/page_builder.h"
#include "util/number_format.h"
#include "writers/common/dot_leaders.h"
#include "writers/docx/word_paragraphs.h"
#include "writers/rtf/rtf_paragraphs.h"

namespace {

using namespace testkit;

CTextWord* Word(const std::wstring& text, int blanks = 1, float blankSpacing = 0) {
    CTextWord* word = MakeWord(text, 0, 0, 4, 10, FontSpec{L"Times", 10});
    word->blankCount = blanks;
    word->blankSpacing = blankSpacing;
    word->letterScale = word->blankScale = 99;
    return word;
}

// A contents line: a title, `dots` dots two blanks apart whose blank spacing goes 0, 0.05 pt in
// turn (the carry of the fitting), a tab, and the page number.
std::unique_ptr<CTextLine> ContentsLine(int dots, CTextWord* number) {
    std::unique_ptr<CTextLine> line(MakeLine({Word(L"Title", 2)}));
    for (int k = 0; k < dots; ++k) {
        CTextWord* dot = Word(L".", 2, k % 2 ? 0.05f : 0);
        if (k + 1 == dots) {
            dot->blankCount = -1;
            dot->tabPosition = 500;
        }
        line->children.push_back(dot);
    }
    line->children.push_back(number);
    return line;
}

int64_t SpacingTwips(const DotLeader& leader) {
    int64_t sum = 0;
    for (const DotLeaderPiece& piece : leader.pieces)
        sum += static_cast<int64_t>(piece.spacingTwips) * static_cast<int64_t>(piece.text.size());
    return sum;
}

// The leader is the dots and the blanks between them in at most two pieces, and its spacing
// adds up, twip for twip, to the spacing of the words it stands for.
TEST(DotLeaders, OneTextKeepingTheWordsSpacing) {
    const struct {
        float dotSpacing;
        float blankSpacing;
        int blanks;
    } cases[] = {{0, 0, 2},         // evenly set: one piece
                 {0, 0.05f, 2},     // a twip on some gaps
                 {0.1f, 0.15f, 1},  // letters spaced too
                 {0, -0.05f, 3},    // narrowed
                 {-0.1f, 0.2f, 2}};
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTextWord>> owned;
        std::vector<const CTextWord*> words;
        int64_t expected = 0;
        for (int k = 0; k < 9; ++k) {
            owned.emplace_back(Word(L".", c.blanks, k % 3 ? c.blankSpacing : 0));
            owned.back()->letterSpacing = c.dotSpacing;
            words.push_back(owned.back().get());
            expected += PointsToTwips(c.dotSpacing);
            if (k < 8) expected += c.blanks * PointsToTwips(owned.back()->blankSpacing);
        }
        const DotLeader leader = FindDotLeader(words, 0);
        ASSERT_EQ(leader.words, 9u);
        ASSERT_GE(leader.pieces.size(), 1u);
        ASSERT_LE(leader.pieces.size(), 2u);
        std::wstring text;
        for (const DotLeaderPiece& piece : leader.pieces) text += piece.text;
        const std::wstring gap(static_cast<size_t>(c.blanks), L' ');
        std::wstring want = L".";
        for (int k = 1; k < 9; ++k) want += gap + L".";
        EXPECT_EQ(text, want);
        EXPECT_EQ(SpacingTwips(leader), expected) << c.dotSpacing << " " << c.blankSpacing;
        if (leader.pieces.size() == 2) {
            EXPECT_EQ(leader.pieces[0].spacingTwips, leader.pieces[1].spacingTwips + 1);
        }
        EXPECT_EQ(leader.scale, 99);
    }
}

// Only a row of plain dots alike is a leader; it ends at the first word that differs.
TEST(DotLeaders, RowsThatAreNoLeader) {
    auto find = [](std::vector<CTextWord*> row, size_t start = 0) {
        std::vector<const CTextWord*> words(row.begin(), row.end());
        const size_t n = FindDotLeader(words, start).words;
        for (CTextWord* w : row) delete w;
        return n;
    };
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L".")}), 0u);  // three dots
    EXPECT_EQ(find({Word(L"..."), Word(L"."), Word(L"."), Word(L"."), Word(L".")}), 0u);
    EXPECT_EQ(find({Word(L"a"), Word(L"."), Word(L"."), Word(L"."), Word(L".")}, 1), 4u);
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L".", 0), Word(L"."), Word(L".")}), 0u);
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L".", 5), Word(L"."), Word(L".")}), 0u);
    CTextWord* linked = Word(L".");
    linked->linkKind = nsPDFData::kLinkPage;
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L"."), Word(L"."), linked}), 4u);
    CTextWord* red = Word(L".");
    red->red = 1;
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L"."), Word(L"."), Word(L"."), red}), 5u);
    CTextWord* underlined = Word(L".");
    underlined->font.underline = true;
    EXPECT_EQ(find({underlined, Word(L"."), Word(L"."), Word(L"."), Word(L".")}), 0u);
    CTextWord* scaled = Word(L".");
    scaled->letterScale = scaled->blankScale = 90;
    EXPECT_EQ(find({Word(L"."), Word(L"."), Word(L"."), Word(L"."), scaled}), 4u);
}

// DOCX and RTF write a contents line's leader as at most two runs, and the page number after it
// keeps its own run, link and tab.
TEST(DotLeaders, ContentsLineInDocxAndRtf) {
    CTextWord* number = Word(L"12", 0);
    number->linkKind = nsPDFData::kLinkWeb;
    number->linkTarget = L"http://example.org/12";
    const std::unique_ptr<CTextLine> line = ContentsLine(40, number);

    DocxLinks links;
    std::vector<int32_t> stops;
    std::wstring docx;
    WriteLineRuns(docx, *line, links, stops);
    const std::wregex run(L"<w:r>");
    const auto runs = std::distance(std::wsregex_iterator(docx.begin(), docx.end(), run),
                                    std::wsregex_iterator());
    // Title, its blanks, at most two leader runs, the tab, the number.
    EXPECT_LE(runs, 6);
    EXPECT_NE(docx.find(L"xml:space=\"preserve\">.  .  ."), std::wstring::npos);
    EXPECT_NE(docx.find(L"<w:tab/>"), std::wstring::npos);
    EXPECT_NE(docx.find(L"<w:hyperlink r:id="), std::wstring::npos);
    EXPECT_EQ(stops, std::vector<int32_t>{10000});

    rtftest::RtfFixture f;
    const std::string rtf = WriteRtfLine(f.w, *line);
    EXPECT_RTF_OK(rtf);  // the number's link is closed on the line's last run
    EXPECT_NE(rtf.find(".  .  ."), std::string::npos);
    EXPECT_NE(rtf.find("\\tab"), std::string::npos);
    EXPECT_NE(rtf.find("HYPERLINK http://example.org/12"), std::string::npos);
    EXPECT_LE(std::count(rtf.begin(), rtf.end(), '.'), 40 + 2);  // dots, and the link's own
}

}  // namespace
