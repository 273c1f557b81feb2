/*
 * Writes the package parts that tie a workbook together: the lists of its sheets and the shared
 * strings. WriteSheetListParts streams four parts that must agree with each other, since sheet k
 * has the same number in its file name, its relationship id and its sheet id. The shared strings
 * go to their file directly, and their count is written ahead of the items, so they must be
 * complete by then. A failed write becomes the job's failure through WorkbookAssembly.
 */
#include "writers/xlsx/workbook_parts.h"

#include <cstdio>

#include "util/paths.h"
#include "util/text_convert.h"
#include "util/xml_builders.h"

namespace nsPDFData {

namespace {

const wchar_t kMainNamespace[] = L"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Only the common beginning; Relationship appends the last word, such as "worksheet" or "styles".
const wchar_t kRelationshipTypes[] =
    L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const wchar_t kOfficeDocument[] = L"application/vnd.openxmlformats-officedocument.";

std::wstring Num(size_t value) {
    return std::to_wstring(value);
}

std::wstring Override(const std::wstring& part, const std::wstring& type) {
    return L"\n\t<Override PartName=\"" + part + L"\" ContentType=\"" + type + L"\"/>";
}

std::wstring Default(const std::wstring& extension, const std::wstring& type) {
    return L"\n\t<Default Extension=\"" + extension + L"\" ContentType=\"" + type + L"\"/>";
}

// Targets are relative to the folder of the part that owns the relationships, here "xl", so they
// carry no leading slash. The part names in Override start at the package root instead.
std::wstring Relationship(size_t id, const std::wstring& type, const std::wstring& target) {
    return L"\n\t<Relationship Id=\"rId" + Num(id) + L"\" Type=\"" + kRelationshipTypes + type +
           L"\" Target=\"" + target + L"\"/>";
}

}  // namespace

// Default covers every part with a given extension, and Override names the type of a single part
// and wins over it. Each worksheet needs its own Override, as it would otherwise count as plain
// XML.
void WriteContentTypesXml(CPartOutput& out, size_t sheetCount) {
    const std::wstring office = kOfficeDocument;
    out << XmlDeclarationText()
        << L"\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        << Default(L"bin", office + L"spreadsheetml.printerSettings")
        << Override(L"/xl/theme/theme1.xml", office + L"theme+xml")
        << Override(L"/xl/styles.xml", office + L"spreadsheetml.styles+xml")
        << Default(L"rels", L"application/vnd.openxmlformats-package.relationships+xml")
        << Default(L"xml", L"application/xml")
        << Override(L"/xl/workbook.xml", office + L"spreadsheetml.sheet.main+xml")
        << Override(L"/docProps/app.xml", office + L"extended-properties+xml");
    for (size_t k = 1; k <= sheetCount; ++k) {
        out << Override(L"/xl/worksheets/sheet" + Num(k) + L".xml",
                        office + L"spreadsheetml.worksheet+xml");
    }
    out << Override(L"/xl/sharedStrings.xml", office + L"spreadsheetml.sharedStrings+xml")
        << Override(L"/docProps/core.xml",
                    L"application/vnd.openxmlformats-package.core-properties+xml")
        << L"\n</Types>";
}

// The sheet count appears twice, in the heading pair and as the size of the title list, and both
// must equal the number of titles written by the loop.
void WriteAppPropertiesXml(CPartOutput& out, const SheetList& sheets) {
    out << XmlDeclarationText()
        << L"\n<Properties "
           L"xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           L"xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           L"\n\t<Application>Microsoft Excel</Application>\n\t<DocSecurity>0</DocSecurity>"
           L"\n\t<ScaleCrop>false</ScaleCrop>\n\t<HeadingPairs>"
           L"\n\t\t<vt:vector size=\"2\" baseType=\"variant\">"
           L"\n\t\t\t<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
           L"\n\t\t\t<vt:variant>\n\t\t\t\t<vt:i4>"
        << Num(sheets.count)
        << L"</vt:i4>\n\t\t\t</vt:variant>\n\t\t</vt:vector>\n\t</HeadingPairs>"
           L"\n\t<TitlesOfParts>\n\t\t<vt:vector size=\""
        << Num(sheets.count) << L"\" baseType=\"lpstr\">";
    for (size_t k = 1; k <= sheets.count; ++k) {
        // The name goes into the markup as it is, so the function must return text already fit for
        // XML. It is called again for the same k in WriteWorkbookXml and has to give the same name
        // there.
        out << L"\n\t\t\t<vt:lpstr>" << sheets.name(k) << L"</vt:lpstr>";
    }
    out << L"\n\t\t</vt:vector>\n\t</TitlesOfParts>\n\t<Company></Company>"
           L"\n\t<LinksUpToDate>false</LinksUpToDate>\n\t<SharedDoc>false</SharedDoc>"
           L"\n\t<HyperlinksChanged>false</HyperlinksChanged>\n\t<AppVersion>12.0000</AppVersion>"
           L"\n</Properties>";
}

// Sheets take the ids 1 to N, and the theme, styles and shared strings take the three after them:
// with 3 sheets these are rId4, rId5 and rId6. No id can then clash with a sheet, however many
// there are.
void WriteWorkbookRelsXml(CPartOutput& out, size_t sheetCount) {
    out << XmlDeclarationText()
        << L"\n<Relationships "
           L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Counts down to 1. With no sheets the test fails at once, so the unsigned counter never goes
    // below 0.
    for (size_t k = sheetCount; k >= 1; --k) {
        out << Relationship(k, L"worksheet", L"worksheets/sheet" + Num(k) + L".xml");
    }
    out << Relationship(sheetCount + 3, L"sharedStrings", L"sharedStrings.xml")
        << Relationship(sheetCount + 2, L"styles", L"styles.xml")
        << Relationship(sheetCount + 1, L"theme", L"theme/theme1.xml") << L"\n</Relationships>";
}

void WriteWorkbookXml(CPartOutput& out, const SheetList& sheets) {
    out << XmlDeclarationText() << L"\n<workbook xmlns=\"" << kMainNamespace
        << L"\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           L"\n\t<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" "
           L"rupBuild=\"4505\"/>"
           L"\n\t<workbookPr filterPrivacy=\"1\" defaultThemeVersion=\"124226\"/>"
           L"\n\t<bookViews><workbookView xWindow=\"0\" yWindow=\"90\" windowWidth=\"19200\" "
           L"windowHeight=\"11640\"/></bookViews>\n\t<sheets>";
    for (size_t k = 1; k <= sheets.count; ++k) {
        // The r:id must match the id that WriteWorkbookRelsXml gives to sheet k, as this is how
        // the workbook finds the worksheet file. The order here is the order of the sheet tabs.
        out << L"\n\t\t<sheet name=\"" << sheets.name(k) << L"\" sheetId=\"" << Num(k)
            << L"\" r:id=\"rId" << Num(k) << L"\"/>";
    }
    out << L"\n\t</sheets>\n\t<calcPr calcId=\"125725\"/>\n</workbook>";
}

// The chain stops at the first part that fails, and the later ones are not attempted. StreamPart
// has recorded the failure by then, so nothing more is reported here.
bool WriteSheetListParts(WorkbookAssembly& parts, const SheetList& sheets) {
    return parts.StreamPart("[Content_Types].xml", [&](CPartOutput& out) {
        WriteContentTypesXml(out, sheets.count);
    }) && parts.StreamPart("docProps/app.xml", [&](CPartOutput& out) {
        WriteAppPropertiesXml(out, sheets);
    }) && parts.StreamPart("xl/_rels/workbook.xml.rels", [&](CPartOutput& out) {
        WriteWorkbookRelsXml(out, sheets.count);
    }) && parts.StreamPart("xl/workbook.xml", [&](CPartOutput& out) {
        WriteWorkbookXml(out, sheets);
    });
}

bool WriteSharedStringsXml(const std::string& path, const SharedStrings& strings,
                           const JobSignals& jobSignals) {
    // The same number serves as count and uniqueCount. It is taken before anything is written, so
    // no strings may be added after this point.
    const std::wstring count = std::to_wstring(strings.count);
    const std::string head =
        WideToUtf8(XmlDeclarationText() + L"<sst xmlns=\"" + kMainNamespace + L"\" count=\"" +
                   count + L"\" uniqueCount=\"" + count + L"\">");
    const std::string tail = "\n</sst>";
    // A null character inside the path would end it early in fopen and open a different file, so
    // such a path is refused, as is an empty one.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!jobSignals.NotedWrite(file != nullptr, path)) return false;
    // The items go from where they are kept straight into the part, never copied whole.
    bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
                   strings.CopyTo(file) &&
                   std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
    written = jobSignals.NotedWrite(written, path);
    // Closing comes first in the expression so that the file is closed even when writing has
    // failed. Its result counts too, because buffered bytes may reach the disk only now and can
    // still fail.
    return jobSignals.NotedWrite(std::fclose(file) == 0, path) && written;
}

// WriteSharedStringsXml knows nothing of the job, so the failure is recorded here, in the same
// words the other parts use.
bool WriteSharedStringsPart(WorkbookAssembly& parts, const SharedStrings& strings) {
    const std::string path = JoinPath(parts.folder, "xl/sharedStrings.xml");
    if (WriteSharedStringsXml(path, strings, parts.jobSignals)) return true;
    parts.Fail("cannot write " + path);
    return false;
}

}  // namespace nsPDFData
