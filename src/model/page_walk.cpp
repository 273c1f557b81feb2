/*
 * Walks a page's items depth first and hands each to the matching PageWalker callback; an unset
 * callback is skipped while the walk still goes on below it. WalkItem tells words, tables and
 * lines apart and is called again by WalkTable and WalkContainer, so tables nested in cells are
 * reached too.
 */
#include "model/page_walk.h"

namespace nsPDFData {

namespace {

void WalkTable(const CLogicTable& table, const PageWalker& walker) {
    if (walker.table) walker.table(table);
    for (const LogicTableCell* cell : table.cells) {
        if (!cell) continue;
        if (walker.cell) walker.cell(*cell);
        WalkItem(cell->content, walker);
    }
    // Runs after all cells and whatever they hold, so table and leaveTable calls nest like
    // brackets.
    if (walker.leaveTable) walker.leaveTable(table);
}

void WalkContainer(const CTextLine& line, const PageWalker& walker) {
    if (walker.enter) walker.enter(line);
    for (const CTextBase* child : line.children) WalkItem(child, walker);
    for (const CTextBase* member : line.members) WalkItem(member, walker);
    if (walker.leave) walker.leave(line);
}

}  // namespace

void WalkItem(const CTextBase* item, const PageWalker& walker) {
    // Lets callers pass cell contents and text box items without a null check.
    if (!item) return;
    if (const auto* word = AsWord(item)) {
        if (walker.word) walker.word(*word);
    } else if (const auto* table = AsTable(item)) {
        WalkTable(*table, walker);
    } else if (const auto* line = AsLine(item)) {
        WalkContainer(*line, walker);
    }
}

void WalkPage(const CTextPage& page, const PageWalker& walker) {
    for (const CTextBase* item : page.items) WalkItem(item, walker);
    for (const PageTextBox* box : page.textBoxes) {
        if (!box) continue;
        if (walker.textBox) walker.textBox(*box);
        WalkItem(box->item, walker);
    }
}

void ForEachWord(const CTextPage& page, const std::function<void(const CTextWord&)>& visit) {
    PageWalker walker;
    walker.word = visit;
    WalkPage(page, walker);
}

}  // namespace nsPDFData
