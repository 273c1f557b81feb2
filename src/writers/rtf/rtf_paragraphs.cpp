#include "writers/rtf/rtf_paragraphs.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/line_words.h"
#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "writers/common/beside_marks.h"
#include "writers/common/line_proportion.h"
#include "writers/common/written_raise.h"
#include "writers/rtf/rtf_runs.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_tables.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

const char kRtfOpenAfterTable[] = "\\sl-2\\slmult0";

bool RtfEndsOpenAfterTable(const std::string& text) {
    const std::string open = kRtfOpenAfterTable;
    return text.size() >= open.size() &&
           text.compare(text.size() - open.size(), open.size(), open) == 0;
}

void CloseRtfOpenAfterTable(std::string& text) {
    if (RtfEndsOpenAfterTable(text)) text += "\\par";
}

namespace {

// A line of words that no pass grouped stands for a paragraph of its own.
bool IsBareLine(const CTextLine& item) {
    return item.kind == nsPDFData::kKindLine && item.members.empty();
}

// The items written as members of one paragraph: a bare line or a table is its own member.
std::vector<const CTextLine*> ParagraphMembers(const CTextLine& paragraph) {
    if (IsBareLine(paragraph) || paragraph.kind == nsPDFData::kKindTable) return {&paragraph};
    std::vector<const CTextLine*> members;
    for (const CTextBase* m : paragraph.members)
        if (const CTextLine* line = AsLine(m)) members.push_back(line);
    return members;
}

// Appended to the run's text as it is built: a word's run took a dozen strings of its own.
void AppendWordSpacing(std::string& out, int scale, float spacing) {
    const int64_t half = TruncateToInt32(2.0 * spacing);
    out += "\\charscalex";
    AppendRtfNum(out, scale);
    out += "\\expnd";
    AppendRtfNum(out, 2 * half);
    out += "\\expndtw";
    AppendRtfNum(out, PointsToTwips(spacing));
    out += ' ';
}

// What follows a word's text: its tab, or its blanks with their own spacing.
void AppendWordEnd(std::string& out, const CTextWord& word) {
    if (word.tabPosition > 0) {
        out += "\\tx";
        AppendRtfNum(out, PointsToTwips(word.tabPosition));
        out += "\\tab";
    }
    if (word.blankCount > 0) {
        AppendWordSpacing(out, word.blankScale, word.blankSpacing);
        // A count from a broken layout must not make a huge run.
        out.append(static_cast<size_t>(std::min(word.blankCount, 1000)), ' ');
    }
}

}  // namespace

std::string FormatRtfParagraphProps(int rule, float spaceBefore, float spaceAfter, float leftIndent,
                                    float rightIndent, float firstIndent, float lineSpacing,
                                    bool inTable) {
    std::string out = inTable ? "\\pard\\intbl" : "\\pard";
    if (leftIndent != 0) out += "\\li" + RtfTwips(leftIndent);
    if (rightIndent != 0) out += "\\ri" + RtfTwips(rightIndent);
    if (spaceAfter != 0) out += "\\sa" + RtfTwips(spaceAfter);
    if (spaceBefore != 0) out += "\\sb" + RtfTwips(spaceBefore);
    if (firstIndent != 0) out += "\\fi" + RtfTwips(firstIndent);
    switch (rule) {
        case nsPDFData::kSpacingNone:  // no measure was set
        case nsPDFData::kSpacingSingle:
            break;
        case 2:
            out += "\\sl-" + RtfTwips(lineSpacing) + "\\slmult0";
            break;
        case 3:
            out += "\\sl" + RtfNum(ProportionTwips(lineSpacing)) + "\\slmult1";
            break;
        default:
            out += "\\sl-" + RtfTwips(lineSpacing) + "\\slmult1";
            break;
    }
    return out;
}

