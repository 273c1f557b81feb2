/*
 * Turns the lines of a container into paragraphs that follow one another down the page, while a
 * running y tracks where the written text has got to. For each line the distance from that y
 * becomes space before or spacer paragraphs, an overlap pushes the line down, and
 * ComputeOcrLineSpacing then picks a height from the distance to the next line and returns the new
 * y. The line boxes are changed on the way, so the order of steps matters: the spacing is computed
 * from the moved box.
 */
#include "writers/docx/ocr_lines.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "writers/docx/ocr_gaps.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

namespace {

// The length raised to the next whole twip (5.0 gives 5.05, 5.02 gives 5.05).
// In single precision, as the lengths are stored.
float NextTwip(float points) {
    const float scaled = -20.0f * points;
    // An infinite or NaN length counts as 0 and so gives one twip, 0.05.
    const float cut = std::isfinite(scaled) ? std::trunc(scaled) : 0.0f;
    return (1.0f - cut) / 20.0f;
}

std::vector<CTextLine*> Lines(CTextLine& container) {
    std::vector<CTextLine*> lines;
    for (CTextBase* member : container.members)
        if (auto* line = AsLine(member)) lines.push_back(line);
    // A container without members is itself the line to place. One whose members are not lines
    // gives an empty list, so nothing is written and `lowest` keeps its old value.
    if (container.members.empty()) lines.push_back(&container);
    return lines;
}

bool IsTable(const CTextLine& line) {
    return line.kind == nsPDFData::kKindTable;
}

// Spacers of at most 20 points each, in 10-point steps, for a gap above the line.
std::wstring Spacers(float gap, float leftIndent, int n) {
    // A gap of 37 gives count 3: two spacers of 10 points and a last one of 37 - 20 = 17. A gap of
    // 15 gives count 1 and stays one spacer. The gap is capped before the cast to keep it within
    // int.
    const int count = gap > 0.01f ? static_cast<int>(std::min(gap, 1e6f)) / 10 : 0;
    if (count >= 2) {
        return WriteOcrSpacerParagraphs(10.0f, count - 1, leftIndent, false, false, n) +
               WriteOcrSpacerParagraphs(gap - (10.0f * count - 10.0f), 1, leftIndent, false, false,
                                        n);
    }
    if (gap > 0) return WriteOcrSpacerParagraphs(gap, 1, leftIndent, false, false, n);
    return {};
}

}  // namespace

std::wstring WriteOcrParagraphs(CTextLine& container, const OcrArea& area, float& lowest,
                                const OcrColumnStart& start, DocxLinks& links, int n,
                                bool inTextBox, bool multiColumn) {
    const std::vector<CTextLine*> lines = Lines(container);
    std::wstring out;
    float y = area.top;
    for (size_t i = 0; i < lines.size(); ++i) {
        CTextLine& line = *lines[i];
        float h = MeasureLineHeight(line);
        // Nothing measured: the box is the only height there is.
        if (!(h > 0)) h = line.h > 0 ? line.h : 1.0f;
        if (h + 2 < line.h) {
            // Shrinks the box from above and keeps its bottom edge: y 100 and height 20 with a
            // measured 12 become y 108 and height 12.
            line.y = line.y + (line.h - h);
            line.h = h;
        }
        const bool columnBreak = i == 0 && !start.firstColumn;
        // The break paragraph written below takes up this height itself, so the gap is measured
        // from under it.
        if (columnBreak) y = y + kColumnBreakHeight;
        float gap = line.y - y;
        float smallGap = -1;
        if (gap < 0 && !IsTable(line)) {
            // The line starts above the running y. Its top moves down to that y and its bottom
            // stays: with y 100, a top of 98 becomes 100 and the height loses 2.
            line.y = line.y - gap;
            line.h = line.h + gap;
            gap = 0;
        } else if (gap > 0) {
            float g = gap;
            if (!IsTable(line)) {
                g = NextTwip(gap);
                const float d = g - gap;
                if (d > 0) {
                    // The gap was rounded up to a whole twip, so the box follows by the difference
                    // and the next distance is taken from where the line really lands.
                    line.y = line.y + d;
                    line.h = line.h - d;
                }
            }
            if (g <= 4.0f) {
                // Up to 4 points go into the paragraph's own space before; larger gaps become
                // spacer paragraphs.
                smallGap = g;
                gap = 0;
            } else {
                gap = g;
            }
        }
        if (columnBreak) out += WriteOcrColumnBreakParagraph(start.breakIndent, kColumnBreakHeight);
        // The next line has not been adjusted yet, so this is its recognised top.
        const float nextTop = i + 1 < lines.size() ? lines[i + 1]->y : area.bottom;
        OcrLineSpacing spacing;
        const float next = ComputeOcrLineSpacing(line, nextTop, h, multiColumn, spacing);
        spacing.smallGap = smallGap;
        lowest = next;
        out += Spacers(gap, container.x - area.left, n);
        out += WriteOcrParagraph(line, area.left, area.right, links, n, spacing, inTextBox,
                                 multiColumn, start.pageBookmark && i == 0);
        y = next;
    }
    return out;
}

float ComputeOcrLineSpacing(const CTextLine& line, float nextTop, float h, bool multiColumn,
                            OcrLineSpacing& spacing) {
    if (IsTable(line)) {
        spacing.rule = kOcrExact;
        spacing.value = h;
        if (multiColumn) return line.y + line.h;
        // The extra 1 percent is the spacer WriteOcrParagraph puts after a table outside
        // multi-column blocks. A table at y 100 of height 200 ends at 302, or at 300 among several
        // columns.
        return static_cast<float>((line.h + line.y) + 0.01 * line.h);
    }
    const float diff = nextTop - line.y;
    if (h <= diff) {
        spacing.rule = kOcrExact;
        spacing.value = NextTwip(h);
        return line.y + spacing.value;
    }
    const float m = static_cast<float>(MaxFontSize(line) * 1.1);
    if (diff < m) {
        spacing.rule = kOcrProportional;
        // The next line is closer than 1.1 times the font size. With size 10, h 12 and diff 9 this
        // gives 9 twelfths, raised to 9.05, and the y advances by 12 * 9.05 / 12 = 9.05 points.
        const float q = static_cast<float>(-12.0 * diff / h);
        const float scaled = 20.0f * q;
        spacing.value = (1.0f - (std::isfinite(scaled) ? std::trunc(scaled) : 0.0f)) / 20.0f;
        // A next line at or above this one: the smallest spacing rather than none.
        if (!(spacing.value > 0)) spacing.value = 0.05f;
        return line.y + h * spacing.value / 12.0f;
    }
    // The text is taller than the distance but the font still fits, so the distance wins: h 14,
    // diff 12 and font size 10 give an exact 12.05.
    spacing.rule = kOcrExact;
    spacing.value = NextTwip(diff);
    return line.y + spacing.value;
}
