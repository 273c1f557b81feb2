/*
 * Answers the width, height and depth of a word, or of a blank in its font, from fields kept in
 * the CTextWord, and calls the measure when a field holds no usable value yet. MeasureWord and
 * MeasureWordHeight share measuredHeight, so a height found by the second is overwritten once the
 * first measures the width.
 */
#include "layout/text_measure.h"

namespace nsPDFData {

namespace {

TextExtent MeasureCached(const std::wstring& text, const FontAttr& font, MeasureTextFn measure,
                         float& width, float& height) {
    // The negated test also counts a NaN width as unmeasured. A measure that writes nothing leaves
    // 0, which is asked again next time.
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

float MeasureWordHeight(CTextWord& word, MeasureTextFn measure) {
    if (word.measuredWidth > 0 || !measure.MeasuresLineHeight())
        return MeasureWord(word, measure).height;
    // A height of 0 is asked again, as MeasureWord asks a width of 0 again.
    if (!(word.measuredHeight > 0)) {
        float height = 0;
        measure.LineHeight(word.text, word.font.sourceName, word.font.size, word.font.bold,
                           word.font.italic, height);
        word.measuredHeight = height;
    }
    return word.measuredHeight;
}

float MeasureWordDepth(CTextWord& word, MeasureTextFn measure) {
    // A negative or NaN depth means not yet measured. Unlike width and height, 0 is a final answer
    // here, so a measure without depths is asked once.
    if (!(word.measuredDepth >= 0)) {
        float depth = 0;
        if (!measure.LineDepth(word.text, word.font.sourceName, word.font.size, word.font.bold,
                               word.font.italic, depth) ||
            !(depth > 0))
            depth = 0;
        word.measuredDepth = depth;
    }
    return word.measuredDepth;
}

}  // namespace nsPDFData
