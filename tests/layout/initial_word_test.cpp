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
        {L"A", L"LONG", true, false}, {L"!", L"Note", false, false},  // a sign is no initial
        {L"OK", L"ay", false, false},                                 // nor are two letters
        {L"T", L"(1)", false, false},  // the rest opens with no letter
        {L"T", L"", false, false},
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
