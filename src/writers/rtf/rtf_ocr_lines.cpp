/*
 * Writes OCR columns as paragraphs that keep each line's place on the page. A column is flattened
 * into lines and tables, which are written in order: each line's runs first, then the paragraph
 * properties that depend on them, then spacers down to the next item. The writer state carries the
 * fraction of a twip lost in one spacing into the next, along with tab stops and a pending spacer,
 * so the order of calls matters. Nested tables come back through the column writer; a text box's
 * single line has a shorter path of its own.
 */
#include "writers/rtf/rtf_ocr_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "util/saturating_cast.h"
#include "writers/rtf/rtf_runs.h"
#include "writers/rtf/rtf_tables.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Exact spacing of at least one twip: "\sl-0" would mean automatic spacing.
std::string ExactTwips(double points) {
    return RtfNum(std::max(1, TruncatedTwips(points)));
}

// Percentage that squeezes text into its room: 150 points for an advance of 200 gives 75. Text
// that fits stays at 100 and is not stretched, and a zero or NaN advance gives 100 as well.
int Scale(float available, float advance) {
    if (!(advance > 0) || !(available < advance)) return 100;
    return std::clamp(TruncateToInt32(available / advance * 100.0), 1, 100);
}

// What writing the words of a line reveals about it. `tallestSize` is the font size of the word
// measured tallest, which need not be the largest size in the line.
struct LineRuns {
    std::string text;
    float advance = 0;
    float firstIndent = 0;
    float tallest = 0;
    float tallestSize = 0;
};

struct Extent {
    float width = 0;
    float height = 0;
};

// Measures the word, or with `space` a single blank in the word's font. Without a measurer the
// extent stays zero and `ok` is false; the caller decides on a substitute.
Extent MeasureWordText(const RtfWriterState& w, const CTextWord& word, bool space, bool& ok) {
    Extent e;
    ok =
        w.measure && w.measure(space ? std::wstring(L" ") : word.text, word.font.sourceName,
                               word.font.size, word.font.bold, word.font.italic, e.width, e.height);
    return e;
}

std::string WriteOcrRtfWord(RtfWriterState& w, const CTextWord& word, int wordsInLine,
                            float horizontalOrigin, const CTextWord& previous, Extent& extent,
                            float& advance) {
    RtfRunValues v = WordRunValues(*w.document, word, wordsInLine);
    bool ok = false;
    extent = MeasureWordText(w, word, false, ok);
    // The word's box on the page stands in for a failed measurement.
    if (!ok) extent = {word.w, word.h};
    // The blank is measured in the previous word's font. If no measurer is set its width is 0, and
    // then each positive gap becomes a tab.
    const Extent space = MeasureWordText(w, previous, true, ok);
    OcrWordGap gap =
        FormatOcrRtfWordGap(w.run, word.x - horizontalOrigin, extent.width, space.width);
    advance = gap.advance;
    // Copied out because `v` itself is moved into the call below.
    std::string text = v.text;
    return WriteRtfRun(w.run, std::move(v), gap.text, text, true);
}

LineRuns WriteOcrRtfLineRuns(RtfWriterState& w, const CTextLine& line, float leftOrigin,
                             float horizontalOrigin) {
    LineRuns out;
    std::vector<const CTextWord*> words;
    for (const CTextBase* child : line.children)
        if (const auto* word = AsWord(child)) words.push_back(word);
    if (words.empty()) return out;
    const CTextWord* previous = words.front();
    const int n = static_cast<int>(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        Extent e;
        float advance = 0;
        out.text += WriteOcrRtfWord(w, *words[i], n, horizontalOrigin, *previous, e, advance);
        out.advance += e.width + advance;
        if (i == 0) out.firstIndent = words[i]->x - leftOrigin;
        // Strictly greater, so of equally tall words the first one gives the size.
        if (e.height > out.tallest) {
            out.tallest = e.height;
            out.tallestSize = words[i]->font.size;
        }
        previous = words[i];
    }
    return out;
}

