/*
 * Turns one page's top-level items into RTF section text. The page loop puts a section break
 * before an item, then hands a block to the OCR or the text writer, which returns the column
 * definitions followed by the columns' paragraphs. The writer state carries facts from block to
 * block: whether the last one had columns, where it ended, and the remainder of the last vertical
 * gap. Blocks therefore have to be written in page order.
 */
#include "writers/rtf/rtf_sections.h"

#include <iterator>
#include <vector>

#include "util/saturating_cast.h"
#include "writers/rtf/rtf_ocr_lines.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

namespace {

// The columns of a top-level item: a block's members; any other item is its own column.
std::vector<const CTextLine*> Columns(const CTextLine& item) {
    std::vector<const CTextLine*> columns;
    if (item.kind != nsPDFData::kKindBlock) {
        columns.push_back(&item);
        return columns;
    }
    // Members that are not lines are skipped, so a block can yield an empty list.
    for (const CTextBase* m : item.members)
        if (const auto* column = AsLine(m)) columns.push_back(column);
    return columns;
}

// Sets the flag both ways: two columns give \cols2 and true, one or none give an empty string and
// false.
std::string ColumnCount(bool& multiColumn, size_t columns) {
    multiColumn = columns >= 2;
    return multiColumn ? "\\cols" + RtfNum(static_cast<int64_t>(columns)) : std::string();
}

}  // namespace

std::string FormatRtfPaperSize(const RtfWriterState& w, float width, float height) {
    return "\\margl0\\margr0\\margt0\\margb0\\paperw" + w.Twips(width) + "\\paperh" +
           w.Twips(height);
}

std::string FormatRtfSectionBreak(const RtfWriterState& w, int n, float width, float height) {
    // No section precedes the first page, so there is none for \sect to end.
    if (n < 2) return "\\sectd\\sbknone";
    return "\\sect\\sectd\\sbkpage\\paperw" + w.Twips(width) + "\\paperh" + w.Twips(height);
}

std::string FormatRtfColumnReset(bool& multiColumn, int n, size_t columns, float pageWidth) {
    if (n > 1 && multiColumn && columns < 2) {
        multiColumn = false;
        return "\\cols1\\colno1\\colw" + RtfTwips(pageWidth);
    }
    return {};
}

namespace {

// A block's section opens with its bottom noted, a column reset where the blocks before had
// columns and this one has not, and its column count; its column definitions follow.
std::string OpenBlockSection(RtfWriterState& w, const CTextLine& block, size_t columns) {
    w.blockBottom = block.y + block.h;
    // Taken before ColumnCount overwrites w.multiColumn: the reset depends on the value the
    // previous block left.
    const std::string reset =
        FormatRtfColumnReset(w.multiColumn, w.pagePosition, columns, w.pageWidth);
    return reset + ColumnCount(w.multiColumn, columns);
}

}  // namespace

std::string WriteRtfBlock(RtfWriterState& w, const CTextLine& block) {
    const std::vector<const CTextLine*> columns = Columns(block);
    std::string defs = OpenBlockSection(w, block, columns.size());
    std::string text;
    float previousRight = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const CTextLine& column = *columns[i];
        if (w.multiColumn) {
            // \colsr applies to the column last named by \colno, so the gap is written before the
            // next \colno. A column at 50 of width 200, then one at 270, gives 270 - 250 = 20.
            if (i > 0) defs += "\\colsr" + RtfTwips(column.x - previousRight);
            defs += "\\colno" + RtfNum(static_cast<int64_t>(i + 1)) + "\\colw" + RtfTwips(column.w);
        }
        text += WriteRtfParagraphs(w, column, false, false);
        if (w.multiColumn && i + 1 < columns.size()) text += "\\column";
        previousRight = column.x + column.w;
    }
    return defs + text;
}

