/*
 * Turns page points into EMU and builds the number and indentation text used throughout the slide
 * XML.
 */
#include "writers/pptx/pptx_lengths.h"

#include "util/number_format.h"
#include "util/saturating_cast.h"

int32_t PointsToEmu(double points) {
    return TruncateToInt32(points * kEmuPerPoint);
}

std::wstring PointsToEmuText(float points) {
    return Num(PointsToEmu(static_cast<double>(points)));
}

std::wstring Indent(int tabs) {
    std::wstring text;
    AppendIndent(text, tabs);
    return text;
}

void AppendIndent(std::wstring& out, int tabs) {
    out += L'\n';
    // A negative count becomes 0; cast directly to size_t it would be huge.
    out.append(static_cast<std::size_t>(tabs > 0 ? tabs : 0), L'\t');
}

std::wstring Num(int32_t value) {
    return FormatInt(value, 10);
}