std::string WriteOcrRtfLineParagraph(RtfWriterState& w, const CTextLine& line,
                                     const CTextLine& container, float gap,
                                     const OcrColumnPlace& place, bool lastMember) {
    const float leftOrigin = place.inTable ? place.horizontalOrigin : container.x;
    // Runs come before the properties: writing the words fills in the tab stops and the advance
    // that the properties and the scale need.
    const LineRuns runs = WriteOcrRtfLineRuns(w, line, leftOrigin, place.horizontalOrigin);
    const OcrLineSpacing spacing = OcrRtfLineSpacing(gap, runs.tallest, runs.tallestSize);
    float ls = spacing.value + w.carried;
    // A line may run into part of the free space after its column: 200 points wide with 50 free
    // gives 235 outside a table.
    const float available =
        place.inTable ? 0.8f * place.spaceAfter + container.w : 0.7f * place.spaceAfter + line.w;
    const int scale = Scale(available, runs.advance);
    float x = line.x;
    // In later columns the indent counts from the column's own left edge.
    if (w.multiColumn && place.columnNumber != 1) x = line.x - container.x;
    const std::string props =
        FormatOcrRtfParagraphProps(w.run, spacing.multiple, ls, x, scale,
                                   place.inTable ? place.horizontalOrigin : 0, place.inTable);
    // A spacing of 12.03 points is 240.6 twips; 240 are written and 0.03 points go to the next
    // spacing.
    w.carried = TwipRemainder(ls);
    std::string after;
    if (w.nextItem) {
        // A multiple is no height, so the line is taken to fill the gap exactly.
        if (spacing.multiple) ls = gap;
        if (w.multiColumn && lastMember) {
            // The foot of a column only lowers the block's bottom; no spacers are written there.
            w.blockBottom = std::max(w.blockBottom, line.y + ls);
        } else {
            // Fills from the paragraph's end to the next item's top: a gap of 30 after a spacing
            // of 12 leaves 18 points, one spacer of 10 and one of 8.
            after =
                FormatRtfLeadSpacers(w.run, line.y + gap, line.y + ls, w.carried, place.inTable);
            w.carried = TwipRemainder((line.y + gap) - (line.y + ls));
        }
    }
    w.run.Reset();
    // The end of the cell closes its last paragraph; a "\par" here would add an empty line.
    if (place.inTable && lastMember) return props + runs.text;
    return props + runs.text + "\\par" + after;
}

// A table inside a cell: RTF nesting is not written, so its cells become paragraphs of the
// outer cell.
std::string NestedTableCells(RtfWriterState& w, const CLogicTable& table,
                             const OcrColumnPlace& place, bool lastMember) {
    std::vector<std::string> texts;
    for (const nsPDFData::LogicTableCell* cell : table.cells) {
        const auto* content = cell ? AsLine(cell->content) : nullptr;
        if (!content) continue;
        // No following item is passed, so the last line of each cell measures its gap to the
        // place's bottom limit.
        std::string text = WriteOcrRtfColumn(w, *content, nullptr, 1, 0, place);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        out += texts[i];
        // Breaks go between the cells that have text, and after the last one only when more
        // follows in the outer cell.
        if (i + 1 < texts.size() || !lastMember) out += "\\par";
    }
    return out;
}

std::string SpacingAfterTable(RtfWriterState& w, float gap, float height, const CLogicTable& table,
                              bool lastMember) {
    if (w.multiColumn && lastMember) {
        w.blockBottom = std::max(w.blockBottom, table.y + height);
        return {};
    }
    std::string text =
        FormatRtfLeadSpacers(w.run, table.y + gap, table.y + height, w.carried, false);
    w.carried = TwipRemainder((table.y + gap) - (table.y + height));
    return text;
}

// The lines and tables of a container; groups inside it give up their own.
void CollectLines(const CTextLine& container, std::vector<const CTextLine*>& out) {
    // A bare line given as the container is its own single member.
    if (container.kind == nsPDFData::kKindLine && container.members.empty()) {
        out.push_back(&container);
        return;
    }
    for (const CTextBase* m : container.members) {
        const auto* line = AsLine(m);
        if (!line) continue;
        // Tables stay whole even when they have members; other groups are opened, depth first,
        // which keeps their order.
        if (line->kind == nsPDFData::kKindTable || line->members.empty()) {
            out.push_back(line);
        } else {
            CollectLines(*line, out);
        }
    }
}

}  // namespace

// Picks the spacing from the gap to the next line. Height 12 in a gap of 20 gives exactly 12, and
// spacers fill the rest. Height 14 at size 12 in a gap of 10 gives the multiple 12 * 10 / 14 =
// 8.57, where 12 stands for single spacing. At size 9 the same line gets exactly 10.
OcrLineSpacing OcrRtfLineSpacing(float gap, float tallest, float tallestSize) {
    if (tallest < gap) return {tallest, false};
    // A zero height cannot be divided by; the gap itself is the exact spacing then.
    if (tallestSize > gap && tallest > 0) return {12.0f * gap / tallest, true};
    return {gap, false};
}

std::string FormatOcrRtfParagraphProps(RtfRunState& run, bool multiple, float lineSpacing,
                                       float indentX, int scale, float origin, bool inTable) {
    std::string out = inTable ? "\\pard\\intbl" : "\\pard";
    out += "\\charscalex" + RtfNum(scale);
    if (multiple) {
        out += "\\sl" + RtfTruncatedTwips(lineSpacing) + "\\slmult1";
    } else {
        // A negative "\sl" means exact height; a positive one would let the line grow.
        out += "\\sl-" + ExactTwips(lineSpacing) + "\\slmult0";
    }
    // A spacer too low for a paragraph of its own becomes space before this one, and is cleared so
    // it counts once.
    if (run.pendingSpacer) {
        out += "\\sb" + RtfTruncatedTwips(run.pendingSpacerHeight);
        run.pendingSpacer = false;
    }
    // Stops set inside the text are ignored by word processors; here they hold.
    out += run.tabStops;
    // An offset below one whole point gets no tab.
    if (TruncateToInt32(indentX - origin) > 0)
        out += "\\tx" + RtfTruncatedTwips(indentX - origin) + " \\tab";
    return out;
}

