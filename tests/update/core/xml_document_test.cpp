/*
 * Checks how CXmlDocument loads files, finds children by name and returns their text, and what it
 * does with missing, broken or hostile input. Tests write their XML to a temporary file with
 * WriteFile, load it, and read it back through ChildText, which goes from the root to a child to
 * its text. Lookups that fail give an empty node rather than a null pointer, so the calls can be
 * chained.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "update/core/xml_document.h"
#include "util/paths.h"

namespace {

// Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of its
// statement, so the file is complete when the path is returned.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Passing false looks the child up without creating it. A missing child gives an empty string,
// because GetText leaves its output alone on failure.
std::wstring ChildText(Vexml::CXmlDocument& doc, const std::wstring& name) {
    std::wstring text;
    doc.GetText(doc.GetChild(doc.GetRoot(), name, false), text);
    return text;
}

TEST(XmlDocument, FindsChildrenByLocalNameWithOrWithoutPrefix) {
    Vexml::CXmlDocument doc;
    ASSERT_TRUE(doc.Load(WriteFile("plain.xml", "<r><Version>5.2.0.0</Version></r>")));
    EXPECT_EQ(ChildText(doc, L"Version"), L"5.2.0.0");
    // The second load replaces the first document in the same object. The spaces around the
    // version are trimmed.
    ASSERT_TRUE(doc.Load(
        WriteFile("prefixed.xml", "<p:r xmlns:p='urn:x'><p:Version> 5.3.0.0 </p:Version></p:r>")));
    EXPECT_EQ(ChildText(doc, L"Version"), L"5.3.0.0");
}

// The result joins direct text, the text of a nested element and CDATA in document order.
TEST(XmlDocument, TextTakesDescendants) {
    Vexml::CXmlDocument doc;
    ASSERT_TRUE(doc.Load(WriteFile("nested.xml", "<r><new1>a<b>b</b><![CDATA[c]]></new1></r>")));
    EXPECT_EQ(ChildText(doc, L"new1"), L"abc");
}

// A quote is not allowed in an XML name, so even the creating call returns an empty node.
TEST(XmlDocument, NameWithQuoteFindsNothingAndCreatesNothing) {
    Vexml::CXmlDocument doc;
    ASSERT_TRUE(doc.Load(WriteFile("quote.xml", "<r><a/></r>")));
    EXPECT_TRUE(doc.GetChild(doc.GetRoot(), L"O'Neil", false)->IsEmpty());
    EXPECT_TRUE(doc.GetChild(doc.GetRoot(), L"O'Neil", true)->IsEmpty());
}

TEST(XmlDocument, FailedLoadKeepsTheLoadedDocument) {
    Vexml::CXmlDocument doc;
    ASSERT_TRUE(doc.Load(WriteFile("keep.xml", "<r><Version>1.0</Version></r>")));
    EXPECT_FALSE(doc.Load(TempPath("missing.xml")));
    EXPECT_FALSE(doc.Load(WriteFile("broken.xml", "<r><Version>")));
    EXPECT_FALSE(doc.Load(WriteFile("empty.xml", "")));
    EXPECT_EQ(ChildText(doc, L"Version"), L"1.0");
}

TEST(XmlDocument, CreatedChildLivesInMemoryOnly) {
    const std::string text = "<r><a>1</a></r>";
    const std::string path = WriteFile("create.xml", text);
    Vexml::CXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    auto created = doc.GetChild(doc.GetRoot(), L"url", true);
    ASSERT_FALSE(created->IsEmpty());
    // GetTextOr also stores its fallback in the empty node, which is why the next lookup reads
    // "x".
    EXPECT_EQ(doc.GetTextOr(created, L"x"), L"x");
    EXPECT_EQ(ChildText(doc, L"url"), L"x");
    std::ifstream file(path);
    std::string stored((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(stored, text);
}

TEST(XmlDocument, EmptyNodesAndDocumentsGiveFalse) {
    Vexml::CXmlDocument doc;
    std::wstring text = L"kept";
    EXPECT_TRUE(doc.GetRoot()->IsEmpty());
    EXPECT_FALSE(doc.GetText(doc.GetRoot(), text));
    EXPECT_FALSE(doc.SetText(doc.GetRoot(), L"x"));
    EXPECT_TRUE(doc.GetChild(nullptr, L"a", true)->IsEmpty());
    EXPECT_EQ(text, L"kept");
}

TEST(XmlDocument, ExternalEntitiesAreNeverResolved) {
    const std::string secret = WriteFile("secret.txt", "TOPSECRET");
    Vexml::CXmlDocument doc;
    const std::string xml =
        "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secret + "'>]><r><Version>&x;</Version></r>";
    // Refusing the file and loading it without the entity's content are both accepted; only the
    // secret text must not appear.
    if (doc.Load(WriteFile("xxe.xml", xml))) {
        EXPECT_EQ(ChildText(doc, L"Version").find(L"TOPSECRET"), std::wstring::npos);
    }
}

// Each level repeats the one before ten times: a0 has 10 characters, a1 has 100, and a9 would have
// 10^10.
TEST(XmlDocument, NestedEntityBombStaysSmall) {
    std::string xml = "<!DOCTYPE r [<!ENTITY a0 'aaaaaaaaaa'>";
    for (int i = 1; i < 10; ++i) {
        xml += "<!ENTITY a" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) xml += "&a" + std::to_string(i - 1) + ";";
        xml += "'>";
    }
    xml += "]><r><Version>&a9;</Version></r>";
    Vexml::CXmlDocument doc;
    if (doc.Load(WriteFile("bomb.xml", xml))) {
        EXPECT_LT(ChildText(doc, L"Version").size(), 100u);
    }
}

// The two tags add 7 bytes to kMaxFileBytes spaces. The XML is well-formed, so its size is the
// only reason to refuse it.
TEST(XmlDocument, OversizeFileIsRefused) {
    std::string xml = "<r>" + std::string(Vexml::CXmlDocument::kMaxFileBytes, ' ') + "</r>";
    Vexml::CXmlDocument doc;
    EXPECT_FALSE(doc.Load(WriteFile("big.xml", xml)));
}

}  // namespace
