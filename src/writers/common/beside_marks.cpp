/*
 * Measures from the first member line, or from the group itself when it has none.
 */
#include "writers/common/beside_marks.h"

#include <algorithm>

using nsPDFData::CTextLine;

float BesideMarksTop(const CTextLine& group) {
    const CTextLine* first = group.members.empty() ? &group : AsLine(group.members.front());
    if (!first) first = &group;
    float top = first->y - std::max(0.0f, group.spaceBefore);
    // Exact spacing of 20 over a natural height of 15 takes 4 off top.
    if (group.lineSpacingRule == nsPDFData::kSpacingExact && first->naturalHeight > 0)
        top -= 0.8f * std::max(0.0f, group.lineSpacing - first->naturalHeight);
    return top;
}