namespace {

std::string ItemProps(const CTextLine& item, bool inTable) {
    return FormatRtfParagraphProps(item.lineSpacingRule, item.spaceBefore, item.spaceAfter,
                                   item.leftIndent, item.rightIndent, item.firstLineIndent,
                                   item.lineSpacing, inTable);
}

// A table inside a cell: RTF nesting is not written, so its cells become paragraphs of the
// outer cell, row by row.
std::string NestedTableCells(RtfWriterState& w, const CLogicTable& table, bool usePosition) {
    std::string out;
    for (const nsPDFData::LogicTableCell* cell : table.cells) {
        const CTextLine* content = cell ? AsLine(cell->content) : nullptr;
        if (!content) continue;
        std::string text = WriteRtfParagraphs(w, *content, true, usePosition);
        if (text.empty()) continue;
        out += text + "\\par";
    }
    return out;
}

// The tab stops of the paragraph's words, each once. A stop set inside the text is ignored by
// word processors, which then send the tab to the next default stop; set among the paragraph
// properties it holds.
std::string ParagraphTabStops(const std::vector<const CTextLine*>& members) {
    std::string out;
    std::vector<int32_t> seen;
    for (const CTextLine* line : members) {
        if (line->kind == nsPDFData::kKindTable) continue;
        for (const CTextBase* child : line->children) {
            const auto* word = AsWord(child);
            if (!word || !(word->tabPosition > 0)) continue;
            const int32_t twips = PointsToTwips(word->tabPosition);
            if (std::find(seen.begin(), seen.end(), twips) != seen.end()) continue;
            seen.push_back(twips);
            out += "\\tx" + RtfNum(twips);
        }
    }
    return out;
}

// A paragraph of a container that WriteRtfParagraphs writes as measures and a mark only.
bool IsBlankIn(const CTextLine& container, const CTextLine& paragraph) {
    return &paragraph != &container && paragraph.paragraphFormat;
}

bool HasRows(const CLogicTable& table) {
    return table.RowCount() >= 1 && table.ColumnCount() >= 1;
}

}  // namespace

// A container outside a table is written as its paragraphs the way a paragraph is written as its
// members: itself when it is a bare line or a table, else each line among its members.
bool RtfParagraphsEndWithMark(const CTextLine& container) {
    const std::vector<const CTextLine*> paragraphs = ParagraphMembers(container);
    if (paragraphs.empty()) return false;
    const CTextLine& last = *paragraphs.back();
    if (IsBlankIn(container, last)) return true;
    // A paragraph ends with its mark after a last line; after a last table it stays open.
    const std::vector<const CTextLine*> members = ParagraphMembers(last);
    return !members.empty() && !AsTable(members.back());
}

bool RtfParagraphsOpenWithTable(const CTextLine& container) {
    const std::vector<const CTextLine*> paragraphs = ParagraphMembers(container);
    if (paragraphs.empty() || IsBlankIn(container, *paragraphs.front())) return false;
    // Only the last line of a paragraph writes its mark, so the paragraph's first table comes
    // before any mark; a table without rows writes none.
    for (const CTextLine* member : ParagraphMembers(*paragraphs.front()))
        if (const auto* table = AsTable(member)) return HasRows(*table);
    return false;
}

std::string WriteRtfBlankParagraph(const CTextLine& item, bool inTable) {
    return ItemProps(item, inTable) + "\\par";
}

std::string WriteRtfParagraphs(RtfWriterState& w, const CTextLine& container, bool inTable,
                               bool usePosition) {
    if (IsBareLine(container) || container.kind == nsPDFData::kKindTable)
        return WriteRtfParagraph(w, container, inTable, usePosition, true);
    std::string out;
    for (auto it = container.members.begin(); it != container.members.end(); ++it) {
        const CTextLine* member = AsLine(*it);
        if (!member) continue;
        if (member->paragraphFormat) {
            out += WriteRtfBlankParagraph(*member, inTable);
        } else {
            const bool last = std::next(it) == container.members.end();
            out += WriteRtfParagraph(w, *member, inTable, usePosition, last);
        }
    }
    return out;
}

