#include "writers/docx/word_paragraphs.h"

#include <algorithm>
#include <string_view>

#include "model/line_words.h"
#include "util/number_format.h"
#include "writers/common/beside_marks.h"
#include "writers/common/line_proportion.h"
#include "writers/docx/page_body.h"
#include "writers/docx/vml_shapes.h"
#include "writers/docx/word_runs.h"
#include "writers/docx/word_sections.h"
#include "writers/docx/word_tables.h"
#include "writers/docx/word_units.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// w:before is unsigned: a negative space before is written as none.
std::wstring SpacingElement(float before, const std::wstring& line, const wchar_t* rule) {
    return L"\n\t\t\t<w:spacing w:before=\"" + WordUnsignedTwips(before) +
           L"\" w:after=\"0\" w:line=\"" + line + L"\" w:lineRule=\"" + rule + L"\"/>";
}

std::wstring ParagraphSpacing(const CTextLine& item, float before) {
    switch (item.lineSpacingRule) {
        case nsPDFData::kSpacingSingle:
            return SpacingElement(before, WordTwips(12.0f), L"auto");
        case nsPDFData::kSpacingExact:
            return SpacingElement(before > 0 ? before : 0, WordTwips(item.lineSpacing), L"exact");
        case nsPDFData::kSpacingMultiple:
            return SpacingElement(before, WordNumber(ProportionTwips(item.lineSpacing)), L"auto");
        default:
            return {};
    }
}

// A first line that starts left of the others is a hanging indent; w:firstLine is unsigned.
std::wstring IndentsAndPropertiesEnd(const CTextLine& item, float firstLineIndent) {
    const int32_t first = PointsToTwips(firstLineIndent);
    const std::wstring firstAttr = first < 0 ? L"w:hanging=\"" + IntToText(10, -first)
                                             : L"w:firstLine=\"" + IntToText(10, first);
    return L"\n\t\t\t<w:ind w:left=\"" + WordTwips(item.leftIndent) + L"\" w:right=\"" +
           WordTwips(item.rightIndent) + L"\" " + firstAttr + L"\"/> \n\t\t</w:pPr>";
}

// The lines of a paragraph item. A bare line of words (a page that no flow analysis grouped)
// is a paragraph of its own.
std::vector<const CTextLine*> ParagraphLines(const CTextLine& item) {
    std::vector<const CTextLine*> lines;
    if (item.members.empty() && item.kind == nsPDFData::kKindLine && !item.children.empty()) {
        lines.push_back(&item);
        return lines;
    }
    for (const CTextBase* member : item.members)
        if (const CTextLine* line = AsLine(member)) lines.push_back(line);
    return lines;
}

// The marks go in a run after the paragraph's first: anchored before a column break, LibreOffice
// would place them from the paragraph's part in the column before. `runs` is where the
// paragraph's runs begin in `out`.
void InsertMarks(const CTextLine& item, std::wstring& out, size_t runs) {
    if (item.besideGraphics.empty()) return;
    const float top = BesideMarksTop(item);
    std::wstring picts = L"\n\t\t<w:r>";
    for (const nsPDFData::PageGraphicGroup* g : item.besideGraphics)
        picts += WriteVmlShapeInParagraph(*g, top);
    picts += L"\n\t\t</w:r>";
    constexpr std::wstring_view kRunEnd = L"</w:r>", kLinkEnd = L"\n\t\t</w:hyperlink>";
    size_t at = out.find(kRunEnd, runs);
    at = at == std::wstring::npos ? out.size() : at + kRunEnd.size();
    // Not inside the first word's link.
    if (out.compare(at, kLinkEnd.size(), kLinkEnd) == 0) at += kLinkEnd.size();
    out.insert(at, picts);
}

// The runs go first: the paragraph's properties, put in front of them, name the tab stops
// the runs met.
// `opening`: the paragraph holds the item's first line, and takes its space before, first-line
// indent and marks.
void ParagraphText(std::wstring& out, const CTextLine& item,
                   const std::vector<const CTextLine*>& lines, bool columnBreak, DocxLinks& links,
                   bool opening = true) {
    const size_t start = out.size();
    std::vector<int32_t> tabStops;
    for (const CTextLine* line : lines) WriteLineRuns(out, *line, links, tabStops);
    if (opening) InsertMarks(item, out, start);
    std::wstring head = L"\n\t<w:p>\n\t\t<w:pPr>";
    head += WriteTabStops(tabStops);
    head += ParagraphSpacing(item, opening ? item.spaceBefore : 0);
    head += IndentsAndPropertiesEnd(item, opening ? item.firstLineIndent : 0);
    if (columnBreak) head += kWordColumnBreak;
    out.insert(start, head);
    out += L"\n\t</w:p>";
}

bool HoldsTab(const CTextLine& line) {
    for (const CTextWord* word : LineWords(line))
        if (word->blankCount < 0) return true;
    return false;
}

