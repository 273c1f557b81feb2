#include <gtest/gtest.h>

#include <string>

#include "layout/initial_word.h"

namespace {

using nsPDFData::CTextWord;
using nsPDFData::InitialStartsWord;

struct InitialCase {
    const wchar_t* initial;
    const wchar_t* rest;
    bool blankBefore;  // the page drew a blank before the rest
    bool oneWord;
};

TEST(InitialStartsWord, WhenTheRestOpensWithALetterAndNoBlankStandsBefore) {
    const InitialCase cases[] = {
        {L"O", L"nce", false, true},  // a lower-case rest
        {L"T", L"HIS", false, true},  // a rest set in capitals
        {L"A", L"big", true, false},  // a blank drawn after a letter that is a word alone
        {L"A", L"LONG", true, false},
        {L"!", L"Note", false, false},  // a sign is no initial
        {L"OK", L"ay", false, false},   // nor are two letters
        {L"T", L"(1)", false, false},   // the rest opens with no letter
        {L"T", L"", false, false},
        // Accented and non-Latin initials, whatever the program's locale.
        {L"\u00c9", L"t\u00e9", false, true},       // É té
        {L"\u00c0", L"la", true, false},            // À, a word of its own
        {L"\u0110", L"\u00f3i", false, true},       // Đ ói
        {L"\u1ea0", L"nh", false, true},            // Ạ nh
        {L"\u0394", L"\u03b5\u03bd", false, true},  // Δ εν
        {L"\u0416", L"\u0438\u043b", false, true},  // Ж ил
        {L"E", L"\u00e9t\u00e9", false, true},      // a rest opening on an accent
        {L"\u00d7", L"ab", false, false},           // a multiplication sign
        {L"\u00b6", L"Note", false, false},         // a pilcrow
        {L"\u2022", L"Item", false, false},         // a bullet
        {L"\u0482", L"a", false, false},            // a Cyrillic thousands sign
        {L"\u4e00", L"\u4e8c", false, false},       // ideographs set no initial
    };
    for (const InitialCase& c : cases) {
        CTextWord initial;
        initial.text = c.initial;
        CTextWord rest;
        rest.text = c.rest;
        rest.followsSpace = c.blankBefore;
        EXPECT_EQ(InitialStartsWord(initial, rest), c.oneWord)
            << static_cast<int>(c.initial[0]) << " " << std::wstring(c.rest).size();
    }
}

}  // namespace
