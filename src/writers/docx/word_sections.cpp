#include "writers/docx/word_sections.h"

#include <algorithm>
#include <vector>

#include <cmath>

#include "util/number_format.h"
#include "writers/docx/ocr_paragraphs.h"
#include "writers/docx/word_paragraphs.h"
#include "writers/docx/word_units.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

namespace {

float g_leftMarginExcess = 0;

constexpr wchar_t kSectionBreakSpacing[] =
    L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>";

// Text pages keep each column's width and put the gaps into w:space; OCR pages widen every
// column up to the next one, and the last to the page's right edge.
std::wstring Columns(const CTextLine& block, bool ocr, float pageWidth) {
    std::vector<const CTextBase*> columns(block.members.begin(), block.members.end());
    if (columns.size() < 2) return {};
    std::wstring out = L"\n\t\t\t\t<w:cols w:num=\"" +
                       WordNumber(static_cast<int32_t>(columns.size())) + L"\" w:equalWidth=\"0\">";
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        const CTextBase& c = *columns[i];
        float space = columns[i + 1]->x - (c.x + c.w);
        float width = c.w;
        if (ocr) {
            if (space > 0) space = 0;
            width = columns[i + 1]->x - space - (i == 0 ? 0.0f : c.x);
        }
        out += L"\n\t\t\t\t\t<w:col w:w=\"" + WordUnsignedTwips(width) + L"\" w:space=\"" +
               WordUnsignedTwips(space) + L"\"/>";
    }
    const float last = ocr ? pageWidth - columns.back()->x : columns.back()->w;
    return out + L"<w:col w:w=\"" + WordUnsignedTwips(last) + L"\"/>" + L"\n\t\t\t\t</w:cols>";
}

std::wstring SectionProperties(bool continuous, float pageWidth, float pageHeight, float leftMargin,
                               const std::wstring& columns) {
    std::wstring out = L"\n\t\t\t<w:sectPr>";
    if (continuous) out += L"\n\t\t\t\t<w:type w:val=\"continuous\"/>";
    out += L"\n\t\t\t\t\t<w:pgSz w:w=\"" + WordUnsignedTwips(pageWidth) + L"\" w:h=\"" +
           WordUnsignedTwips(pageHeight) + L"\"/>";
    out +=
        L"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
        L"w:left=\"" +
        WordUnsignedTwips(leftMargin) + L"\" w:right=\"0\"/>";
    return out + columns + L"\n\t\t\t</w:sectPr>";
}

// The paragraph that carries a section break is one line of the flow in Word and LibreOffice
// (LibreOffice drops some of them, keeps others); the layout gives it no room, so it is held to
// an exact line of a tenth of a point: at the default size it would push the page's last lines
// onto a page of their own, and at a point each the page's text sinks a point for every break
// kept.
std::wstring SectionBreakParagraph(const std::wstring& section) {
    return L"\n\t<w:p>\n\t\t<w:pPr>" + std::wstring(kSectionBreakSpacing) + section +
           L"\n\t\t</w:pPr>\n\t</w:p>";
}

}  // namespace

std::wstring WriteColumnSection(const CTextLine& block, bool blockSeen, bool notLastOfDocument,
                                float pageWidth, float pageHeight) {
    const std::wstring section =
        SectionProperties(blockSeen, pageWidth, pageHeight, 0, Columns(block, false, pageWidth));
    return notLastOfDocument ? SectionBreakParagraph(section) : section;
}

std::wstring WriteContinuousSection(float lineValue, float leftIndent, bool blockSeen,
                                    float pageWidth, float pageHeight) {
    return WriteSpacerParagraph(lineValue, 0.0f, false) +
           SectionBreakParagraph(
               SectionProperties(blockSeen, pageWidth, pageHeight, leftIndent, std::wstring()));
}

std::wstring WritePageBookmarkParagraph(int n) {
    const std::wstring id = WordNumber(n - 1);
    return L"\n\t<w:p>\n\t\t<w:pPr>"
           L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>"
           L"\n\t\t\t<w:ind w:left=\"2000\" w:right=\"0\"/>\n\t\t</w:pPr>"
           L"\n\t\t<w:bookmarkStart w:id=\"" +
           id + L"\" w:name=\"PageMark" + WordNumber(n) + L"\"/>\n\t\t<w:bookmarkEnd w:id=\"" + id +
           L"\"/></w:p>";
}

std::wstring WritePageSection(int n, float pageWidth, float pageHeight, bool notLastPage) {
    const std::wstring section = SectionProperties(false, pageWidth, pageHeight, 0, {});
    return WritePageBookmarkParagraph(n) + (notLastPage ? SectionBreakParagraph(section) : section);
}

std::wstring WriteOcrColumnSection(const CTextLine& block, bool keep, bool notLastOfDocument,
                                   float pageWidth, float pageHeight) {
    const std::wstring section =
        SectionProperties(keep, pageWidth, pageHeight, 0, Columns(block, true, pageWidth));
    return notLastOfDocument ? SectionBreakParagraph(section) : section;
}

OcrSectionBreak WriteOcrContinuousSection(float gapBase, const CTextLine& block, bool keep,
                                          bool firstItem, int n, float pageWidth,
                                          float pageHeight) {
    OcrSectionBreak result;
    const float d = block.y - gapBase;
    result.offset = d;
    // A block that overlaps what came before needs no spacers.
    if (!(d > 0.95f) || block.members.size() < 2) return result;
    result.written = true;
    const float v = d - 10.0f;
    result.offset = 0;
    if (v > 0) {
        const float m = 1.0f - std::trunc(-20.0f * v);
        result.offset = v - m / 20.0f;
    }
    result.text = WriteOcrSpacerParagraphs(d, 1, block.x, false, firstItem, n) +
                  SectionBreakParagraph(SectionProperties(keep, pageWidth, pageHeight, 0, {}));
    return result;
}

std::wstring WriteOcrPageSection(int n, float pageWidth, float pageHeight, bool notLastPage) {
    return WritePageSection(n, pageWidth, pageHeight, notLastPage);
}

float LeftMarginExcess() {
    return g_leftMarginExcess;
}

void UpdateMarginExcess(float left, float, float, float) {
    if (!(left > 0)) left = 0;
    g_leftMarginExcess = left > 5.9f ? std::min(left - 5.9f, 84.0f) : 0.0f;
}
