/*
 * Writes the three package parts that describe the deck as a whole: the content types, the
 * presentation's relationships and the presentation itself. Small helpers build the repeated
 * elements, and the writers stream them to the output one at a time. All three run over the same
 * slide count, and slide k must get the same file name and relationship id wherever it appears.
 * The fixed ids work the same way: the presentation refers to its master by an id that the
 * relationships define.
 */
#include "writers/pptx/presentation_parts.h"

#include "util/xml_builders.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

// Has no blank at either end; the text around it supplies them.
const wchar_t kMainNamespaces[] =
    L"xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    L"xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    L"xmlns:mv=\"urn:schemas-microsoft-com:mac:vml\" mc:Ignorable=\"mv\" "
    L"mc:PreserveAttributes=\"mv:*\" "
    L"xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";

// Most types here are put together from this prefix, an area and a name, so a slide's type ends in
// `officedocument.presentationml.slide+xml`.
const wchar_t kTypePrefix[] = L"application/vnd.openxmlformats-";
const wchar_t kRelationshipTypes[] =
    L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Types one part by its absolute name and takes precedence over the Default for its extension. The
// XML parts listed this way need it, because the xml default is just `application/xml`.
std::wstring Override(const std::wstring& part, const std::wstring& type) {
    return L"<Override PartName=\"" + part + L"\" ContentType=\"" + type + L"\"/>";
}

std::wstring Default(const std::wstring& extension, const std::wstring& type) {
    return L"<Default Extension=\"" + extension + L"\" ContentType=\"" + type + L"\"/>";
}

std::wstring LayoutOverride(int number) {
    return Override(L"/ppt/slideLayouts/slideLayout" + Num(number) + L".xml",
                    std::wstring(kTypePrefix) + L"officedocument.presentationml.slideLayout+xml");
}

std::wstring PresentationType(const std::wstring& name) {
    return std::wstring(kTypePrefix) + L"officedocument.presentationml." + name;
}

// Takes the type's last word only, which is appended to the common prefix. Targets are relative to
// the ppt folder, where presentation.xml lies.
std::wstring Relationship(const std::wstring& id, const std::wstring& type,
                          const std::wstring& target) {
    return Indent(1) + L"<Relationship Id=\"" + id + L"\" Type=\"" + kRelationshipTypes + type +
           L"\" Target=\"" + target + L"\"/>";
}

// Each level is indented half an inch more than the one before, at 914400 EMU to the inch: level 1
// starts at 0 and level 3 at 914400. The size 1800 is in hundredths of a point, so 18 pt.
std::wstring LevelStyle(int level) {
    return L"<a:lvl" + Num(level) + L"pPr marL=\"" + Num((level - 1) * 457200) +
           L"\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" "
           L"hangingPunct=\"1\"><a:defRPr sz=\"1800\" kern=\"1200\"><a:solidFill><a:schemeClr "
           L"val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/><a:ea "
           L"typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr></a:lvl" +
           Num(level) + L"pPr>";
}

}  // namespace

