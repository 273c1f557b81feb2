#include "layout/break_chances.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

using nsPDFData::CTextWord;
using nsPDFData::LeadingPieceShare;

std::unique_ptr<CTextWord> PieceWord(const std::wstring& text) {
    auto word = std::make_unique<CTextWord>();
    word->text = text;
    word->w = 5.0f * static_cast<float>(text.size());
    return word;
}

TEST(LeadingPieceShare, TheFirstPlaceALineMayBreakInsideAWord) {
    struct Case {
        const wchar_t* text;
        float share;
    };
    const Case cases[] = {
        {L"plain", 1},
        {L"well-known", 0.5f},               // after a hyphen between letters
        {L"-5", 1},                          // a minus sign
        {L"and/or", 4 / 6.0f},               // after a slash
        {L"\\input{\\jobname}", 1 / 16.0f},  // after a backslash
        {L"[T1]{fontenc}", 4 / 13.0f},       // between brackets
        {L"f(x)", 1},                        // a name and its bracket stay together
        {L"\u4e2d\u6587\u5b57", 1 / 3.0f},   // between ideographs
        {L"\u300c\u4e2d\u6587", 2 / 3.0f},   // an opening bracket stays with what follows
        {L"\u4e2d\u3001\u6587", 2 / 3.0f},   // a comma stays with what precedes
        {L"a.b", 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LeadingPieceShare(*PieceWord(c.text)), c.share)
            << std::string(c.text, c.text + std::wcslen(c.text));
    }
}

// Where the word knows its letters' boxes, the piece is as wide as they show.
TEST(LeadingPieceShare, LetterBoxesGiveThePiecesWidth) {
    auto word = PieceWord(L"ab-cd");
    word->x = 100;
    word->w = 40;
    word->charBoxes = {
        {100, 0, 12, 10}, {112, 0, 12, 10}, {124, 0, 4, 10}, {128, 0, 6, 10}, {134, 0, 6, 10}};
    EXPECT_FLOAT_EQ(LeadingPieceShare(*word), 28 / 40.0f);
}

}  // namespace
