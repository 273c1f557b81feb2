#include "writers/xlsx/border_text_run.h"

#include <cmath>

#include "model/blank_gap.h"
#include "util/safe_numbers.h"
#include "util/xml_builders.h"
#include "util/xml_escape.h"

namespace nsPDFData {

namespace {

std::wstring Properties(const CTextWord& word, bool keepFormatting) {
    const FontAttr& font = word.font;
    std::wstring properties;
    if (keepFormatting) {
        if (font.bold) properties += L"<b/>";
        if (font.italic) properties += L"<i/>";
        if (font.underline)
            properties += font.underlineKind == 2 ? L"<u val=\"double\"/>" : L"<u/>";
        if (font.strike) properties += L"<strike/>";
    }
    const int32_t size = keepFormatting ? TruncateToInt(font.size) : 10;
    const std::wstring colour = keepFormatting
                                    ? RgbFloatsToHex(static_cast<float>(word.red * 255),
                                                     static_cast<float>(word.green * 255),
                                                     static_cast<float>(word.blue * 255))
                                    : L"000000";
    return properties + L"<sz val=\"" + std::to_wstring(size) + L"\"/><color rgb=\"FF" + colour +
           L"\"/><rFont val=\"" + EscapeXmlText(font.sourceName) + L"\"/>";
}

}  // namespace

float MeasureSpaceWidth(const CTextWord& word, MeasureTextFn measure) {
    float width = 0;
    float height = 0;
    if (!measure) return 0;
    measure(L" ", word.font.sourceName, word.font.size, word.font.bold, word.font.italic, width,
            height);
    return std::isfinite(width) ? width : 0;
}

namespace {

// Whether two words stand side by side: their heights overlap by half the lower one's. Words
// of a turned text box follow each other down the page, and a fraction's halves stack.
bool SideBySide(const CTextWord& a, const CTextWord& b) {
    const float lower = std::fmin(a.h, b.h);
    const float overlap = std::fmin(a.y + a.h, b.y + b.h) - std::fmax(a.y, b.y);
    return lower > 0 && overlap >= 0.5f * lower;
}

// Whether a word is set back over half the narrower of the two or more: drawn over or under
// the one before (a fraction's halves flattened onto one line), not its next piece.
bool SetOver(const CTextWord& previous, const CTextWord& word, float gap) {
    return gap <= -0.5f * std::fmin(previous.w, word.w);
}

}  // namespace

bool CouldBeWordSpace(const CTextWord& previous, const CTextWord& word, float gap) {
    if (!SideBySide(previous, word) || SetOver(previous, word, gap)) return true;
    if (!previous.text.empty() && !word.text.empty() &&
        ScriptsWouldJoinNumber(
            previous.text.back(),
            {previous.raise, previous.x, previous.x + previous.w, previous.font.size},
            word.text.front(), {word.raise, word.x, word.x + word.w, word.font.size}))
        return true;
    return PageHasBlank(gap, word.followsSpace, word.font.size, previous.font.size);
}

std::wstring GapSpaces(float gap, float spaceWidth, bool wordSpace) {
    if (spaceWidth > gap) return wordSpace ? L" " : L"";
    const float quotient = gap / spaceWidth;
    if (!std::isfinite(quotient) || quotient < 1) return L"";
    // No cell holds more characters than this; a wider gap is a fault of the page.
    const int32_t count = TruncateToInt(std::fmin(quotient, 32767.0f));
    return std::wstring(static_cast<size_t>(count), L' ');
}

std::wstring MakeBorderTextRun(const CTextWord& word, const BorderMeasureContext& context,
                               const CTextWord& previousWord, const BorderRunPlace& place,
                               float& gap) {
    std::wstring text;
    if (!place.firstWord || context.firstWordGap) {
        const float spaceWidth = MeasureSpaceWidth(previousWord, context.measure);
        gap = word.x - place.previousEnd;
        // The first word's gap is to the cell's edge, not to another word.
        const bool wordSpace = place.firstWord || CouldBeWordSpace(previousWord, word, gap);
        text = GapSpaces(gap, spaceWidth, wordSpace);
    }
    text += EscapeXmlText(place.text ? *place.text : word.text);
    if (place.lineContinues && context.lineBreaks && place.lastWord) text += L"\r\n";
    return L"<r>" + XmlWrapElement(L"rPr", Properties(word, place.keepFormatting)) +
           L"<t xml:space=\"preserve\">" + text + L"</t></r>";
}

}  // namespace nsPDFData
