/*
 * Builds the paragraph markup for OCR text from the positions and spacing that the line placement
 * has chosen. Text lines, spacers, column breaks and vertical boxes share OcrSpacingElement and
 * LeftIndent for their properties, while tables go through WriteTable with a callback that places
 * the cell contents. That callback leads back into WriteOcrParagraphs, so cells are laid out by
 * the same code as columns. The words' runs come from the OCR gap functions and must be built
 * before the properties, because they decide the tab stops.
 */
#include "writers/docx/ocr_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/number_format.h"
#include "writers/docx/ocr_gaps.h"
#include "writers/docx/ocr_lines.h"
#include "writers/docx/word_paragraphs.h"
#include "writers/docx/word_runs.h"
#include "writers/docx/word_tables.h"
#include "writers/docx/word_units.h"
#include "writers/docx/writer_measure_context.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

constexpr double kMostVerticalBlanks = 1000;

// Also closes w:pPr, so it has to be the last property appended; what follows it belongs to the
// paragraph's content.
std::wstring LeftIndent(float left) {
    return L"\n\t\t\t<w:ind w:left=\"" + WordTwips(left) + L"\" w:right=\"0\"/>\n\t\t</w:pPr>";
}

// `properties` must already end with the closing w:pPr tag, as LeftIndent writes it.
std::wstring SpacerParagraph(const std::wstring& properties, bool columnBreak,
                             const std::wstring& bookmark) {
    return L"\n\t<w:p>\n\t\t<w:pPr>" + properties + (columnBreak ? kWordColumnBreak : L"") +
           bookmark + L"\n\t</w:p>";
}

std::wstring OcrTable(nsPDFData::CLogicTable& table, float left, DocxLinks& links, int n,
                      bool inTextBox) {
    const std::vector<float>& cols = table.columnEdges;
    const std::vector<float>& rows = table.rowEdges;
    return WriteTable(table, inTextBox, left, [&](const nsPDFData::LogicTableCell& cell) {
        using namespace nsPDFData;
        // Cell indexes count from 1 and edges from 0: a cell over columns 2 to 3 lies between
        // cols[1] and cols[3]. The left and top edges move in by the border width, the right and
        // bottom ones stay on the grid lines. Both edge lists need one entry more than the highest
        // index.
        const float cellLeft = cols[cell.firstColumn - 1] + cell.borders.widths[kSideLeft];
        const float cellTop = rows[cell.firstRow - 1] + cell.borders.widths[kSideTop];
        return WriteOcrCellContent(cell, cellLeft, cellTop, cols[cell.lastColumn],
                                   rows[cell.lastRow], n, links);
    });
}

// Blanks between two words of vertical text: 270 degrees runs down the page, 90 up.
int VerticalGapCount(const CTextWord& prev, const CTextWord& cur, int rotation) {
    // The distance along the reading direction. At 270 a word at y 100 of height 30 followed by
    // one at y 136 leaves 6 points; at 90 the next word stands above, so its bottom is taken from
    // the previous top.
    const float gap = rotation == 270 ? cur.y - (prev.y + prev.h) : prev.y - (cur.y + cur.h);
    float width = 0, height = 0;
    const MeasureTextFn measure = CurrentWriterMeasureContext().measureText;
    const bool ok = measure && measure(L" ", prev.font.sourceName, prev.font.size, prev.font.bold,
                                       prev.font.italic, width, height);
    // A fifth of the font size stands in when the blank can't be measured. The word's font is left
    // alone here, unlike in the horizontal case.
    const float spaceWidth = ok && width > 0 ? width : 0.2f * prev.font.size;
    if (!(spaceWidth > 0)) return 0;
    double ratio = static_cast<double>(gap) / spaceWidth;
    // NaN has to go before the clamp, which would pass it on to a cast that is undefined for it.
    if (std::isnan(ratio)) ratio = 0;
    // A blank far narrower than the gap must not fill the box with blanks.
    int count = static_cast<int>(std::clamp(ratio, -1.0, kMostVerticalBlanks));
    if (count <= 0 && ratio > 0.5) count = 1;
    return count;
}

}  // namespace