std::string WriteRtfParagraph(RtfWriterState& w, const CTextLine& paragraph, bool inTable,
                              bool usePosition, bool lastInContainer) {
    const std::vector<const CTextLine*> members = ParagraphMembers(paragraph);
    std::string out = ItemProps(paragraph, inTable) + ParagraphTabStops(members);
    for (size_t i = 0; i < members.size(); ++i) {
        const CTextLine& m = *members[i];
        const bool lastMember = i + 1 == members.size();
        if (const auto* table = AsTable(&m)) {
            if (inTable) {
                out += NestedTableCells(w, *table, usePosition);
                continue;
            }
            const float x = usePosition ? table->x : 0;
            const float y = usePosition ? table->y : 0;
            out += WriteRtfTable(w, *table, usePosition, x, y) + "\\pard";
            // A table ends with an open paragraph, set small: at the default size that empty
            // line can spill onto a page of its own.
            if (lastMember) out += kRtfOpenAfterTable;
            continue;
        }
        out += WriteRtfLine(w, m);
        // After the first line: anchored before a column break, LibreOffice would place the
        // marks from the paragraph's part in the column before.
        if (i == 0 && !paragraph.besideGraphics.empty())
            out += WriteRtfShapesInParagraph(w.variant, w.shapeIds, paragraph.besideGraphics,
                                             BesideMarksTop(paragraph));
        if (inTable ? !lastInContainer : lastMember) out += "\\par";
    }
    return out;
}

std::string WriteRtfLine(RtfWriterState& w, const CTextLine& line) {
    const std::vector<const CTextWord*> words = LineWords(line);
    // Leaders first: the run count closes the line's open groups on its last run.
    std::vector<DotLeader> leaders;
    int runs = 0;
    for (size_t k = 0; k < words.size(); ++runs) {
        leaders.push_back(FindDotLeader(words, k));
        const DotLeader& leader = leaders.back();
        k += leader.words > 0 ? leader.words : 1;
        if (leader.pieces.size() > 1) runs += static_cast<int>(leader.pieces.size()) - 1;
    }
    std::string out;
    size_t k = 0;
    for (const DotLeader& leader : leaders) {
        if (leader.words == 0) {
            out += WriteRtfWord(w, *words[k++], runs);
            continue;
        }
        out += WriteRtfLeader(w, *words[k], *words[k + leader.words - 1], leader, runs);
        k += leader.words;
    }
    w.run.Reset();
    return out;
}

std::string WriteRtfWord(RtfWriterState& w, const CTextWord& word, int wordsInLine) {
    RtfRunValues v = WordRunValues(*w.document, word, wordsInLine);
    std::string body;
    AppendWordSpacing(body, word.letterScale, word.letterSpacing);
    AppendRaisedText(body, v.text, WrittenRaise(word));
    AppendWordEnd(body, word);
    return WriteRtfRun(w.run, std::move(v), std::string(), body, false);
}

std::string WriteRtfLeader(RtfWriterState& w, const CTextWord& firstDot, const CTextWord& lastDot,
                           const DotLeader& leader, int runsInLine) {
    std::string out;
    for (size_t i = 0; i < leader.pieces.size(); ++i) {
        const DotLeaderPiece& piece = leader.pieces[i];
        RtfRunValues v = WordRunValues(*w.document, firstDot, runsInLine);
        v.text = EscapeRtfText(piece.text);
        std::string body;
        AppendWordSpacing(body, leader.scale, static_cast<float>(piece.spacingTwips) / 20.0f);
        body += v.text;
        if (i + 1 == leader.pieces.size()) AppendWordEnd(body, lastDot);
        out += WriteRtfRun(w.run, std::move(v), std::string(), body, false);
    }
    return out;
}
