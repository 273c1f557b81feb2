// The package parts around the worksheets, for no, one and two worksheets.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "util/text_convert.h"
#include "writers/xlsx/workbook_part_texts.h"

namespace nsPDFData {
namespace {

// Carries no line break at its end. The builders below add one before their root element, whereas
// the shared strings are expected with the root directly behind it.
const std::wstring kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
// Ends in a dot, so each use appends the rest of the media type, as in spreadsheetml.styles+xml.
const std::wstring kOffice = L"application/vnd.openxmlformats-officedocument.";

// The texts are compared whole, so the order of the entries counts as much as their content. The
// sheets' entries go in between those for app.xml and sharedStrings.xml, and an empty argument
// leaves these two on neighbouring lines.
std::wstring ContentTypes(const std::wstring& sheets) {
    return kDeclaration +
           L"\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           L"\n\t<Default Extension=\"bin\" ContentType=\"" +
           kOffice +
           L"spreadsheetml.printerSettings\"/>"
           L"\n\t<Override PartName=\"/xl/theme/theme1.xml\" ContentType=\"" +
           kOffice +
           L"theme+xml\"/>"
           L"\n\t<Override PartName=\"/xl/styles.xml\" ContentType=\"" +
           kOffice +
           L"spreadsheetml.styles+xml\"/>"
           L"\n\t<Default Extension=\"rels\" "
           L"ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           L"\n\t<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           L"\n\t<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
           kOffice +
           L"spreadsheetml.sheet.main+xml\"/>"
           L"\n\t<Override PartName=\"/docProps/app.xml\" ContentType=\"" +
           kOffice + L"extended-properties+xml\"/>" + sheets +
           L"\n\t<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + kOffice +
           L"spreadsheetml.sharedStrings+xml\"/>"
           L"\n\t<Override PartName=\"/docProps/core.xml\" "
           L"ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
           L"\n</Types>";
}

// The fragment begins with its own line break and tab. Fragments can therefore be joined without a
// separator, and joining none leaves no blank line.
std::wstring SheetType(int k) {
    return L"\n\t<Override PartName=\"/xl/worksheets/sheet" + std::to_wstring(k) +
           L".xml\" ContentType=\"" + kOffice + L"spreadsheetml.worksheet+xml\"/>";
}

// The count lands in two places, the number after the Worksheets heading and the size of the
// titles vector. It is not derived from the titles, so a caller has to keep the two in step: "2"
// goes with two vt:lpstr lines.
std::wstring App(const std::wstring& count, const std::wstring& titles) {
    return kDeclaration +
           L"\n<Properties "
           L"xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           L"xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           L"\n\t<Application>Microsoft Excel</Application>\n\t<DocSecurity>0</DocSecurity>"
           L"\n\t<ScaleCrop>false</ScaleCrop>\n\t<HeadingPairs>"
           L"\n\t\t<vt:vector size=\"2\" baseType=\"variant\">"
           L"\n\t\t\t<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
           L"\n\t\t\t<vt:variant>\n\t\t\t\t<vt:i4>" +
           count +
           L"</vt:i4>\n\t\t\t</vt:variant>\n\t\t</vt:vector>\n\t</HeadingPairs>"
           L"\n\t<TitlesOfParts>\n\t\t<vt:vector size=\"" +
           count + L"\" baseType=\"lpstr\">" + titles +
           L"\n\t\t</vt:vector>\n\t</TitlesOfParts>\n\t<Company></Company>"
           L"\n\t<LinksUpToDate>false</LinksUpToDate>\n\t<SharedDoc>false</SharedDoc>"
           L"\n\t<HyperlinksChanged>false</HyperlinksChanged>\n\t<AppVersion>12.0000</AppVersion>"
           L"\n</Properties>";
}

// Ends in a slash, so Rel only has to append the short type name.
const std::wstring kTypes = L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Targets are relative to the folder of the workbook part: worksheets/sheet1.xml means the
// /xl/worksheets/sheet1.xml that SheetType names.
std::wstring Rel(int id, const std::wstring& type, const std::wstring& target) {
    return L"\n\t<Relationship Id=\"rId" + std::to_wstring(id) + L"\" Type=\"" + kTypes + type +
           L"\" Target=\"" + target + L"\"/>";
}

std::wstring Rels(const std::wstring& body) {
    return kDeclaration +
           L"\n<Relationships "
           L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           body + L"\n</Relationships>";
}

// The closing sheets tag brings its own line break, so with an empty argument the element still
// spans two lines.
std::wstring Workbook(const std::wstring& sheets) {
    return kDeclaration +
           L"\n<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           L"\n\t<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" "
           L"rupBuild=\"4505\"/>"
           L"\n\t<workbookPr filterPrivacy=\"1\" defaultThemeVersion=\"124226\"/>"
           L"\n\t<bookViews><workbookView xWindow=\"0\" yWindow=\"90\" windowWidth=\"19200\" "
           L"windowHeight=\"11640\"/></bookViews>\n\t<sheets>" +
           sheets + L"\n\t</sheets>\n\t<calcPr calcId=\"125725\"/>\n</workbook>";
}

// Two sheets are the smallest number that shows the order in which the parts list them: the
// content types, titles and workbook go upwards, the relationships downwards.
TEST(WorkbookPartsTest, TwoPageSheets) {
    const std::vector<std::wstring> names{L"Page1", L"Page2"};
    EXPECT_EQ(BuildContentTypesXml(2), ContentTypes(SheetType(1) + SheetType(2)));
    EXPECT_EQ(BuildAppPropertiesXml(names),
              App(L"2", L"\n\t\t\t<vt:lpstr>Page1</vt:lpstr>\n\t\t\t<vt:lpstr>Page2</vt:lpstr>"));
    // Sheet k has the id rIdk. After n sheets the theme takes n + 1, the styles n + 2 and the
    // shared strings n + 3, here 3, 4 and 5, and these are listed from the highest down.
    EXPECT_EQ(BuildWorkbookRelsXml(2),
              Rels(Rel(2, L"worksheet", L"worksheets/sheet2.xml") +
                   Rel(1, L"worksheet", L"worksheets/sheet1.xml") +
                   Rel(5, L"sharedStrings", L"sharedStrings.xml") +
                   Rel(4, L"styles", L"styles.xml") + Rel(3, L"theme", L"theme/theme1.xml")));
    // The r:id values have to be the ids of the sheets' relationships above, since they are what
    // leads from a sheet's name to its worksheet file.
    EXPECT_EQ(BuildWorkbookXml(names),
              Workbook(L"\n\t\t<sheet name=\"Page1\" sheetId=\"1\" r:id=\"rId1\"/>"
                       L"\n\t\t<sheet name=\"Page2\" sheetId=\"2\" r:id=\"rId2\"/>"));
}

TEST(WorkbookPartsTest, OneSheetTargetsLowerCase) {
    EXPECT_EQ(BuildContentTypesXml(1), ContentTypes(SheetType(1)));
    // NamesOf captures the vector by reference. The temporary made from the braces lives until the
    // end of the full expression, so it outlasts the call that reads it.
    EXPECT_EQ(BuildAppPropertiesXml({L"Sheet1"}),
              App(L"1", L"\n\t\t\t<vt:lpstr>Sheet1</vt:lpstr>"));
    // With one sheet the three fixed ids move down to 2, 3 and 4.
    EXPECT_EQ(BuildWorkbookRelsXml(1),
              Rels(Rel(1, L"worksheet", L"worksheets/sheet1.xml") +
                   Rel(4, L"sharedStrings", L"sharedStrings.xml") +
                   Rel(3, L"styles", L"styles.xml") + Rel(2, L"theme", L"theme/theme1.xml")));
    EXPECT_EQ(BuildWorkbookXml({L"Sheet1"}),
              Workbook(L"\n\t\t<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"));
}

// Without sheets the parts must still be complete documents: counts of 0, empty lists, and fixed
// relationships numbered from 1.
TEST(WorkbookPartsTest, NoSheets) {
    EXPECT_EQ(BuildContentTypesXml(0), ContentTypes(L""));
    EXPECT_EQ(BuildAppPropertiesXml({}), App(L"0", L""));
    EXPECT_EQ(BuildWorkbookRelsXml(0),
              Rels(Rel(3, L"sharedStrings", L"sharedStrings.xml") +
                   Rel(2, L"styles", L"styles.xml") + Rel(1, L"theme", L"theme/theme1.xml")));
    EXPECT_EQ(BuildWorkbookXml({}), Workbook(L""));
}

// The shared-strings part as written to a file.
std::string SharedStringsXml(const SharedStrings& strings) {
    const std::string path = ::testing::TempDir() + "/workbook_parts_shared_strings.xml";
    // ASSERT_TRUE returns without a value and so cannot stand in a function that returns a string.
    // After a failed write the reading goes on, and a file that cannot be opened gives an empty
    // text.
    EXPECT_TRUE(WriteSharedStringsXml(path, strings, {}));
    // Binary mode keeps line ends as they are on disk, so a translated line break would show up in
    // the comparison.
    std::ifstream in(path, std::ios::binary);
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function instead of a string.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

TEST(WorkbookPartsTest, SharedStringsFollowTheDeclarationDirectly) {
    EXPECT_EQ(Utf8ToWide(SharedStringsXml({})),
              kDeclaration +
                  L"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  L"count=\"0\" uniqueCount=\"0\">\n</sst>");
    SharedStrings two;
    // An entry is passed as finished markup with its leading line break and tab, and is expected
    // in the part unchanged.
    two.Add(L"\n\t<si>a</si>");
    // The hex escape ends at the "<", which is no hex digit. U+00E9 takes two bytes in UTF-8, so
    // this entry also checks the encoding, which plain ASCII would not.
    two.Add(L"\n\t<si>\x00e9</si>");
    EXPECT_EQ(Utf8ToWide(SharedStringsXml(two)),
              kDeclaration +
                  L"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  L"count=\"2\" uniqueCount=\"2\">\n\t<si>a</si>\n\t<si>\x00e9</si>\n</sst>");
}

}  // namespace
}  // namespace nsPDFData