std::wstring OcrSpacingElement(float before, float line, bool exact) {
    // An auto line counts in 240ths of a single line, so a value of 12 becomes 240 twips and means
    // one line. The same conversion serves exact heights in points.
    const int32_t lineTwips = std::max(1, PointsToTwips(line));
    return L"\n\t\t\t<w:spacing w:before=\"" + WordUnsignedTwips(before) +
           L"\" w:after=\"0\" w:line=\"" + IntToText(10, lineTwips) + L"\" w:lineRule=\"" +
           (exact ? L"exact" : L"auto") + L"\"/>";
}

std::wstring WriteOcrParagraph(CTextLine& line, float left, float right, DocxLinks& links, int n,
                               const OcrLineSpacing& spacing, bool inTextBox, bool multiColumn,
                               bool pageBookmark) {
    if (line.kind == nsPDFData::kKindTable) {
        auto* table = AsTable(&line);
        std::wstring out = table ? OcrTable(*table, left, links, n, inTextBox) : std::wstring();
        // ComputeOcrLineSpacing adds this same 1 percent to the running y; the two must stay equal
        // or the text below the table drifts.
        if (!multiColumn)
            out += WriteOcrSpacerParagraphs(0.01f * line.h, 1, 0, false, pageBookmark, n);
        return out;
    }
    const float before = spacing.smallGap > 0 ? spacing.smallGap : 0;
    std::vector<int32_t> tabStops;
    // Fills tabStops, which the paragraph properties need ahead of the runs, so it has to come
    // first.
    const std::wstring runs = WriteOcrLineRuns(line, left, right, pageBookmark, n, links, tabStops);
    return L"\n\t<w:p>\n\t\t<w:pPr>" + WriteTabStops(tabStops) +
           OcrSpacingElement(before, spacing.value, spacing.rule != kOcrProportional) +
           LeftIndent(line.x - left) + runs + L"\n\t</w:p>";
}

std::wstring WriteOcrSpacerParagraphs(float lineHeight, int count, float leftIndent,
                                      bool columnBreak, bool pageBookmark, int n) {
    if (count <= 0) return {};
    const std::wstring properties =
        OcrSpacingElement(0, lineHeight, true) + LeftIndent(std::max(0.0f, leftIndent));
    // The copies are identical, bookmark included, so a bookmark belongs with a count of 1; more
    // would repeat its id and name.
    const std::wstring one =
        SpacerParagraph(properties, columnBreak, pageBookmark ? PageBookmark(n) : std::wstring());
    std::wstring out;
    out.reserve(one.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out += one;
    return out;
}

// The line is written in whole twips: a decimal is outside the attribute's integer type.
std::wstring WriteOcrColumnBreakParagraph(float leftIndent, float lineHeight) {
    return L"\n\t<w:p>\n\t\t<w:pPr>" + OcrSpacingElement(0, lineHeight, true) +
           LeftIndent(leftIndent) +
           L"\n\t\t<w:r>\n\t\t\t<w:br w:type=\"column\" /> \n\t\t</w:r>\n\t</w:p>";
}

std::wstring WriteOcrCellContent(const nsPDFData::LogicTableCell& cell, float left, float top,
                                 float right, float bottom, int n, DocxLinks& links) {
    auto* content = AsLine(cell.content);
    if (!content) return kEmptyCellParagraph;
    // Needed by the call but not used afterwards: the cell's lines start at its own top. The
    // content counts as a first column, so no column break is written.
    float lowest = 0;
    return WriteOcrParagraphs(*content, {left, top, right, bottom}, lowest, {0, true, false}, links,
                              n, false, false);
}

std::wstring WriteOcrVerticalParagraph(CTextLine& content, DocxLinks& links, int rotation) {
    std::vector<CTextWord*> words;
    for (CTextBase* child : content.children)
        if (auto* word = AsWord(child)) words.push_back(word);
    std::wstring runs;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const CTextWord& prev = *words[i - 1];
            // Vertical text is not narrowed, so runs and gaps are written at a scale of 100.
            runs += WriteOcrGapRun(&prev, 100, prev.font,
                                   VerticalGapCount(prev, *words[i], rotation), *words[i]);
        }
        runs += WriteOcrWordRun(100, *words[i], links);
    }
    const float h = MeasureLineHeight(content);
    // Without a measured height the box's own width is one line.
    const float line = h > 0 ? content.w / h * 12.0f : 12.0f;
    return L"\n\t<w:p>\n\t\t<w:pPr>" + OcrSpacingElement(0, line, false) + LeftIndent(0) + runs +
           L"\n\t</w:p>";
}
