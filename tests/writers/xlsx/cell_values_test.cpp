// Column names and the numbers a cell's single word may hold.

#include <gtest/gtest.h>

#include "writers/xlsx/column_letters.h"
#include "writers/xlsx/numeric_text.h"

namespace {

// Columns count from 0 and there is no zero letter: 26 one-letter and 676 two-letter names cover 0
// to 701, so 702 is the first with three letters. A negative column gives an empty name.
TEST(ColumnLettersTest, NamesColumnsUpToTheLastOne) {
    const struct {
        int column;
        const wchar_t* name;
    } cases[] = {{0, L"A"},    {25, L"Z"},    {26, L"AA"},     {51, L"AZ"}, {52, L"BA"},
                 {701, L"ZZ"}, {702, L"AAA"}, {16383, L"XFD"}, {-1, L""}};
    for (const auto& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.name) << c.column;
    // Only the column is counted from 0; the row is written as given.
    EXPECT_EQ(CellReference(2, 5), L"C5");
}

// At most 15 significant digits are accepted. Zeros before the first other digit and trailing
// zeros after the point do not count, so 0.000123456789012345 passes while 1.234567890123456, with
// 16, stays text. Needless leading zeros, as in 007, also keep a word as text.
TEST(NumericTextTest, RewritesNumbersAndLeavesTextAlone) {
    const struct {
        const wchar_t* text;
        bool number;
        const wchar_t* after;
    } cases[] = {
        {L"12", true, L"12"},
        {L"+7", true, L"7"},
        {L".5", true, L"0.5"},
        {L"-.25", true, L"-0.25"},
        {L"-.5", true, L"-0.5"},
        {L"0.5", true, L"0.5"},
        {L"0", true, L"0"},
        {L"3.14", true, L"3.14"},
        {L"123456789012345", true, L"123456789012345"},
        {L"0.000123456789012345", true, L"0.000123456789012345"},
        {L"1.500000000000000000", true, L"1.500000000000000000"},
        {L"5.", false, L"5."},
        {L".", false, L"."},
        {L"+abc", false, L"+abc"},
        {L".NET", false, L".NET"},
        {L"-", false, L"-"},
        {L"", false, L""},
        {L"1,234", false, L"1,234"},
        {L"(12)", false, L"(12)"},
        {L"1.2.3", false, L"1.2.3"},
        {L"007", false, L"007"},
        {L"-00.5", false, L"-00.5"},
        {L"1234567890123456", false, L"1234567890123456"},
        {L"1.234567890123456", false, L"1.234567890123456"},
        {L"\x0661\x0662", false, L"\x0661\x0662"},
    };
    for (const auto& c : cases) {
        // IsNumericText edits its argument, so each case works on a copy. The check after the call
        // also proves that a refused word such as +abc keeps its plus.
        std::wstring text = c.text;
        EXPECT_EQ(IsNumericText(text), c.number) << std::wstring(c.text).size();
        EXPECT_EQ(text, c.after);
    }
}

// A number cell shows what the page printed: trailing zeros, a leading plus and a leading
// point keep their look through a format code; a signed zero stays text.
TEST(NumericTextTest, NumbersKeepTheirTextThroughAFormatCode) {
    // An empty code with asNumber set means that no special format is needed. That holds for whole
    // numbers of up to ten digits in these cases, while the eleven digits of 12345678901 take the
    // code 0. A plus is a quoted literal in the code, and # in place of 0 before the point leaves
    // out the zero the page did not print. A minus needs no place in the code, as it belongs to
    // the number.
    const struct {
        const wchar_t* text;
        bool asNumber;
        const wchar_t* code;
    } cases[] = {
        {L"12", true, L""},
        {L"-12", true, L""},
        {L"0", true, L""},
        {L"1234567890", true, L""},
        {L"12345678901", true, L"0"},
        {L"58.20", true, L"0.00"},
        {L"2.0", true, L"0.0"},
        {L"1.10", true, L"0.00"},
        {L"52.00", true, L"0.00"},
        {L"58.2", true, L"0.0"},
        {L"-3.50", true, L"0.00"},
        {L"+14", true, L"\"+\"0"},
        {L"+2.50", true, L"\"+\"0.00"},
        {L"+.5", true, L"\"+\"#.0"},
        {L".78", true, L"#.00"},
        {L"-.780", true, L"#.000"},
        {L"0.78", true, L"0.00"},
        {L"+0", false, L""},
        {L"-0.00", false, L""},
        {L"0.00", true, L"0.00"},
    };
    for (const auto& c : cases) {
        std::wstring number = c.text;
        ASSERT_TRUE(IsNumericText(number)) << std::wstring(c.text).size();
        // The look is taken from the printed text, not from the rewritten number. From 0.78 the
        // code would be 0.00, and the missing zero of .78 would be lost.
        const NumberLook look = LookOfNumber(c.text);
        EXPECT_EQ(look.asNumber, c.asNumber) << number;
        EXPECT_EQ(look.formatCode, c.code) << number;
    }
}

// Digit groups set apart by blanks are one number shown through a format with those blanks,
// only where the groups are regular.
TEST(NumericTextTest, GroupedDigitsAreOneNumberShownAsPrinted) {
    // The first group has one to three digits and no leading zero, and the later ones have exactly
    // three; decimals may follow the last. A lone group is no grouping, and six groups of 999 make
    // 18 digits, too many for a number. Each blank is quoted in the code as the very character
    // printed, so a narrow no-break blank inside a word and the gap between two words stay
    // different.
    const struct {
        std::vector<std::wstring> words;
        const wchar_t* number;  // nullptr: text
        const wchar_t* code;
    } cases[] = {
        {{L"15", L"455"}, L"15455", L"0\" \"000"},
        {{L"1", L"649", L"692"}, L"1649692", L"0\" \"000\" \"000"},
        {{L"-2", L"345.50"}, L"-2345.50", L"0\" \"000.00"},
        {{L"+1", L"002"}, L"1002", L"\"+\"0\" \"000"},
        {{L"15\u00A0455"}, L"15455", L"0\"\u00A0\"000"},
        {{L"100\u202F000", L"000"}, L"100000000", L"0\"\u202F\"000\" \"000"},
        {{L"15", L"45"}, nullptr, L""},
        {{L"1234", L"567"}, nullptr, L""},
        {{L"015", L"455"}, nullptr, L""},
        {{L"0,123", L"45"}, nullptr, L""},
        {{L"12", L"345", L"67"}, nullptr, L""},
        {{L"455"}, nullptr, L""},
        {{L"Under", L"1"}, nullptr, L""},
        {{L"999", L"999", L"999", L"999", L"999", L"999"}, nullptr, L""},
    };
    for (const auto& c : cases) {
        std::wstring number;
        NumberLook look;
        const bool grouped = GroupedNumberLook(c.words, number, look);
        EXPECT_EQ(grouped, c.number != nullptr) << c.words.front();
        // The checks below need a result on both sides: comparing a wide string with the null name
        // of a text case would read through a null pointer.
        if (!grouped || !c.number) continue;
        EXPECT_EQ(number, c.number);
        EXPECT_TRUE(look.asNumber);
        EXPECT_EQ(look.formatCode, c.code) << c.words.front();
    }
}

}  // namespace
