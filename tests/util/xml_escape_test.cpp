/*
 * Checks that EscapeXmlText turns markup characters into entities, drops code points XML does not
 * allow and stops at a NUL. Small cases fix the exact output, then one document with all code
 * points goes through an outside parser.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "util/xml_escape.h"

namespace {

std::wstring Chars(std::initializer_list<wchar_t> chars) {
    return std::wstring(chars);
}

TEST(EscapeXmlText, WritesEntitiesAndTheBulletAsMiddleDot) {
    EXPECT_EQ(EscapeXmlText(L"a<b & c>d\u2022"), L"a&lt;b &amp; c&gt;d&#183;");
    EXPECT_EQ(EscapeXmlText(L"say \"hi\", it's"), L"say &quot;hi&quot;, it's");
    EXPECT_EQ(EscapeXmlText(L""), L"");
    EXPECT_EQ(EscapeXmlText(std::wstring(L"ab\0<", 4)), L"ab");
}

TEST(EscapeXmlText, DropsWhatXmlForbidsAndKeepsTheRest) {
    EXPECT_EQ(EscapeXmlText(Chars({'a', 0x01, 'b', 0x1F, 0x0B, 0x0C, 'c'})), L"abc");
    EXPECT_EQ(EscapeXmlText(L"\t\n\r"), L"\t\n\r");
    EXPECT_EQ(EscapeXmlText(Chars({0xFFFE, 'x', 0xFFFF, 0xD800, 0xDFFF, 0x110000})), L"x");
    // These lie at the edges of the allowed ranges and must pass unchanged, control characters
    // 0x7F and 0x85 included.
    const std::wstring kept = Chars({0x7F, 0x85, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF});
    EXPECT_EQ(EscapeXmlText(kept), kept);
}

// Every code point through the escape, in an attribute and as content, must satisfy a strict
// XML parser.
TEST(EscapeXmlText, OutputOfEveryCodePointParses) {
    std::wstring all;
    for (wchar_t cp = 1; cp <= 0x10FFFF; ++cp) all += cp;
    const std::wstring escaped = EscapeXmlText(all);
    const std::wstring document =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a v=\"" + escaped + L"\">" + escaped + L"</a>";
    const std::string path = TempPath("escape-check.xml");
    ASSERT_TRUE(WriteUtf8File(path, document, {}));
    const std::string command = "xmllint --noout '" + path + "' 2>&1";
    // The command also returns non-zero when xmllint is not installed, so this test needs that
    // tool.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::remove(path.c_str());
}

}  // namespace