void WritePresentationContentTypesXml(CPartOutput& out, int32_t slideCount) {
    const std::wstring tab = Indent(1);
    out << XmlDeclarationText()
        << L"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    out << tab
        << Override(L"/docProps/core.xml",
                    std::wstring(kTypePrefix) + L"package.core-properties+xml");
    out << tab << Default(L"rels", std::wstring(kTypePrefix) + L"package.relationships+xml");
    // The layouts are spread over several places in this part; together the lists name each of 1
    // to 11 once. A number given twice would make the package invalid.
    for (int layout : {6, 8, 1, 11, 3}) out << tab << LayoutOverride(layout);
    out << tab << Default(L"xml", L"application/xml");
    out << tab
        << Override(L"/docProps/app.xml",
                    std::wstring(kTypePrefix) + L"officedocument.extended-properties+xml");
    out << tab
        << Override(L"/ppt/slideMasters/slideMaster1.xml", PresentationType(L"slideMaster+xml"));
    out << tab << LayoutOverride(5);
    out << tab << Override(L"/ppt/viewProps.xml", PresentationType(L"viewProps+xml"));
    for (int layout : {7, 9, 10}) out << tab << LayoutOverride(layout);
    out << tab << Override(L"/ppt/presProps.xml", PresentationType(L"presProps+xml"));
    out << tab << Override(L"/ppt/presentation.xml", PresentationType(L"presentation.main+xml"));
    out << tab << LayoutOverride(2);
    out << tab << Default(L"bin", PresentationType(L"printerSettings"));
    // Defaults exist for rels, xml, bin and jpeg. A part with any other extension would need an
    // entry of its own here.
    out << tab << Default(L"jpeg", L"image/jpeg");
    out << LayoutOverride(4);
    out << tab << Override(L"/ppt/tableStyles.xml", PresentationType(L"tableStyles+xml"));
    out << tab
        << Override(L"/ppt/theme/theme1.xml",
                    std::wstring(kTypePrefix) + L"officedocument.theme+xml");
    const std::wstring slideType = PresentationType(L"slide+xml");
    // Slides are numbered from 1, matching the names CPptxWriter gives their files.
    for (int32_t k = 1; k <= slideCount; ++k) {
        out << tab << Override(L"/ppt/slides/slide" + Num(k) + L".xml", slideType);
    }
    out << Indent(0) << L"</Types>";
}

// The fixed parts use ids 1 and 3 to 7, and slides follow from 8. The order of the elements
// carries no meaning; the ids do.
void WritePresentationRelationshipsXml(CPartOutput& out, int32_t slideCount) {
    out << XmlDeclarationText() << Indent(0)
        << L"<Relationships "
           L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    out << Relationship(L"rId3", L"printerSettings", L"printerSettings/printerSettings1.bin");
    out << Relationship(L"rId4", L"presProps", L"presProps.xml");
    out << Relationship(L"rId5", L"viewProps", L"viewProps.xml");
    out << Relationship(L"rId6", L"theme", L"theme/theme1.xml");
    out << Relationship(L"rId7", L"tableStyles", L"tableStyles.xml");
    out << Relationship(L"rId1", L"slideMaster", L"slideMasters/slideMaster1.xml");
    for (int32_t k = 1; k <= slideCount; ++k) {
        // Slide 1 gets rId8 and slide 3 gets rId10. WritePresentationXml uses the same offset of
        // 7, so a new fixed relationship with a higher id means changing both.
        out << Relationship(L"rId" + Num(k + 7), L"slide", L"slides/slide" + Num(k) + L".xml");
    }
    out << Indent(0) << L"</Relationships>";
}

void WritePresentationXml(CPartOutput& out, int32_t slideCount, int32_t widthEmu,
                          int32_t heightEmu) {
    out << XmlDeclarationText() << Indent(0) << L"<p:presentation " << kMainNamespaces
        << L" saveSubsetFonts=\"1\" autoCompressPictures=\"0\">";
    out << Indent(1) << L"<p:sldMasterIdLst>";
    // Master ids start at 2^31 in the format. That is one past the largest int32, so the number is
    // written as text and not through Num.
    out << Indent(2) << L"<p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>";
    out << Indent(1) << L"</p:sldMasterIdLst>";
    out << Indent(1) << L"<p:sldIdLst>";
    for (int32_t k = 1; k <= slideCount; ++k) {
        // The format requires slide ids of at least 256, which is what slide 1 gets. The order of
        // this list is the order in which the slides are shown.
        out << Indent(2) << L"<p:sldId id=\"" << Num(255 + k) << L"\" r:id=\"rId" << Num(k + 7)
            << L"\"/>";
    }
    out << Indent(1) << L"</p:sldIdLst>";
    out << Indent(1) << L"<p:sldSz cx=\"" << Num(widthEmu) << L"\" cy=\"" << Num(heightEmu)
        << L"\"/>";
    // The notes size is a required element; this is a page of 7.5 × 10 inches.
    out << L"<p:notesSz cx=\"6858000\" cy=\"9144000\"/>";
    out << L"<p:defaultTextStyle><a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr>";
    // DrawingML defines exactly nine paragraph levels, lvl1pPr to lvl9pPr.
    for (int level = 1; level <= 9; ++level) out << LevelStyle(level);
    out << L"</p:defaultTextStyle></p:presentation>";
}
