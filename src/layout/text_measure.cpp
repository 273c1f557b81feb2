#include "layout/text_measure.h"

namespace nsPDFData {

namespace {

TextExtent MeasureCached(const std::wstring& text, const FontAttr& font, MeasureTextFn measure,
                         float& width, float& height) {
    if (!(width > 0) && measure) {
        float w = 0, h = 0;
        measure(text, font.sourceName, font.size, font.bold, font.italic, w, h);
        width = w;
        height = h;
    }
    return TextExtent{width, height};
}

}  // namespace

TextExtent MeasureWord(CTextWord& word, MeasureTextFn measure) {
    return MeasureCached(word.text, word.font, measure, word.measuredWidth, word.measuredHeight);
}

TextExtent MeasureSpace(CTextWord& word, MeasureTextFn measure) {
    return MeasureCached(L" ", word.font, measure, word.blankWidth, word.blankHeight);
}

}  // namespace nsPDFData
