/*
 * Builds small pages of ruled grids and text blocks, and turns tables and pages back into strings
 * that a test can compare. The building helpers either put graphics and blocks on a PageBuilder or
 * return them loose. The helpers that read text share one recursive word collector, so cells,
 * single items and whole pages list their words in the same order.
 */
#include "table_test_pages.h"

namespace tabletest {

namespace {

// Walks depth first and takes a line's children before its members. An item that is neither a word
// nor a line, null included, fails both casts and adds nothing.
void CollectWords(const CTextBase* item, std::vector<std::wstring>& out) {
    if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
        out.push_back(word->text);
        return;
    }
    if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
        for (const CTextBase* child : line->children) CollectWords(child, out);
        for (const CTextBase* member : line->members) CollectWords(member, out);
    }
}

std::wstring LineText(const CTextBase* item) {
    std::vector<std::wstring> words;
    CollectWords(item, words);
    std::wstring text;
    for (const std::wstring& word : words) text += (text.empty() ? L"" : L" ") + word;
    return text;
}

}  // namespace

PageGraphicGroup* AddRule(PageBuilder& page, float x1, float y1, float x2, float y2, float width,
                          Color color, int stamp) {
    return page.AddGraphic(testkit::MakeLinePath(x1, y1, x2, y2, width, color, stamp));
}

void AddRuledGrid(PageBuilder& page, const std::vector<float>& rowEdges,
                  const std::vector<float>& columnEdges) {
    // Each edge list supplies the other's rule ends through front() and back(), so neither may be
    // empty while the other has entries. Rows {0, 10} with columns {0, 10, 20} give two level
    // rules from x 0 to 20 and three upright ones from y 0 to 10.
    for (float y : rowEdges) AddRule(page, columnEdges.front(), y, columnEdges.back(), y);
    for (float x : columnEdges) AddRule(page, x, rowEdges.front(), x, rowEdges.back());
}

CTextLine* MakeTextBlock(const std::wstring& text, float x, float y, int firstKey) {
    CTextLine* line = testkit::MakeTextLine(text, x, y, {}, firstKey);
    CTextLine* paragraph = testkit::MakeContainer(kKindParagraph, {line});
    CTextLine* block = testkit::MakeContainer(kKindBlock, {paragraph});
    paragraph->firstWordIndex = firstKey;
    block->firstWordIndex = firstKey;
    return block;
}

CTextLine* AddTextBlock(PageBuilder& page, const std::wstring& text, float x, float y,
                        int firstKey) {
    return page.AddItem(MakeTextBlock(text, x, y, firstKey));
}

std::wstring CellText(const LogicTableCell& cell) {
    const auto* content = dynamic_cast<const CTextLine*>(cell.content);
    if (!content) return L"";
    // A cell may hold a bare line, whose words are its children. The loop below goes over members
    // only and would return an empty string for it.
    if (content->members.empty()) return LineText(content);
    std::wstring text;
    for (const CTextBase* line : content->members) {
        text += (text.empty() ? L"" : L" / ") + LineText(line);
    }
    return text;
}

LogicTableCell* CellAt(const CLogicTable& table, int row, int column) {
    for (LogicTableCell* cell : table.cells) {
        if (cell->firstRow == row && cell->firstColumn == column) return cell;
    }
    return nullptr;
}

std::vector<std::string> CellSpans(const CLogicTable& table) {
    std::vector<std::string> spans;
    for (const LogicTableCell* cell : table.cells) {
        spans.push_back("r" + std::to_string(cell->firstRow) + "c" +
                        std::to_string(cell->firstColumn) + "-r" + std::to_string(cell->lastRow) +
                        "c" + std::to_string(cell->lastColumn));
    }
    return spans;
}

std::vector<std::wstring> PageWords(const CTextPage& page) {
    std::vector<std::wstring> words;
    for (const CTextBase* item : page.items) CollectWords(item, words);
    return words;
}

std::vector<std::wstring> ItemWords(const CTextBase& item) {
    std::vector<std::wstring> words;
    CollectWords(&item, words);
    return words;
}

PageGraphic* AreaLine(float x, float y, float w, float h) {
    auto* line = new PageGraphic;
    line->x = line->ruling.x = x;
    line->y = line->ruling.y = y;
    line->w = line->ruling.w = w;
    line->h = line->ruling.h = h;
    // Direction comes from the width alone, whatever the height: a box 2 wide counts as upright,
    // one 2.5 wide as level.
    line->ruling.horizontal = w > 2;
    return line;
}

}  // namespace tabletest
