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

// Whether two words stand side by side: their extents across the line overlap by half the
// smaller one's. A fraction's halves stack.
bool SideBySide(const CTextWord& a, const CTextWord& b, bool turned) {
    const float a0 = turned ? a.x : a.y;
    const float a1 = turned ? a.x + a.w : a.y + a.h;
    const float b0 = turned ? b.x : b.y;
    const float b1 = turned ? b.x + b.w : b.y + b.h;
    const float smaller = std::fmin(a1 - a0, b1 - b0);
    return smaller > 0 && std::fmin(a1, b1) - std::fmax(a0, b0) >= 0.5f * smaller;
}

// Whether a word is set back over half the shorter of the two or more: drawn over or under
// the one before (a fraction's halves flattened onto one line), not its next piece.
bool SetOver(const CTextWord& previous, const CTextWord& word, float gap, bool turned) {
    return gap <= -0.5f * (turned ? std::fmin(previous.h, word.h) : std::fmin(previous.w, word.w));
}

// Plain text writes a stacked script flat: digits that meet would read as one number.
bool StackJoinsNumber(const CTextWord& previous, const CTextWord& word) {
    return !previous.text.empty() && !word.text.empty() &&
           ScriptsWouldJoinNumber(
               previous.text.back(),
               {previous.raise, previous.x, previous.x + previous.w, previous.font.size},
               word.text.front(), {word.raise, word.x, word.x + word.w, word.font.size});
}

}  // namespace

bool CouldBeWordSpace(const CTextWord& previous, const CTextWord& word, float gap,
                      int32_t rotation) {
    const bool turned = rotation == 90 || rotation == 270;
    // Along a turned line, up or down the page as its words go (whatever its box's turn says).
    if (turned) {
        gap = word.y < previous.y ? previous.y - (word.y + word.h)
                                  : word.y - (previous.y + previous.h);
    }
    if (!SideBySide(previous, word, turned) || SetOver(previous, word, gap, turned)) return true;
    if (!turned && StackJoinsNumber(previous, word)) return true;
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
        const bool wordSpace =
            place.firstWord || CouldBeWordSpace(previousWord, word, gap, context.rotation);
        text = GapSpaces(gap, spaceWidth, wordSpace);
    }
    text += EscapeXmlText(place.text ? *place.text : word.text);
    if (place.lineContinues && context.lineBreaks && place.lastWord) text += L"\r\n";
    return L"<r>" + XmlWrapElement(L"rPr", Properties(word, place.keepFormatting)) +
           L"<t xml:space=\"preserve\">" + text + L"</t></r>";
}

}  // namespace nsPDFData