// Chooses what stands between two words. With a blank 3 points wide, a gap of 2 gives one blank
// and counts as 3, a gap of 5 gives one blank, 10 gives two, and 12 a tab. Touching or overlapping
// words get nothing.
OcrWordGap FormatOcrRtfWordGap(RtfRunState& run, float wordX, float wordWidth, float spaceWidth) {
    OcrWordGap gap;
    // The first word needs no gap: the paragraph's own tab places it.
    if (run.newLine) {
        run.newLine = false;
    } else {
        const float d = wordX - run.previousWordEnd;
        const float s = spaceWidth;
        if (!(d > 0)) {
        } else if (d < s) {
            gap = {" ", s};
        } else if (d < 2 * s) {
            gap = {" ", d};
        } else if (d < 4 * s) {
            gap = {"  ", d};
        } else {
            gap = {"\\tx" + RtfTruncatedTwips(wordX) + "\\tab ", d};
            // The stop is also kept for the paragraph properties, written after the runs.
            run.tabStops += "\\tx" + RtfTruncatedTwips(wordX);
        }
    }
    // The end follows from the width passed in, usually the measured one, so the next gap starts
    // where the written text is expected to end.
    run.previousWordEnd = wordX + wordWidth;
    return gap;
}

std::string WriteOcrRtfColumn(RtfWriterState& w, const CTextLine& container,
                              const CTextBase* following, int itemCount, int blockIndex,
                              const OcrColumnPlace& place) {
    std::vector<const CTextLine*> members;
    CollectLines(container, members);
    std::string lead;
    std::string body;
    for (size_t i = 0; i < members.size(); ++i) {
        const CTextLine& c = *members[i];
        const bool last = i + 1 == members.size();
        // The last member looks on to the item after the container, unless this is the last block;
        // then the gap runs to the bottom limit.
        const CTextBase* next =
            last ? (blockIndex + 1 != itemCount ? following : nullptr) : members[i + 1];
        w.nextItem = next;
        const float gap = (next ? next->y : place.bottomLimit) - c.y;
        if (i == 0) {
            lead = FormatRtfLeadSpacers(w.run, c.y, place.topOrigin, w.carried, place.inTable);
            w.carried = TwipRemainder(c.y - place.topOrigin);
        }
        const auto* table = AsTable(&c);
        if (table && place.inTable) {
            body += NestedTableCells(w, *table, place, last);
            w.nextItem = next;
        } else if (table) {
            // A table cannot take the pending spacer as space before, so it is written out as a
            // paragraph first.
            body += FlushRtfPendingSpacer(w.run);
            int border = 0;
            body += WriteRtfTable(w, *table, false, 0, 0, &border);
            w.nextItem = next;  // the cells moved it
            if (!next) {
                // With nothing after it, the table is followed by a paragraph of exactly 14 twips,
                // which takes hardly any height.
                body += "\\pard\\sl-14\\slmult0\\par";
            } else {
                body +=
                    SpacingAfterTable(w, gap, table->h + static_cast<float>(border), *table, last);
            }
        } else {
            body += WriteOcrRtfLineParagraph(w, c, container, gap, place, last);
        }
    }
    return lead + body;
}

std::string WriteOcrRtfTextBoxLine(RtfWriterState& w, const CTextLine& line,
                                   const nsPDFData::PageTextBox& box) {
    const LineRuns runs = WriteOcrRtfLineRuns(w, line, box.x, box.x);
    // The remainder stays local, so a box does not disturb the spacing carried through the
    // columns. This call must precede the properties, which take up the spacer it may leave
    // pending.
    const std::string lead = FormatRtfLeadSpacers(w.run, line.y, box.y, 0, false);
    const float r = TwipRemainder(line.y - box.y);
    const OcrLineSpacing spacing = OcrRtfLineSpacing(box.h, runs.tallest, runs.tallestSize);
    const float ls = spacing.value + r;
    // Up to 80% of the box's free width may be used: a line of 80 in a box of 100 gets 96.
    const float available = 0.8f * (box.w - line.w) + line.w;
    const int scale = Scale(available, runs.firstIndent + runs.advance);
    const std::string props =
        FormatOcrRtfParagraphProps(w.run, spacing.multiple, ls, line.x, scale, box.x, false);
    w.run.Reset();
    return lead + props + runs.text + "\\par";
}
