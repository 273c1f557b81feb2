#include "writers/docx/word_runs.h"

#include <algorithm>
#include <cmath>

#include "util/number_format.h"
#include "util/xml_escape.h"
#include "writers/docx/highlight_names.h"
#include "writers/docx/writer_measure_context.h"

using nsPDFData::CTextWord;
using nsPDFData::FontAttr;

namespace {

constexpr wchar_t kRunStart[] = L"\n\t\t<w:r>\n\t\t\t<w:rPr>";
constexpr wchar_t kRunTextStart[] = L"\n\t\t\t</w:rPr>\n\t\t\t<w:t>";
constexpr wchar_t kRunEnd[] = L"</w:t>\n\t\t</w:r>";
constexpr wchar_t kEnd[] = L"\" />";

std::wstring Number(int32_t value) {
    return IntToText(10, value);
}

// A double truncated toward zero into int, NaN and out-of-range values kept inside it.
int32_t Truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

std::wstring FontsElement(const std::wstring& name) {
    const std::wstring n = EscapeXmlText(name);
    return L"\n\t\t\t\t<w:rFonts w:ascii=\"" + n + L"\" w:hAnsi=\"" + n + L"\" w:cs=\"" + n +
           L"\" w:eastAsia=\"" + n + L"\"/>";
}

// Half-points, never negative.
std::wstring SizeElement(float size) {
    const std::wstring n = Number(std::max(0, Truncated(static_cast<double>(size) * 2.0)));
    return L"\n\t\t\t\t<w:sz w:val=\"" + n + kEnd + L"\n\t\t\t\t<w:szCs w:val=\"" + n + kEnd;
}

std::wstring ScaleElement(int32_t scale) {
    return L"<w:w w:val=\"" + Number(scale) + kEnd;
}

std::wstring SpacingElement(float spacing) {
    return L"<w:spacing w:val=\"" + Number(PointsToTwips(spacing)) + kEnd;
}

std::wstring ColorElement(const CTextWord& word) {
    std::wstring hex = L"000000";
    if (SharedWriterMeasureContext().layoutMode != 2) {
        hex = RgbToHex(Truncated(word.red * 255), Truncated(word.green * 255),
                       Truncated(word.blue * 255));
    }
    return L"\n\t\t\t\t<w:color w:val=\"" + hex + kEnd;
}

std::wstring StyleElements(const FontAttr& font) {
    std::wstring out;
    if (font.bold) out += L"<w:b />";
    if (font.italic) out += L"<w:i />";
    if (font.strike) out += L"<w:strike />";
    return out;
}

// The properties a word run has after its scale and spacing: size, underline, highlight.
std::wstring SizeAndDecorations(const CTextWord& word) {
    std::wstring out = SizeElement(word.font.size);
    if (word.font.underline) out += WriteUnderlineProperty(word);
    if (word.highlighted)
        out += WriteHighlightProperty(word.highlightRed, word.highlightGreen, word.highlightBlue);
    return out;
}

std::wstring RunText(const std::wstring& properties, const std::wstring& text) {
    return kRunStart + properties + kRunTextStart + text + kRunEnd;
}

// The run alone, inside a hyperlink to its relationship, or inside a link to a page bookmark.
std::wstring LinkedRun(const CTextWord& word, const std::wstring& run, DocxLinks& links) {
    constexpr wchar_t kLinkTail[] = L"\" w:history=\"1\">";
    constexpr wchar_t kLinkEnd[] = L"\n\t\t</w:hyperlink>";
    if (word.linkKind == nsPDFData::kLinkNone) return run;
    if (word.linkKind == nsPDFData::kLinkPage) {
        const int32_t position = links.PagePosition(word.linkTarget);
        if (position <= 0) return run;
        return L"\n\t\t<w:hyperlink w:anchor=\"PageMark" + Number(position) + kLinkTail + run +
               kLinkEnd;
    }
    // Only web and e-mail targets have a relationship to point at.
    if (word.linkKind != nsPDFData::kLinkWeb && word.linkKind != nsPDFData::kLinkMail) return run;
    const int32_t id = links.AddRelationship(word.linkKind, word.linkTarget);
    return L"\n\t\t<w:hyperlink r:id=\"rId" + Number(id) + kLinkTail + run + kLinkEnd;
}

bool BothSet(const CTextWord* left, const CTextWord* right, bool FontAttr::*flag) {
    return left && right && left->font.*flag && right->font.*flag;
}

bool BothHighlighted(const CTextWord* left, const CTextWord* right) {
    return left && right && left->highlighted && right->highlighted;
}

// Strike, underline and highlight of a gap: only where the words on both sides have them.
std::wstring GapDecorations(const CTextWord* left, const CTextWord* right) {
    std::wstring out;
    if (BothSet(left, right, &FontAttr::strike)) out += L"<w:strike />";
    if (BothSet(left, right, &FontAttr::underline)) out += WriteUnderlineProperty(*left);
    if (BothHighlighted(left, right))
        out +=
            WriteHighlightProperty(left->highlightRed, left->highlightGreen, left->highlightBlue);
    return out;
}

}  // namespace