// LibreOffice sets a Word paragraph's line after its first at its full single height where the
// line holds a tab and the paragraph's spacing is under one line (a plot's letter marks set at
// half a line stood 9.4 pt apart, not 4.7): such a paragraph's lines are paragraphs of their own,
// each a first line, at the group's spacing and indents.
bool TabsUnderShrunkLines(const CTextLine& item, const std::vector<const CTextLine*>& lines) {
    if (item.lineSpacingRule != nsPDFData::kSpacingMultiple || !(item.lineSpacing < 12))
        return false;
    return std::any_of(lines.begin() + std::min<size_t>(1, lines.size()), lines.end(),
                       [](const CTextLine* line) { return HoldsTab(*line); });
}

void ShrunkLinesText(std::wstring& out, const CTextLine& item,
                     const std::vector<const CTextLine*>& lines, bool columnBreak,
                     DocxLinks& links) {
    for (size_t k = 0; k < lines.size(); ++k)
        ParagraphText(out, item, {lines[k]}, columnBreak && k == 0, links, k == 0);
}

}  // namespace

void WriteLineRuns(std::wstring& out, const CTextLine& line, DocxLinks& links,
                   std::vector<int32_t>& tabStops) {
    const std::vector<const CTextWord*> words = LineWords(line);
    for (size_t k = 0; k < words.size(); ++k) {
        const DotLeader leader = FindDotLeader(words, k);
        if (leader.words > 0) {
            WriteLeaderRuns(out, *words[k], leader);
            k += leader.words - 1;
        } else {
            WriteWordRun(out, *words[k], links);
        }
        const CTextWord& word = *words[k];
        if (word.blankCount > 0) {
            WriteGapRun(out, word, k + 1 < words.size() ? words[k + 1] : nullptr);
        } else if (word.blankCount < 0) {
            tabStops.push_back(PointsToTwips(word.tabPosition));
            out += WriteTabRun();
        }
    }
}

void WriteParagraph(std::wstring& out, const CTextLine& item, bool firstOfSeveral, bool firstColumn,
                    int n, bool inTextBox, DocxLinks& links, std::optional<float> cellLeft) {
    const std::vector<const CTextLine*> lines = ParagraphLines(item);
    // A table met where a paragraph item was expected (a cell's content) is written as one.
    const CTextLine* tableItem = item.kind == nsPDFData::kKindTable ? &item : nullptr;
    if (lines.empty() && !tableItem) return;
    if (!tableItem && item.members.size() == 1 && lines.front()->kind == nsPDFData::kKindTable)
        tableItem = lines.front();
    if (tableItem) {
        const auto* table = AsTable(tableItem);
        if (!table) return;
        out += WriteTable(*table, inTextBox, cellLeft.value_or(LeftMarginExcess()),
                          [n, &links, table](const nsPDFData::LogicTableCell& cell) {
                              const float left = table->columnEdges[cell.firstColumn - 1];
                              return WriteCellContent(cell, left, n, links);
                          });
        return;
    }
    if (TabsUnderShrunkLines(item, lines))
        ShrunkLinesText(out, item, lines, firstOfSeveral && !firstColumn, links);
    else
        ParagraphText(out, item, lines, firstOfSeveral && !firstColumn, links);
}

std::wstring WriteCellContent(const nsPDFData::LogicTableCell& cell, float cellLeft, int n,
                              DocxLinks& links) {
    const auto* content = AsLine(cell.content);
    if (!content) return kEmptyCellParagraph;
    std::wstring out;
    if (content->kind == nsPDFData::kKindTable)
        WriteParagraph(out, *content, false, true, n, false, links, cellLeft);
    else
        WriteDocxColumn(out, *content, false, true, n, false, links, cellLeft);
    return out;
}

void WriteTextBoxParagraph(std::wstring& out, const CTextLine& item, DocxLinks& links) {
    const std::vector<const CTextLine*> lines = ParagraphLines(item);
    if (!lines.empty()) ParagraphText(out, item, lines, false, links);
}

std::wstring WriteSpacerParagraph(float lineHeight, float leftIndent, bool columnBreak) {
    return L"\n\t<w:p>\n\t\t<w:pPr>" + SpacingElement(0, WordTwips(lineHeight), L"exact") +
           L"\n\t\t\t<w:ind w:left=\"" + WordTwips(leftIndent) +
           L"\" w:right=\"0\"/>\n\t\t</w:pPr>" + (columnBreak ? kWordColumnBreak : L"") +
           L"\n\t</w:p>";
}

std::wstring WriteTabStops(const std::vector<int32_t>& stops) {
    if (stops.empty()) return {};
    std::wstring out = L"\n\t\t\t<w:tabs>";
    for (int32_t pos : stops)
        out += L"\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"" + IntToText(10, pos) + L"\"/>";
    return out + L"\n\t\t\t</w:tabs>";
}