std::string WriteOcrRtfBlock(RtfWriterState& w, const CTextLine& block, int itemCount, int index,
                             const CTextBase* following) {
    const std::vector<const CTextLine*> columns = Columns(block);
    std::string defs = OpenBlockSection(w, block, columns.size());
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        const CTextLine& column = *columns[i];
        const bool last = i + 1 == columns.size();
        const float rightLimit = last ? w.pageWidth : columns[i + 1]->x;
        OcrColumnPlace place;
        place.spaceAfter = rightLimit - (column.x + column.w);
        // The gap after a column counts as part of its width, in place of \colsr, and the first
        // column also takes the left margin, so the widths add up to the page width. On a page 600
        // wide, columns at 50 (width 200) and 300 (width 250) get 50 + 200 + 50 = 300 and 250 + 50
        // = 300.
        const float width = column.w + place.spaceAfter + (i == 0 ? column.x : 0);
        if (w.multiColumn)
            defs += "\\colno" + RtfNum(static_cast<int64_t>(i + 1)) + "\\colw" +
                    RtfTruncatedTwips(width);
        // The first column begins at the page's left edge, its width including the margin, so its
        // origin is 0.
        place.horizontalOrigin = w.multiColumn && i > 0 ? column.x : 0;
        place.topOrigin = itemCount > 1 && index > 0 ? block.y : 0;
        place.columnNumber = static_cast<int>(i + 1);
        place.bottomLimit = w.pageHeight;
        text += WriteOcrRtfColumn(w, column, following, itemCount, index, place);
        if (w.multiColumn && !last) text += "\\column";
    }
    std::string trailing;
    // The space below a columned block gets a one-column section of its own; within the columns it
    // would lengthen only the last one.
    if (w.multiColumn && w.nextItem) {
        const float d = w.nextItem->y - w.blockBottom;
        // A gap of 0.8 truncates to 0 and an overlap is negative: neither gets a spacer, and
        // w.carried keeps its value.
        if (TruncateToInt32(d) > 0) {
            CloseRtfOpenAfterTable(text);
            trailing = "\\sect\\sectd\\sbknone\\cols1\\colno1\\colw" + RtfTwips(w.pageWidth) +
                       FormatRtfSpacerParagraphs(d, w.carried);
            // Replaced only after the spacer above has used the old remainder.
            w.carried = TwipRemainder(d);
        }
    }
    w.blockBottom = 0;
    return defs + text + trailing;
}

namespace {

// The one column of a block, or null where it has none or several.
const CTextLine* SingleColumn(const CTextLine& item) {
    const std::vector<const CTextLine*> columns = Columns(item);
    return columns.size() == 1 ? columns.front() : nullptr;
}

// A single-column block whose first paragraph is a table, after a finished paragraph of a
// single-column section: a continuous section break there changes nothing, but a word processor
// may carry it on an empty paragraph of its own above the table, one default line high.
bool TableNeedsNoSection(bool afterFinishedParagraph, bool multiColumnBefore,
                         const CTextLine* column) {
    return afterFinishedParagraph && !multiColumnBefore && column &&
           RtfParagraphsOpenWithTable(*column);
}

}  // namespace

// A page without items gives an empty string, without even a page break.
std::string WriteRtfSections(RtfWriterState& w, const nsPDFData::CTextPage& page) {
    std::string out;
    const int count = static_cast<int>(page.items.size());
    int index = 0;
    // Whether the text so far ends with a paragraph mark.
    bool afterFinishedParagraph = false;
    for (auto it = page.items.begin(); it != page.items.end(); ++it, ++index) {
        const std::string head =
            index == 0 ? FormatRtfSectionBreak(w, w.pagePosition, w.pageWidth, w.pageHeight)
                       : std::string("\\sect\\sectd\\sbknone");
        if (index > 0) CloseRtfOpenAfterTable(out);
        const auto* item = AsLine(*it);
        if (!item) {
            // The break is written for an item that is no line too, so a page opening with one
            // still starts its section.
            out += head;
            afterFinishedParagraph = false;
            continue;
        }
        if (w.variant == RtfVariant::kOcr) {
            const CTextBase* following =
                std::next(it) == page.items.end() ? nullptr : *std::next(it);
            out += head + WriteOcrRtfBlock(w, *item, count, index, following);
        } else if (item->paragraphFormat) {
            out += head + WriteRtfBlankParagraph(*item, false);
            afterFinishedParagraph = true;
        } else {
            const CTextLine* column = SingleColumn(*item);
            // Has to be read before WriteRtfBlock changes w.multiColumn. A joined block adds no
            // column words to the open section, having one column after a single-column block. The
            // first item never joins, so the page break stays.
            const bool join = TableNeedsNoSection(afterFinishedParagraph, w.multiColumn, column);
            out += (join ? std::string() : head) + WriteRtfBlock(w, *item);
            // A block with no column or several counts as unfinished, so a table after it keeps
            // its section break.
            afterFinishedParagraph = column && RtfParagraphsEndWithMark(*column);
        }
    }
    return out;
}
