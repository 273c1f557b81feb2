// Column names and the numbers a cell's single word may hold.

#include <gtest/gtest.h>

#include "writers/xlsx/column_letters.h"
#include "writers/xlsx/numeric_text.h"

namespace {

TEST(ColumnLettersTest, NamesColumnsUpToTheLastOne) {
    const struct {
        int column;
        const wchar_t* name;
    } cases[] = {{0, L"A"},    {25, L"Z"},    {26, L"AA"},     {51, L"AZ"}, {52, L"BA"},
                 {701, L"ZZ"}, {702, L"AAA"}, {16383, L"XFD"}, {-1, L""}};
    for (const auto& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.name) << c.column;
    EXPECT_EQ(CellReference(2, 5), L"C5");
}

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
        std::wstring text = c.text;
        EXPECT_EQ(IsNumericText(text), c.number) << std::wstring(c.text).size();
        EXPECT_EQ(text, c.after);
    }
}

}  // namespace
