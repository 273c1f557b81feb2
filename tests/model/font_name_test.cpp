#include "model/font_name.h"

#include <gtest/gtest.h>

#include <string>

#include "model/page_records.h"

namespace {

using nsPDFData::FontAttr;
using nsPDFData::FontName;

// Copies of a font record share their names; a name assigned anew stands on its own and
// leaves the others as they were. Empty names read as empty strings.
TEST(FontName, CopiesShareANameAssignedAnewStandsAlone) {
    FontAttr first;
    EXPECT_TRUE(first.sourceName.empty());
    EXPECT_EQ(first.sourceName.str(), L"");
    first.sourceName = std::wstring(L"Times New Roman");
    first.familyName = L"Times New Roman";
    const FontAttr second = first;
    EXPECT_TRUE(second.sourceName.SameAs(first.sourceName));
    EXPECT_FALSE(first.familyName.SameAs(first.sourceName));
    EXPECT_EQ(first.familyName, first.sourceName);  // equal by their characters
    FontAttr third = second;
    third.sourceName = L"Arial";
    EXPECT_EQ(third.sourceName, L"Arial");
    EXPECT_EQ(second.sourceName, L"Times New Roman");
    EXPECT_EQ(first.sourceName, L"Times New Roman");
    EXPECT_NE(third.sourceName, first.sourceName);
    const std::wstring& read = third.familyName;
    EXPECT_EQ(read, L"Times New Roman");
    EXPECT_EQ(std::wstring(L"Arial"), third.sourceName);
    third.sourceName = L"";
    EXPECT_TRUE(third.sourceName.empty());
    EXPECT_EQ(third.sourceName.size(), 0u);
    EXPECT_NE(third.sourceName, first.sourceName);
}

}  // namespace