std::wstring WriteWordRun(const CTextWord& word, DocxLinks& links) {
    std::wstring properties = FontsElement(word.font.familyName) + StyleElements(word.font);
    properties += ColorElement(word);
    if (word.letterScale != 100) properties += ScaleElement(word.letterScale);
    if (word.letterSpacing != 0) properties += SpacingElement(word.letterSpacing);
    properties += SizeAndDecorations(word);
    return LinkedRun(word, RunText(properties, EscapeXmlText(word.text)), links);
}

std::wstring WriteOcrWordRun(int characterScale, const CTextWord& word, DocxLinks& links) {
    std::wstring properties = FontsElement(word.font.sourceName) + StyleElements(word.font);
    properties += ColorElement(word);
    if (characterScale != 100) properties += ScaleElement(characterScale);
    properties += SizeAndDecorations(word);
    return LinkedRun(word, RunText(properties, EscapeXmlText(word.text)), links);
}

std::wstring WriteGapRun(const CTextWord& word, const CTextWord* next) {
    std::wstring properties = FontsElement(word.font.familyName) + SizeElement(word.font.size);
    if (word.font.bold) properties += L"<w:b />";
    if (word.font.italic) properties += L"<w:i />";
    properties += GapDecorations(&word, next);
    if (word.blankScale != 100) properties += ScaleElement(word.blankScale);
    if (word.blankSpacing != 0) properties += SpacingElement(word.blankSpacing);
    return RunText(properties,
                   std::wstring(static_cast<size_t>(std::max(0, word.blankCount)), L' '));
}

std::wstring WriteOcrGapRun(const CTextWord* left, int characterScale, const FontAttr& font,
                            int spaceCount, const CTextWord& right) {
    std::wstring properties = FontsElement(font.sourceName) + SizeElement(font.size);
    properties += GapDecorations(left, &right);
    if (characterScale != 100) properties += ScaleElement(characterScale);
    return RunText(properties, std::wstring(static_cast<size_t>(std::max(0, spaceCount)), L' '));
}

std::wstring WriteTabRun() {
    return L"\n\t\t<w:r>\n\t\t\t<w:tab/>\n\t\t</w:r>";
}

// Kind 2 is a double line; 1, 3 and any other kind a single one.
std::wstring WriteUnderlineProperty(const CTextWord& word) {
    const FontAttr& f = word.font;
    const wchar_t* start = f.underlineKind == 2 ? L"<w:u w:val=\"double\" w:color=\""
                                                : L"<w:u w:val=\"single\" w:color=\"";
    return start +
           RgbToHex(Truncated(f.decorationRed), Truncated(f.decorationGreen),
                    Truncated(f.decorationBlue)) +
           kEnd;
}

std::wstring WriteHighlightProperty(double red, double green, double blue) {
    return L"<w:highlight w:val=\"" + HighlightColorName(red, green, blue) + kEnd;
}
