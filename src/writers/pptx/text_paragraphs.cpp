#include "writers/pptx/text_paragraphs.h"

#include <algorithm>
#include <cmath>

#include "model/blank_gap.h"
#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "util/xml_escape.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

constexpr int32_t kMinFontSize = 100;  // a:rPr sz, hundredths of a point
constexpr int32_t kMaxFontSize = 400000;
constexpr int32_t kMaxSpacing = 158400;   // a:spcPts, hundredths of a point
constexpr int32_t kMaxIndent = 51206400;  // a:pPr indent, EMU
// Blanks are few in real text; the cap only keeps a degenerate font size from making a run of
// millions.
constexpr int32_t kMaxBlanks = 1024;

std::wstring Hundredths(double value, int32_t low, int32_t high) {
    return Num(std::clamp(TruncateToInt32(value * 100.0), low, high));
}

std::wstring SpacingElement(SlideContext& slide, float spacing) {
    return Indent(7) + L"<a:lnSpc>" + Indent(8) + L"<a:spcPts val=\"" +
           Hundredths(static_cast<double>(spacing) * slide.scale, 0, kMaxSpacing) + L"\"/>" +
           Indent(7) + L"</a:lnSpc>";
}

std::wstring RunProperties(SlideContext& slide, const CTextWord& word, bool withLink) {
    const std::wstring family = EscapeXmlText(word.font.sourceName);
    std::wstring xml =
        Indent(7) + L"<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"" +
        Hundredths(static_cast<double>(word.font.size) * slide.scale, kMinFontSize, kMaxFontSize) +
        L"\" dirty=\"0\" smtClean=\"0\">" + Indent(8) + L"<a:solidFill>" + Indent(9) +
        L"<a:srgbClr val=\"" +
        RgbToHex(TruncateToInt32(word.red * 255), TruncateToInt32(word.green * 255),
                 TruncateToInt32(word.blue * 255)) +
        L"\"/>" + Indent(8) + L"</a:solidFill>" + Indent(8) + L"<a:latin typeface=\"" + family +
        L"\" charset=\"0\"/>" + Indent(8) + L"<a:cs typeface=\"" + family + L"\" charset=\"0\"/>";
    if (withLink && word.linkKind != -1) {
        const int32_t id = slide.AddLink(word.linkKind, word.linkTarget);
        if (id != 0) xml += Indent(8) + HyperlinkElement(id, word.linkKind);
    }
    return xml + Indent(7) + L"</a:rPr>";
}

std::wstring Run(const std::wstring& properties, const std::wstring& text) {
    return Indent(6) + L"<a:r>" + properties + Indent(7) + L"<a:t>" + text + L"</a:t>" + Indent(6) +
           L"</a:r>";
}

std::wstring WordRun(SlideContext& slide, const CTextWord& word) {
    return Run(RunProperties(slide, word, true), EscapeXmlText(word.text));
}

std::wstring SpaceRun(SlideContext& slide, const CTextWord& word, int32_t count) {
    const int32_t blanks = std::clamp(count, 0, kMaxBlanks);
    return Run(RunProperties(slide, word, false),
               std::wstring(static_cast<std::size_t>(blanks), L' '));
}

// A blank's width in the word's font: 0.4 of the measured blank, 0.2 of the size without one.
float BlankWidth(const SlideContext& slide, const nsPDFData::FontAttr& font) {
    float width = 0;
    float height = 0;
    if (slide.measure &&
        slide.measure(L" ", font.sourceName, font.size, font.bold, font.italic, width, height)) {
        if (std::fabs(width) < 1e-13) return 0.2f * font.size;
        return 0.4f * width;
    }
    return 0.2f * font.size;
}

int32_t BlankQuotient(const SlideContext& slide, const nsPDFData::FontAttr& font, float gap) {
    return TruncateToInt32(static_cast<double>(gap / BlankWidth(slide, font)));
}

std::wstring Paragraph(const std::wstring& indent, const std::wstring& spacing,
                       const std::wstring& runs) {
    return Indent(5) + L"<a:p>" + Indent(6) + L"<a:pPr indent=\"" + indent + L"\">" + spacing +
           Indent(6) + L"</a:pPr>" + runs + Indent(4) + L"</a:p>";
}

// The words of a line in reading order.
template <typename Fn>
void ForEachWordPair(const CTextLine& line, Fn fn) {
    const CTextWord* prev = nullptr;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        fn(prev, *word);
        prev = word;
    }
}

// A blank the page put before the word stays, unless the word was set back under the one
// before (a kerned pair pulled together, "T" and "op" of "Top").
bool KeepsPageBlank(const CTextWord& previous, const CTextWord& word, float gap) {
    return word.followsSpace &&
           nsPDFData::PageHasBlank(gap, true, word.font.size, previous.font.size);
}

}  // namespace

int32_t BlankCount(const SlideContext& slide, const nsPDFData::FontAttr& font, float gap) {
    int32_t n = BlankQuotient(slide, font, gap);
    if (n == 2 || n == 3) return 1;
    if (n >= 4) return n / 2;
    return n;
}

std::wstring WriteLineParagraph(SlideContext& slide, const CTextLine& line, float left,
                                float spacing) {
    if (spacing < 0) spacing = 2;
    std::wstring runs;
    ForEachWordPair(line, [&](const CTextWord* prev, const CTextWord& word) {
        if (prev) {
            const float gap = word.x - (prev->x + prev->w);
            const int32_t n = BlankCount(slide, prev->font, std::max(gap, 0.0f));
            runs += SpaceRun(slide, *prev, KeepsPageBlank(*prev, word, gap) ? std::max(n, 1) : n);
        }
        runs += WordRun(slide, word);
    });
    const int32_t indent = std::clamp(slide.EmuValue(line.x - left), -kMaxIndent, kMaxIndent);
    return Paragraph(Num(indent), SpacingElement(slide, spacing), runs);
}

std::wstring WriteRotatedLineParagraph(SlideContext& slide, const CTextLine& line, int32_t angle) {
    std::wstring runs;
    ForEachWordPair(line, [&](const CTextWord* prev, const CTextWord& word) {
        if (prev) {
            int32_t n = 1;
            float gap = 0;
            bool straight = true;
            switch (angle) {
                case 0:
                    gap = word.x - (prev->x + prev->w);
                    break;
                case 90:
                    gap = prev->y - (word.y + word.h);
                    break;
                case 180:
                    gap = prev->x - (word.x + word.w);
                    break;
                case 270:
                    gap = word.y - (prev->y + prev->h);
                    break;
                default:
                    straight = false;
                    break;
            }
            if (straight) n = BlankQuotient(slide, prev->font, gap);
            if (straight ? KeepsPageBlank(*prev, word, gap) : word.followsSpace) n = std::max(n, 1);
            runs += SpaceRun(slide, *prev, n);
        }
        runs += WordRun(slide, word);
    });
    const float spacing = (angle == 90 || angle == 270) ? line.w : line.h;
    return Paragraph(L"0", SpacingElement(slide, spacing), runs);
}

std::wstring WriteSpacerParagraphs(SlideContext& slide, float size, int32_t count) {
    const std::wstring one = Indent(5) + L"<a:p>" + Indent(6) + L"<a:pPr>" +
                             SpacingElement(slide, size) + Indent(6) + L"</a:pPr>" + Indent(5) +
                             L"<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>" +
                             Indent(4) + L"</a:p>";
    std::wstring xml;
    for (int32_t i = 0; i < count; ++i) xml += one;
    return xml;
}

std::wstring EmptyParagraph() {
    return L"<a:p><a:pPr/></a:p>";
}
